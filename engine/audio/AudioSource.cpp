// One-shot playback through the scene's audio output.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"

namespace engine {

// One-shots and the looping clip both reach the scene's AudioOutput, by separate routes. A
// one-shot is checked, scaled and sent at once, while Play, Pause and Stop set playing_ and
// replace the output's single loop request. Volume and mute are read at the moment a request is
// sent.
void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) { PlayOneShot(oneShot, volumeScale, 1.0f); }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale) {
    if (!oneShot || mute || !isActiveAndEnabled()) return;
    const float level = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    // A pitch of 0 or below would stop or reverse the clip; no device plays that.
    const float played = pitch * pitchScale;
    // The negated comparison turns away a NaN pitch as well.
    if (!(played > 0.0f)) return;
    scene().System<AudioOutput>().Play(oneShot, level, played);
}

void AudioSource::Play() {
    playing_ = clip != nullptr && isActiveAndEnabled();
    SendLoop(playing_);
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    SendLoop(false);
}

void AudioSource::Stop() {
    playing_ = false;
    // The empty request gives up the channel, where Pause still names the clip and so keeps its
    // place.
    if (clip) scene().System<AudioOutput>().SetLoop(LoopRequest{});
}

void AudioSource::OnDisable() {
    if (playing_) Stop();
}

void AudioSource::SendLoop(bool playing) {
    if (!clip) return;
    scene().System<AudioOutput>().SetLoop(LoopRequest{clip, mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f), playing});
}

}  // namespace engine
