// Reading the assets configuration and finding screen templates by type.
#include "game/config/AssetsConfiguration.h"

#include "game/config/ScreenTemplateRegistry.h"

namespace game {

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

engine::TemplatePtr AssetsConfiguration::GetGUIScreen(game::GUIScreenType guiScreenType) const {
    const auto wanted = static_cast<std::int32_t>(guiScreenType);
    for (const auto& entry : AllGUIScreens) {
        if (entry.GUIScreenType == wanted) return ScreenTemplateRegistry::Find(entry.screenTemplate);
    }
    return nullptr;
}

}  // namespace game
