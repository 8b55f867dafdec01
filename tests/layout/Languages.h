// The languages the layout is checked in, and how a test switches the running game to one.
#pragma once

#include <string>
#include <vector>

#include "frontends/headless/GameSession.h"

namespace layout {

inline std::vector<std::string> Languages() { return {"en"}; }

inline void Speak(frontends::headless::GameSession&, const std::string&) {}

}  // namespace layout
