// Stepping tween nodes and sequences.
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <limits>

namespace engine::detail {

void TweenNode::GoTo(float t) {
    if (dead) return;
    // Set even while the delay still runs, so a node that has been stepped once can no longer be
    // placed in a sequence.
    advanced = true;
    // A target destroyed ends the node quietly: no update, no callback.
    if (!TargetsAlive()) {
        Kill();
        return;
    }
    if (t + kTweenTolerance < delay) return;
    if (!started) {
        started = true;
        Begin();
        if (onStart) onStart();
        // onStart may have killed this node or destroyed its target, so both are checked again
        // before anything is rendered.
        if (dead) return;
        if (!TargetsAlive()) {
            Kill();
            return;
        }
    }
    const float moving = t - delay;
    const float len = length();
    // A node of no length always ends here, which also keeps the division below from dividing by
    // zero.
    const bool end = moving + kTweenTolerance >= len;
    Render(end ? 1.0f : moving / len);
    if (dead || !end) return;
    // Marked dead before the callback, so a Kill or Complete made from inside onComplete does
    // nothing.
    dead = true;
    if (onComplete) onComplete();
}

void TweenNode::Complete() {
    // This time lies past any delay and length, so a node that has not started still runs Begin
    // and onStart before it ends.
    if (!dead) GoTo(std::numeric_limits<float>::max());
}

bool SequenceNode::TargetsAlive() const {
    if (!TweenNode::TargetsAlive()) return false;
    // One member whose target is gone ends the whole sequence, even if that member has already
    // finished.
    return std::all_of(items_.begin(), items_.end(), [](const Item& i) { return i.node->TargetsAlive(); });
}

void SequenceNode::Kill() {
    TweenNode::Kill();
    for (const Item& i : items_) i.node->Kill();
}

bool SequenceNode::CanPlace(const std::shared_ptr<TweenNode>& node) const {
    return node && node.get() != this && !node->dead && !node->nested && !node->advanced && !advanced;
}

bool SequenceNode::Append(const std::shared_ptr<TweenNode>& node) {
    if (!CanPlace(node)) return false;
    // Remembered for Join: after appending 1 s and then 2 s, the second starts at 1, a joined node
    // starts at 1 too, and the length is 3.
    lastStart_ = length_;
    Place(node, length_);
    return true;
}

bool SequenceNode::Join(const std::shared_ptr<TweenNode>& node) {
    if (!CanPlace(node)) return false;
    Place(node, lastStart_);
    return true;
}

void SequenceNode::AppendInterval(float seconds) {
    if (!advanced && seconds > 0.0f) length_ += seconds;
}

void SequenceNode::Place(const std::shared_ptr<TweenNode>& node, float start) {
    node->nested = true;
    items_.push_back({node, start});
    // A joined node may end before the others, so the length only ever grows.
    length_ = std::max(length_, start + node->span());
}

void SequenceNode::Render(float progress) {
    const float now = progress >= 1.0f ? length_ : Evaluate(ease, progress) * length_;
    // Index loop: a member's callback must not invalidate the walk.
    for (std::size_t i = 0; i < items_.size() && !dead; ++i) {
        TweenNode& node = *items_[i].node;
        if (progress >= 1.0f)
            node.Complete();
        else if (now + kTweenTolerance >= items_[i].start)
            node.GoTo(now - items_[i].start);
    }
}

}  // namespace engine::detail
