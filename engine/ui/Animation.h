// Plays named clips once, keeping their time in seconds of game time. What a clip moves is
// up to its sample callback, which hears the normalised time (0 at the start, 1 at the end)
// once when the clip starts and then every frame until it ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    // Seconds; 0 or less plays as an instant jump to the end.
    float length = 0.0f;
    std::function<void(float normalizedTime)> sample;
};

class Animation : public Component {
public:
    // Adds a clip, replacing one of the same name. The first clip added becomes the default
    // clip unless one is named.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;

    // The clip Play() plays.
    std::string defaultClip;
    const AnimationClip* clip() const { return GetClip(defaultClip); }
    // The default clip's length in seconds, 0 without one.
    float clipLength() const;

    // Starts the default clip (or the named one) from its beginning, also when it is already
    // playing. False, and nothing changes, when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();

    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }
    // Seconds into the playing clip.
    float time() const { return time_; }

protected:
    // Time runs only while the component is enabled; a disabled animation holds its place.
    void Update() override;

private:
    void Sample(const AnimationClip& clip);

    std::vector<AnimationClip> clips_;
    std::string playingName_;
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
