// A component that plays clips into the scene's audio output with its own volume and pitch.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    float volume = 1.0f;
    // Playback speed: 2 is an octave up and twice as fast.
    float pitch = 1.0f;
    bool mute = false;

    // Plays clip once on top of whatever this source already plays, at volume × volumeScale.
    // A disabled, inactive or muted source, or no clip, plays nothing.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // The same at pitch × pitchScale (a note higher or lower than the clip's own).
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale);
};

}  // namespace engine
