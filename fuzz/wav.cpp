// Fuzz target: the RIFF/WAVE reader of the game's sounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzFolder.h"
#include "engine/audio/AudioClip.h"

// Feeds the raw bytes to ReadWav and, when a clip comes back, requires one or two channels and
// exercises length(); a refused load simply passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::AudioClipLoad load = engine::ReadWav(std::span<const std::uint8_t>(data, size), "fuzz");
    if (load) {
        fuzz::Require(load.clip->channels() == 1 || load.clip->channels() == 2);
        (void)load.clip->length();
    }
    return 0;
}
