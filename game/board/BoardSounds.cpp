// The board's effects through the audio manager.
#include "game/board/BoardSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/CachedFind.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"

namespace game::sounds {

namespace {

// Found, never made: a board built alone (in a test) has no sound and needs none.
AudioManager* Audio(engine::Scene& scene) { return engine::FindCached<AudioManager>(scene); }

}  // namespace

float PopPitch(int mergedValue) {
    // Semitones of the major scale from its root, over an octave and a half: 1 to 10.
    static constexpr std::array<int, 10> kScale{0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    const int index = std::clamp(mergedValue, 1, static_cast<int>(kScale.size())) - 1;
    return std::exp2(static_cast<float>(kScale[static_cast<std::size_t>(index)]) / 12.0f);
}

void MergeArrival(engine::Scene& scene, int mergedValue, float delay) {
    if (AudioManager* audio = Audio(scene)) audio->PlaySfxOneShot(Sound::MergePop, delay, PopPitch(mergedValue));
}

void Landing(engine::Scene& scene, float delay) {
    if (AudioManager* audio = Audio(scene)) audio->PlaySfxOneShot(Sound::LandTick, delay, 1.0f);
}

void PerfectWave(engine::Scene& scene) {
    if (AudioManager* audio = Audio(scene)) audio->PlaySfxOneShot(Sound::PerfectChord);
}

void GoldWave(engine::Scene& scene) {
    if (AudioManager* audio = Audio(scene)) audio->PlaySfxOneShot(Sound::GoldFanfare);
}

void NoMerge(engine::Scene& scene) {
    if (AudioManager* audio = Audio(scene)) audio->PlaySfxOneShot(Sound::NoMerge);
}

}  // namespace game::sounds
