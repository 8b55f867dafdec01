// Fuzz target: the preference store opened on any bytes, then changed as a round's end does.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "engine/io/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PreferenceStore;
    const fuzz::FuzzFolder folder;
    const std::filesystem::path file = folder.Write(PreferenceStore::kFileName, data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        PreferenceStore store(file);
        (void)store.GetInt("stats.roundsPlayed");
        (void)store.GetFloat("volume");
        (void)store.GetString("settings.speed");
        const PreferenceStore::Batch batch(store);
        store.SetInt("stats.roundsPlayed", 13);
        store.SetString("settings.speed", "fast");
    }
    const PreferenceStore reopened(file);
    fuzz::Require(reopened.GetInt("stats.roundsPlayed") == 13);
    fuzz::Require(reopened.GetString("settings.speed") == "fast");
    // Whatever was replaced first is kept aside as it was found.
    const std::filesystem::path kept = file.string() + PreferenceStore::kDamagedSuffix + "1";
    fuzz::Require(!std::filesystem::exists(kept) || fuzz::ReadAll(kept) == bytes);
    return 0;
}
