// The tween service's running pieces: one timed node (a value tween, a delayed call or a
// sequence of nodes); handles and the service share them. Only the tween module reads this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine::detail {

// Absorbs rounding of summed frame times so that a 0.5 s tween ends on the 30th 1/60 frame.
inline constexpr float kTweenTolerance = 1e-5f;

// An empty token (no target at all) differs from an expired one (a target that is gone).
inline bool IsEmptyToken(const std::weak_ptr<const LifeToken>& token) {
    const std::weak_ptr<const LifeToken> none;
    return !token.owner_before(none) && !none.owner_before(token);
}

class TweenNode {
public:
    TweenNode() = default;
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Moves to t seconds after the node began, its delay included; t never goes back.
    void GoTo(float t);
    // Jumps to the end, with the callbacks a normal end would call.
    void Complete();
    virtual void Kill() { dead = true; }

    // Seconds from beginning to end: delay, then the moving time.
    float span() const { return delay + length(); }
    virtual float length() const = 0;
    virtual bool TargetsAlive() const { return !hasTarget || !target.expired(); }
    void SetTarget(std::weak_ptr<const LifeToken> token) {
        hasTarget = !IsEmptyToken(token);
        target = std::move(token);
    }

    // What it shows, given where it was made, for the list of pending work.
    std::string name;
    // "tween", "delayed call" or "sequence".
    virtual const char* kind() const { return "tween"; }

    float delay = 0.0f;
    Ease ease = kDefaultEase;
    bool ignoreTimeScale = false;
    std::function<void()> onStart;
    std::function<void()> onComplete;

    // Kept by the service for nodes it steps itself.
    float elapsed = 0.0f;
    std::int64_t createdFrame = 0;
    bool started = false;
    bool dead = false;
    // Advanced at least once: too late to be placed in a sequence.
    bool advanced = false;
    // Owned by a sequence, which steps it.
    bool nested = false;

protected:
    // Takes the start values, when the node starts after its delay.
    virtual void Begin() {}
    // progress is the share of the moving time, 0..1 (exactly 1 at the end).
    virtual void Render(float progress) = 0;

private:
    std::weak_ptr<const LifeToken> target;
    bool hasTarget = false;
};

// A tween of one value of type T over a getter and a setter.
template <class T>
class ValueTween final : public TweenNode {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration)
        : get_(std::move(get)), set_(std::move(set)), to_(to), duration_(duration) {}

    float length() const override { return duration_; }
    // A fixed start value instead of the getter's (virtual values have nothing to read).
    void SetFrom(T from) {
        from_ = from;
        hasFrom_ = true;
    }

protected:
    void Begin() override {
        if (!hasFrom_ && get_) from_ = get_();
    }
    void Render(float progress) override {
        if (!set_) return;
        set_(progress >= 1.0f ? to_ : from_ + (to_ - from_) * Evaluate(ease, progress));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T to_;
    float duration_;
    bool hasFrom_ = false;
};

// Nothing to move: a delayed call is a node of no length whose completion is the call.
class CallNode final : public TweenNode {
public:
    float length() const override { return 0.0f; }
    const char* kind() const override { return "delayed call"; }

protected:
    void Render(float) override {}
};

// Nodes on a time line of their own; the sequence's ease bends that whole time line, and each
// member still follows its own ease within it.
class SequenceNode final : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }
    const char* kind() const override { return "sequence"; }

    float length() const override { return length_; }
    bool TargetsAlive() const override;
    void Kill() override;

    // False when the node cannot be placed (already running, or in another sequence).
    bool Append(const std::shared_ptr<TweenNode>& node);
    bool Join(const std::shared_ptr<TweenNode>& node);
    void AppendInterval(float seconds);
    bool CanPlace(const std::shared_ptr<TweenNode>& node) const;

protected:
    void Render(float progress) override;

private:
    struct Item {
        std::shared_ptr<TweenNode> node;
        float start;
    };
    void Place(const std::shared_ptr<TweenNode>& node, float start);

    std::vector<Item> items_;
    float length_ = 0.0f;
    float lastStart_ = 0.0f;
};

}  // namespace engine::detail
