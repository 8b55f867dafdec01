// Level settings kept for the asset format; the game reads none of them.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/config/Configuration.h"

namespace game {

class LevelsConfiguration : public ConfigurationAsset<LevelsConfiguration> {
public:
    static constexpr std::string_view kTypeName = "LevelsConfiguration";

    std::int32_t NumberOfTutorialLevels = 2;

    void Read(const engine::JsonRecord& r) { r.Read("NumberOfTutorialLevels", NumberOfTutorialLevels); }
    void Validate(const engine::JsonRecord&) const {}
};

}  // namespace game
