// Advancing the scene's tweens.
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

// Builds tween nodes, keeps them in one list and advances them by the scene's clock. The factory
// methods pass a new node to Add, which stamps it with the current frame, and they build the
// returned handle from a weak pointer, so the list holds the ownership. Tick moves the live,
// non-nested nodes forward and then drops the dead and nested ones.
Tween TweenService::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto node = std::make_shared<detail::ValueTween<float>>(nullptr, std::move(onUpdate), to, duration);
    node->SetFrom(from);
    return Tween(Add(std::move(node)));
}

Sequence TweenService::MakeSequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    std::weak_ptr<detail::SequenceNode> weak = node;
    Add(std::move(node));
    return Sequence(std::move(weak));
}

Tween TweenService::DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale) {
    auto node = std::make_shared<detail::CallNode>();
    // A negative delay counts as 0, yet the action still waits for the next frame, because Tick
    // skips nodes stamped with the current one.
    node->delay = delay > 0.0f ? delay : 0.0f;
    node->onComplete = std::move(action);
    node->ignoreTimeScale = ignoreTimeScale;
    return Tween(Add(std::move(node)));
}

std::weak_ptr<detail::TweenNode> TweenService::Add(std::shared_ptr<detail::TweenNode> node) {
    node->createdFrame = scene_.time().frameCount();
    // Taken before the move below, which leaves node null.
    std::weak_ptr<detail::TweenNode> weak = node;
    nodes_.push_back(std::move(node));
    return weak;
}

void TweenService::Tick(Scene& scene) {
    const Time& time = scene.time();
    const std::int64_t frame = time.frameCount();
    const float scaled = time.deltaTime();
    const float unscaled = time.unscaledDeltaTime();
    // Nodes made by callbacks during this walk are appended and wait for the next frame; the
    // nodes themselves stay in memory (shared) until the walk is over.
    const std::size_t count = nodes_.size();
    // Walks by index, since an append from a callback may reallocate nodes_ and would invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenNode& node = *nodes_[i];
        if (node.dead || node.nested || node.createdFrame == frame) continue;
        node.elapsed += node.ignoreTimeScale ? unscaled : scaled;
        // GoTo takes the total time, not the step: deltas of 0.02 and 0.03 give 0.02, then 0.05.
        node.GoTo(node.elapsed);
    }
    std::erase_if(nodes_, [](const auto& n) { return n->dead || n->nested; });
}

void TweenService::DescribePending(std::vector<std::string>& lines) const {
    // The map also sorts the lines by kind and name.
    std::map<std::string, int> counts;
    for (const auto& n : nodes_)
        if (!n->dead && !n->nested) ++counts[std::string(n->kind()) + " " + (n->name.empty() ? "(unnamed)" : n->name)];
    for (const auto& [line, count] : counts) lines.push_back(count > 1 ? line + " x" + std::to_string(count) : line);
}

std::size_t TweenService::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) { return !n->dead && !n->nested; }));
}

void TweenService::KillAll() {
    // Erases nothing, so a call from a callback leaves Tick's indexes valid.
    for (const auto& n : nodes_) n->Kill();
}

TweenService& TweensOf(Scene& scene) { return scene.System<TweenService>(); }

}  // namespace engine
