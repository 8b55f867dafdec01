// What sounds a clip: a front end supplies the device (OpenAL on the desktop); the engine only
// hands it play requests, so the game never waits on or knows of the sound hardware.
#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

struct PlayRequest {
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    // Real seconds since the scene began, when the request was made.
    double time = 0.0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip on top of whatever is already playing; never blocks.
    virtual void Play(const PlayRequest& request) = 0;
    // Once per frame, for bookkeeping such as reclaiming finished voices.
    virtual void Update() {}
};

}  // namespace engine
