// Fuzz target: the Ogg Vorbis reader of the web page's sounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzFolder.h"
#include "engine/audio/OggVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::AudioClipLoad load = engine::ReadOggVorbis(std::span<const std::uint8_t>(data, size), "fuzz");
    if (load) {
        fuzz::Require(load.clip->channels() == 1 || load.clip->channels() == 2);
        (void)load.clip->length();
    }
    return 0;
}
