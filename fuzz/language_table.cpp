// Fuzz target: any bytes read as a language table; a refused table says exactly why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/locale/PoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::PoCatalog::Parsed parsed = game::PoCatalog::Parse(text);
    if (!parsed.catalog && parsed.problems.size() != 1) std::abort();
    if (parsed.catalog)
        for (const std::string& msgid : parsed.catalog->texts()) (void)parsed.catalog->Find(msgid, 1);
    return 0;
}
