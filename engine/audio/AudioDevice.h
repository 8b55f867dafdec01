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

// The one clip that loops under the effects (the music): what should sound now. No clip, or
// playing false, is silence; a paused loop resumes where it stopped.
struct LoopRequest {
    AudioClipPtr clip;
    float volume = 1.0f;
    bool playing = false;

    bool operator==(const LoopRequest&) const = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip on top of whatever is already playing; never blocks.
    virtual void Play(const PlayRequest& request) = 0;
    // Sets the looping channel to the request: starts, pauses, resumes, changes or stops it.
    virtual void SetLoop(const LoopRequest& /*request*/) {}
    // Once per frame, for bookkeeping such as reclaiming finished voices.
    virtual void Update() {}
};

}  // namespace engine
