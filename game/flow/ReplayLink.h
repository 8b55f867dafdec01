// The link to a round's replay, and a share text with it: the page's address with the code
// after "#replay=", or the bare code where there is no page (the desktop).
#pragma once

#include <string>
#include <string_view>

namespace game {

// The address without any part after '#', then "#replay=" and the code.
std::string ReplayLink(std::string_view pageAddress, std::string_view code);
// The text, then on its own line the link, or "Replay code: CODE" without an address.
std::string WithReplayLink(std::string_view text, std::string_view pageAddress, std::string_view code);

}  // namespace game
