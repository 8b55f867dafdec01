// The screen template table.
#include "game/config/ScreenTemplateRegistry.h"

namespace game {

std::map<std::string, engine::TemplatePtr>& ScreenTemplateRegistry::Templates() {
    static std::map<std::string, engine::TemplatePtr> templates;
    return templates;
}

void ScreenTemplateRegistry::Register(const std::string& name, engine::TemplatePtr screenTemplate) {
    Templates()[name] = std::move(screenTemplate);
}

engine::TemplatePtr ScreenTemplateRegistry::Find(const std::string& name) {
    auto it = Templates().find(name);
    return it == Templates().end() ? nullptr : it->second;
}

void ScreenTemplateRegistry::Clear() { Templates().clear(); }

}  // namespace game
