// What a driver script can do to a running game; the game session implements it, and tests
// of the script runner can stand in for it.
#pragma once

#include <string>

#include "engine/core/Input.h"

namespace frontends::headless {

class Session {
public:
    virtual ~Session() = default;
    virtual void Frame() = 0;
    virtual double gameTime() const = 0;
    // Anything still running that a settle waits for.
    virtual bool Busy() const = 0;
    // What keeps it busy, in a few words ("task turn on Grid, tween block move x3"); empty
    // when nothing does or the session cannot say.
    virtual std::string PendingWork() const { return {}; }
    // Each returns an empty string on success, else what went wrong.
    virtual std::string Tap(int column, int row) = 0;
    virtual std::string Click(const std::string& button) = 0;
    // A press on the open settings popup's button for that setting.
    virtual std::string Toggle(const std::string& name) { return "toggle " + name + ": not supported here"; }
    // A key pressed and let go before the next frame.
    virtual std::string Key(engine::Key key) { return "key " + std::to_string(static_cast<int>(key)) + ": not supported here"; }
    // The UTC day the game's calendar reads from now on, as midnight passes during play.
    virtual std::string SetDate(const std::string& date) { return "date " + date + ": not supported here"; }
    // A press on the daily screen's row of that day.
    virtual std::string Pick(const std::string& date) { return "pick " + date + ": not supported here"; }
    virtual void Pause(bool paused) = 0;
    // The screen takes a new size, as when a phone turns or a window is resized.
    virtual std::string Resize(int width, int height) {
        return "screen " + std::to_string(width) + "x" + std::to_string(height) + ": not supported here";
    }
    // Watches the round a replay code holds; a code that cannot be watched leaves the game as
    // it was and returns nothing, its message going to the state line.
    virtual std::string Replay(const std::string& code) { return "replay " + code + ": not supported here"; }
    // The replay viewer's controls: pause, resume, step, 1x, 4x.
    virtual std::string Watch(const std::string& control) { return "watch " + control + ": not supported here"; }
    // Puts the text on the clipboard as another program would, for the game to paste.
    virtual std::string Paste(const std::string& text) { return "paste " + text.substr(0, 16) + ": not supported here"; }
    // Whether the clipboard turns down what the game copies from now on, as a browser may.
    virtual std::string RefuseCopies(bool) { return "clipboard: not supported here"; }
    // The clipboard answers only now that it turned the last copy down, as a browser does later.
    virtual std::string RefuseLastCopy() { return "clipboard refuse-last: not supported here"; }
    virtual void Quit() = 0;
    virtual std::string StateJson() = 0;
    // What a screen reader is told now (the board's cells, the buttons, the last line said).
    virtual std::string ReaderJson() { return "null"; }
};

}  // namespace frontends::headless
