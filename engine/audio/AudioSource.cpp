// One-shot playback through the scene's audio output.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || mute || !isActiveAndEnabled()) return;
    const float level = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    scene().System<AudioOutput>().Play(oneShot, level, pitch);
}

}  // namespace engine
