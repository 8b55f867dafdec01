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
    // The clip Play loops on the output's looping channel, the one for music: a scene has one
    // such channel, and the source that played last holds it.
    AudioClipPtr clip;

    // Starts the clip looping from its start, or resumes it where Pause left it.
    void Play();
    // Keeps the place: Play goes on from it.
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }

    // Plays clip once on top of whatever this source already plays, at volume × volumeScale.
    // A disabled, inactive or muted source, or no clip, plays nothing.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // The same at pitch × pitchScale (a note higher or lower than the clip's own).
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale);

protected:
    void OnDisable() override;

private:
    void SendLoop(bool playing);
    bool playing_ = false;
};

}  // namespace engine
