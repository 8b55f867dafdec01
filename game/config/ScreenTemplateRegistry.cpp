// The screen template table.
#include "game/config/ScreenTemplateRegistry.h"

#include "engine/core/SceneContext.h"

namespace game {

namespace {
struct Registered {
    std::map<std::string, engine::TemplatePtr> templates;
};
}  // namespace

// Each scene registers its own templates, so one scene's screens are never built from another's.
std::map<std::string, engine::TemplatePtr>& ScreenTemplateRegistry::Templates() {
    return engine::SceneContext::Current().Get<Registered>().templates;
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
