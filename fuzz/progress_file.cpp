// Fuzz target: the progress file reader, from the bytes at the path to the record played.
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "FuzzFolder.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::PlayerProgressHelper;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)PlayerProgressHelper::ReadableBestScore(bytes);

    const fuzz::FuzzFolder folder;
    const std::string path = folder.Write(PlayerProgressHelper::kFileName, data, size).string();
    try {
        const auto first = PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(path);
        // Whatever was found, what the game plays is written whole and reads back the same.
        const auto second = PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(path);
        fuzz::Require(first == second);
        // The bytes found are at the path or kept aside.
        fuzz::Require(fuzz::ReadAll(path) == bytes ||
                      fuzz::ReadAll(path + PlayerProgressHelper::kDamagedSuffix + "1") == bytes);
    } catch (const std::system_error&) {
    }
    return 0;
}
