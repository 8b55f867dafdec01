// The sound clips of each sound effect: array n holds the alternatives for effect n.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/Configuration.h"

namespace game {

// A clip is its file path under the assets root.
using SoundClip = std::string;

class AudioConfiguration : public ConfigurationAsset<AudioConfiguration> {
public:
    static constexpr std::string_view kTypeName = "AudioConfiguration";
    static constexpr std::size_t kArrayCount = 20;

    // _clipsArray_0 .. _clipsArray_19 in that order; a missing one is empty.
    std::array<std::vector<SoundClip>, kArrayCount> clipsArrays;

    // The array of sound effect soundIndex, or none outside 0..19.
    const std::vector<SoundClip>* GetSoundArray(std::int32_t soundIndex) const;

    static std::string FieldName(std::size_t index) { return "_clipsArray_" + std::to_string(index); }

    void Read(const engine::JsonRecord& r) {
        for (std::size_t i = 0; i < kArrayCount; ++i) r.Read(FieldName(i), clipsArrays[i]);
    }
    void Validate(const engine::JsonRecord&) const {}
};

inline const std::vector<SoundClip>* AudioConfiguration::GetSoundArray(std::int32_t soundIndex) const {
    if (soundIndex < 0 || soundIndex >= static_cast<std::int32_t>(kArrayCount)) return nullptr;
    return &clipsArrays[static_cast<std::size_t>(soundIndex)];
}

}  // namespace game
