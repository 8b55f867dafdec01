// Editor-only settings; it has no fields and the game never asks for it.
#pragma once

#include <string_view>

#include "game/config/Configuration.h"

namespace game {

class EditorConfiguration : public ConfigurationAsset<EditorConfiguration> {
public:
    static constexpr std::string_view kTypeName = "EditorConfiguration";

    void Read(const engine::JsonRecord&) {}
    void Validate(const engine::JsonRecord&) const {}
};

}  // namespace game
