// Reading the assets configuration and finding screen templates by type.
#include "game/config/AssetsConfiguration.h"

#include <string>

#include "game/config/GUIScreenType.h"
#include "game/config/ScreenTemplateRegistry.h"

namespace game {

// Fills the asset's fields from JSON records, checks the screen list and finds a screen's template
// by its type. Load runs Read and then Validate on the same object, so the checks see the defaults
// of absent members. GetGUIScreen later walks the list in file order and passes the stored name to
// ScreenTemplateRegistry at the time of the call; neither reading nor checking consults the
// registry.
void GUIScreenEntry::Read(const engine::JsonRecord& r) {
    r.Read("screenTemplate", screenTemplate);
    r.Read("GUIScreenType", GUIScreenType);
}

void AssetsConfiguration::Read(const engine::JsonRecord& r) {
    r.Read("ChangeBackgroundAfterLevels", ChangeBackgroundAfterLevels);
    r.Read("UmbrelaMaterials", UmbrelaMaterials);
    r.Read("StrawMaterials", StrawMaterials);
    r.Read("AllGUIScreens", AllGUIScreens);
    r.Read("coinTemplate", coinTemplate);
}

// The screens the game flow opens; without a template for one of them the game would stall
// on a screen that never comes.
void AssetsConfiguration::Validate(const engine::JsonRecord& r) const {
    // After Read a missing list and an empty one look the same, so presence is asked of the
    // record. A list that is present but empty gets past the loop below and fails at the first
    // required screen.
    if (!r.Has("AllGUIScreens")) r.Fail("AllGUIScreens", "missing; the game needs it");
    for (std::size_t k = 0; k < AllGUIScreens.size(); ++k) {
        const GUIScreenEntry& entry = AllGUIScreens[k];
        const std::string field = "AllGUIScreens[" + std::to_string(k) + "]";
        if (!game::IsGUIScreenType(entry.GUIScreenType))
            r.Fail(field + ".GUIScreenType", std::to_string(entry.GUIScreenType) + " names no screen type");
        if (entry.screenTemplate.empty()) r.Fail(field + ".screenTemplate", "must name a screen template");
    }
    // Types outside this list may lack an entry, and GetGUIScreen then returns null for them.
    for (const game::GUIScreenType opened : {game::GUIScreenType::Gameplay, game::GUIScreenType::GameoverWin,
                                             game::GUIScreenType::GameoverLose, game::GUIScreenType::Tutorial,
                                             game::GUIScreenType::Settings}) {
        const auto wanted = static_cast<std::int32_t>(opened);
        bool found = false;
        for (const GUIScreenEntry& entry : AllGUIScreens) found = found || entry.GUIScreenType == wanted;
        if (!found)
            r.Fail("AllGUIScreens", "has no template for the screen " + ToString(opened) + " (type " + std::to_string(wanted) + ")");
    }
}

// With two entries of one type the first decides, even when its name is not registered; the later
// one is not tried.
engine::TemplatePtr AssetsConfiguration::GetGUIScreen(game::GUIScreenType guiScreenType) const {
    const auto wanted = static_cast<std::int32_t>(guiScreenType);
    for (const auto& entry : AllGUIScreens) {
        if (entry.GUIScreenType == wanted) return ScreenTemplateRegistry::Find(entry.screenTemplate);
    }
    return nullptr;
}

}  // namespace game
