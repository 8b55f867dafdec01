// Clip timing of the animation component.
#include "engine/ui/Animation.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

// Keeps clips under unique names and plays one at a time. The playing clip is remembered by name
// and looked up again on each Update, so AddClip may replace it or reallocate the list meanwhile.
// Play rewinds and samples at once, Update adds the frame's delta, and both go through Sample.
void Animation::AddClip(AnimationClip clip) {
    if (defaultClip.empty()) defaultClip = clip.name;
    auto same = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
    if (same != clips_.end())
        *same = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

float Animation::clipLength() const {
    const AnimationClip* c = clip();
    return c ? c->length : 0.0f;
}

bool Animation::Play() { return Play(defaultClip); }

bool Animation::Play(std::string_view name) {
    const AnimationClip* c = GetClip(name);
    if (!c) return false;
    playingName_ = c->name;
    time_ = 0.0f;
    playing_ = true;
    // A clip of length 0 ends inside this call, so Play returns true with playing_ already false.
    Sample(*c);
    return true;
}

void Animation::Stop() { playing_ = false; }

void Animation::Update() {
    if (!playing_) return;
    const AnimationClip* c = GetClip(playingName_);
    if (!c) {
        playing_ = false;
        return;
    }
    time_ += scene().time().deltaTime();
    Sample(*c);
}

void Animation::Sample(const AnimationClip& clip) {
    const bool ended = clip.length <= 0.0f || time_ >= clip.length;
    const float t = clip.length > 0.0f ? std::min(time_ / clip.length, 1.0f) : 1.0f;
    // Settled before the callback, so that a Play made from it is not undone. With length 0.5 and
    // time 0.6, t is 1 and time_ becomes 0.5.
    if (ended) {
        time_ = std::max(clip.length, 0.0f);
        playing_ = false;
    }
    // A copy: the callback may replace the clip or start another.
    if (auto sample = clip.sample) sample(t);
}

}  // namespace engine
