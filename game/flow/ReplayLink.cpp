// Share texts with the link to the round's replay.
#include "game/flow/ReplayLink.h"

namespace game {

std::string ReplayLink(std::string_view pageAddress, std::string_view code) {
    return std::string(pageAddress.substr(0, pageAddress.find('#'))) + "#replay=" + std::string(code);
}

std::string WithReplayLink(std::string_view text, std::string_view pageAddress, std::string_view code) {
    if (pageAddress.empty()) return std::string(text) + "\nReplay code: " + std::string(code);
    return std::string(text) + "\n" + ReplayLink(pageAddress, code);
}

}  // namespace game
