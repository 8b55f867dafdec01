// Fuzz target: every configuration asset type loaded from a folder holding one file of any bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "engine/io/Resources.h"
#include "game/config/AssetsConfiguration.h"
#include "game/config/AudioConfiguration.h"
#include "game/config/Configuration.h"
#include "game/config/EditorConfiguration.h"
#include "game/config/GUIConfiguration.h"
#include "game/config/GameplayConfiguration.h"
#include "game/config/LevelsConfiguration.h"

namespace {

// Only ConfigurationError counts as a proper refusal of bad bytes. Any other exception leaves the
// target uncaught, and libFuzzer reports it as a crash.
template <class T>
void Load() {
    try {
        (void)game::Configuration::Load<T>();
    } catch (const game::ConfigurationError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzFolder folder;
    // The file lies under kFolder inside the root that is set next.
    folder.Write(std::filesystem::path(game::Configuration::kFolder) / "Asset.json", data, size);
    // Set again for each input, because the previous input's folder was removed when its call
    // returned.
    engine::Resources::SetRoot(folder.path());
    // Each type meets the same bytes; one type's refusal ends inside Load, so the next still runs.
    Load<game::GameplayConfiguration>();
    Load<game::GUIConfiguration>();
    Load<game::LevelsConfiguration>();
    Load<game::AudioConfiguration>();
    Load<game::AssetsConfiguration>();
    Load<game::EditorConfiguration>();
    return 0;
}
