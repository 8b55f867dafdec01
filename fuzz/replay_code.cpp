// Fuzz target: any text read as a replay code; a code that reads back must encode to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/flow/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const game::ReplayDecode decoded = game::DecodeReplay(code);
    if (decoded.replay && game::EncodeReplay(*decoded.replay) != code) std::abort();
    if (!decoded.replay && decoded.error.empty()) std::abort();
    return 0;
}
