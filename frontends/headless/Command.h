// One line of a driver script, parsed.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Input.h"

namespace frontends::headless {

struct Command {
    enum class Kind { Frames, Wait, Settle, Tap, Click, Toggle, Key, Date, Pick, Pause, Resume, Quit, State, Reader, Replay, Watch, Paste, Screen, Clipboard, Blank };
    Kind kind = Kind::Blank;
    long count = 0;        // frames
    double seconds = 0.0;  // wait
    int column = 0, row = 0;  // tap; screen: width and height
    std::string button;  // click: the button's word; toggle: the setting's name; date: the day; replay: the code; watch: the control; paste: the text; clipboard: refuse, allow or refuse-last
    engine::Key key = engine::Key::Enter;
};

// Parses one line; blank lines and lines starting with '#' are Blank. On a malformed line
// returns nothing and sets error to what is wrong.
std::optional<Command> ParseCommand(const std::string& line, std::string& error);

}  // namespace frontends::headless
