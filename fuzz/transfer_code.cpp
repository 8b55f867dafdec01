// Fuzz target: any text read as a transfer code; the progress a code holds must come back whole
// from its own code, and a refused code must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/flow/ProgressTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const game::ProgressTransfer::Decoded decoded = game::ProgressTransfer::Decode(code);
    if (!decoded.progress) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const game::ProgressTransfer::Decoded again = game::ProgressTransfer::Decode(game::ProgressTransfer::Encode(*decoded.progress));
    if (!again.progress || !(again.progress->record == decoded.progress->record) ||
        again.progress->preferences != decoded.progress->preferences)
        std::abort();
    return 0;
}
