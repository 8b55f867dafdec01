// The scene's tween service: tweens, sequences and delayed calls, advanced once per frame in
// the tween phase, after the task step.
//
// Timing: a tween's clock starts in the frame it is made; it first advances in the next
// frame's tween phase, by that frame's game delta (or real delta with SetUpdate(true)). So a
// 0.5 s tween made at game time T ends in the first frame whose game time reaches T + 0.5.
// Within a phase, tweens advance in the order they were made; tweens made during the phase
// wait for the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Scene;

class TweenService final : public SceneSystem {
public:
    static constexpr int kPhase = phase::kTweens;

    explicit TweenService(Scene& scene) : scene_(scene) {}
    ~TweenService() override = default;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // A tween of any value from what get reads when it starts to `to`, written through set.
    // target: the life of what is tweened (empty for none); once it is gone the tween ends
    // quietly. T needs +, - and * by float (float, Vec2, Vec3, colours).
    template <class T>
    Tween To(std::function<T()> get, std::function<void(T)> set, T to, float duration,
             std::weak_ptr<const LifeToken> target) {
        auto node = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), to, duration);
        node->SetTarget(std::move(target));
        return Tween(Add(std::move(node)));
    }

    // A value that is not stored anywhere: onUpdate hears it on every update.
    Tween Virtual(float from, float to, float duration, std::function<void(float)> onUpdate);

    // An empty sequence, started at once (an empty one completes on its first update).
    Sequence MakeSequence();

    // Calls action once after delay seconds of game time, or real time with ignoreTimeScale.
    Tween DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale = false);

    void Tick(Scene& scene) override;
    bool Busy() const override { return activeCount() > 0; }
    // One line per kind and name, with how many are running: "tween block move x3".
    void DescribePending(std::vector<std::string>& lines) const override;

    // Tweens, sequences and delayed calls still running (members of sequences not counted).
    std::size_t activeCount() const;
    // Ends everything without callbacks.
    void KillAll();

private:
    std::weak_ptr<detail::TweenNode> Add(std::shared_ptr<detail::TweenNode> node);

    Scene& scene_;
    std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
};

// The scene's tween service (made on first use).
TweenService& TweensOf(Scene& scene);

}  // namespace engine
