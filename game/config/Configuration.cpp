// Asset type lookup, the missing-asset message and the start-up load of every asset.
#include "game/config/Configuration.h"

#include "game/config/AssetsConfiguration.h"
#include "game/config/AudioConfiguration.h"
#include "game/config/GUIConfiguration.h"
#include "game/config/GameplayConfiguration.h"
#include "game/config/LevelsConfiguration.h"

namespace game {

// Holds the parts of asset loading that do not depend on the asset class: reading a file's type,
// wording the missing-asset error and loading the assets at start-up. Load calls TypeOf on each
// file until one matches, so an untyped file sorted before the wanted asset fails that load too.
std::string Configuration::TypeOf(const engine::Resources::JsonAsset& asset) {
    engine::JsonRecord record(asset.value, asset.file.string());
    if (!record.Has("type")) record.Fail("type", "missing; it names the asset's class, e.g. \"GameplayConfiguration\"");
    std::string type;
    record.Read("type", type);
    return type;
}

void Configuration::ThrowMissing(std::string_view typeName) {
    throw ConfigurationError((engine::Resources::Root() / kFolder).string() + ": no asset of type " +
                             std::string(typeName) + " (a .json file with \"type\": \"" + std::string(typeName) +
                             "\")");
}

// Each instance() caches its asset, so later calls skip the folder until ResetInstances. The first
// failure leaves the assets after it unloaded.
void Configuration::LoadAll() {
    GameplayConfiguration::instance();
    GUIConfiguration::instance();
    AssetsConfiguration::instance();
    AudioConfiguration::instance();
    LevelsConfiguration::instance();
}

}  // namespace game
