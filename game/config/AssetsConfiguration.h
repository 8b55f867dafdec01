// References to shared assets; the game uses only the list of screen templates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "game/config/Configuration.h"

namespace game {

// The screens' names; the members are declared with the screen manager.
enum class GUIScreenType : std::int32_t;

// One entry of AllGUIScreens: a screen template (by its registered name) and its type.
struct GUIScreenEntry {
    std::string screenTemplate;
    std::int32_t GUIScreenType = 0;

    void Read(const engine::JsonRecord& r);
};

class AssetsConfiguration : public ConfigurationAsset<AssetsConfiguration> {
public:
    static constexpr std::string_view kTypeName = "AssetsConfiguration";

    std::int32_t ChangeBackgroundAfterLevels = 1;
    // Material names; the game does not read them.
    std::vector<std::string> UmbrelaMaterials;
    std::vector<std::string> StrawMaterials;
    std::vector<GUIScreenEntry> AllGUIScreens;
    // The UI coin template's name; the game does not read it.
    std::string coinTemplate;

    // The template of the first entry of AllGUIScreens with that type, taken from
    // ScreenTemplateRegistry; none when no entry has the type (or its template is not
    // registered).
    engine::TemplatePtr GetGUIScreen(GUIScreenType guiScreenType) const;

    void Read(const engine::JsonRecord& record);
    void Validate(const engine::JsonRecord& record) const;
};

}  // namespace game
