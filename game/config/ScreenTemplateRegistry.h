// Screen templates by name: the scene registers the ones it supplies, and the assets
// configuration names them, as an authored asset would reference its screen templates.
#pragma once

#include <map>
#include <string>

#include "engine/core/Template.h"

namespace game {

class ScreenTemplateRegistry {
public:
    static void Register(const std::string& name, engine::TemplatePtr screenTemplate);
    // None when no template of that name was registered.
    static engine::TemplatePtr Find(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, engine::TemplatePtr>& Templates();
};

}  // namespace game
