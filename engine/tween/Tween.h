// Weak handles to running tweens, delayed calls and sequences. A handle stays safe to use
// after its tween has completed, been killed or lost its target: it then does nothing.
// Set a tween's options before placing it in a sequence; the sequence reads its span then.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"

namespace engine {

template <class Self>
class TweenControls {
public:
    // Still running: not completed, killed, or ended by the loss of its target.
    bool IsActive() const {
        const auto n = node_.lock();
        return n && !n->dead;
    }
    // Running and past its delay: what it moves has left its start.
    bool IsPlaying() const {
        const auto n = node_.lock();
        return n && !n->dead && n->started;
    }
    // Seconds before it starts moving; its start value is read when the delay is over.
    Self& SetDelay(float seconds) { return Edit([&](detail::TweenNode& n) { n.delay = seconds > 0 ? seconds : 0; }); }
    // A short name of what it shows ("block move"), listed while it is pending.
    Self& SetName(std::string name) {
        return Edit([&](detail::TweenNode& n) { n.name = std::move(name); });
    }
    Self& SetEase(Ease ease) { return Edit([&](detail::TweenNode& n) { n.ease = ease; }); }
    // True: advances on real time, unaffected by the time scale (ignored inside a sequence).
    Self& SetUpdate(bool ignoreTimeScale) {
        return Edit([&](detail::TweenNode& n) { n.ignoreTimeScale = ignoreTimeScale; });
    }
    // Ties the tween's life to an object or component: once that is destroyed the tween ends
    // quietly. Tweens made on a transform are tied to its object already.
    Self& SetTarget(std::weak_ptr<const LifeToken> target) {
        return Edit([&](detail::TweenNode& n) { n.SetTarget(std::move(target)); });
    }
    // Called once, when the delay is over and it starts moving.
    Self& OnStart(std::function<void()> action) {
        return Edit([&](detail::TweenNode& n) { n.onStart = std::move(action); });
    }
    // Called once, when it reaches its end (not when killed without completing).
    Self& OnComplete(std::function<void()> action) {
        return Edit([&](detail::TweenNode& n) { n.onComplete = std::move(action); });
    }
    // Ends it now; with complete, it first jumps to its end and calls what a normal end calls.
    void Kill(bool complete = false) {
        const auto n = node_.lock();
        if (!n || n->dead) return;
        if (complete)
            n->Complete();
        else
            n->Kill();
    }

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    template <class F>
    Self& Edit(F&& edit) {
        if (const auto n = node_.lock())
            if (!n->dead) edit(*n);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<detail::TweenNode> node_;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenNode> node) : TweenControls(std::move(node)) {}

private:
    friend class Sequence;
    template <class>
    friend class TweenControls;
};

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::SequenceNode> node) : TweenControls(node), sequence_(std::move(node)) {}

    // Places tween after everything placed so far.
    Sequence& Append(const Tween& tween);
    // Places tween to start together with the item appended last.
    Sequence& Join(const Tween& tween);
    // Leaves seconds of nothing at the end.
    Sequence& AppendInterval(float seconds);

    // The sequence as a plain tween handle (to wait for it, or to nest it in another sequence).
    operator Tween() const { return Tween(node_); }

private:
    std::weak_ptr<detail::SequenceNode> sequence_;
};

}  // namespace engine
