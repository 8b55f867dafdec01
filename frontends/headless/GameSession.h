// The main scene run headless: a fixed time step, scripted pointer presses, and the game's
// state as one JSON line.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "frontends/headless/Session.h"
#include "game/scene/MainScene.h"

namespace frontends::headless {

class GameSession final : public Session {
public:
    GameSession(double dt, int screenWidth, int screenHeight, const game::MainSceneSettings& settings);
    // The clipboard is the process's: a refusal set here does not outlive the session.
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Frame() override;
    double gameTime() const override { return scene_.time().time(); }
    bool Busy() const override;
    std::string PendingWork() const override;
    std::string Tap(int column, int row) override;
    // Whether a press can reach the tile where its block (or the tile) shows; taller blocks in
    // front can hide a block whole, and a tap on it then reaches the tile in front.
    bool TileInSight(int column, int row);
    std::string Click(const std::string& button) override;
    std::string Toggle(const std::string& name) override;
    std::string Key(engine::Key key) override;
    std::string SetDate(const std::string& date) override;
    std::string Pick(const std::string& date) override;
    std::string Replay(const std::string& code) override;
    std::string Watch(const std::string& control) override;
    std::string Paste(const std::string& text) override;
    std::string RefuseCopies(bool refused) override;
    std::string RefuseLastCopy() override;
    void Pause(bool paused) override;
    std::string Resize(int width, int height) override;
    void Quit() override;
    std::string StateJson() override;
    std::string ReaderJson() override;

    engine::Scene& scene() { return scene_; }
    const game::MainSceneParts& parts() const { return parts_; }

private:
    // A press through the event system at the button's centre, refused when it could not land.
    std::string Press(engine::Button& target, const std::string& what);

    engine::Scene scene_;
    double dt_;
    game::MainSceneParts parts_;
    bool refusingCopies_ = false;
};

// The state line of any front end that runs the main scene (the web page's tests read it too).
std::string GameStateJson(engine::Scene& scene, const game::MainSceneParts& parts);

// The centre on screen (framebuffer pixels from the lower left) of the button a driver's
// `click` names (or, as "toggle NAME", the open settings' row), on an open screen; none when no
// open screen carries it.
std::optional<engine::Vec2> ButtonCentre(const game::MainSceneParts& parts, const std::string& which);

// The state of the player's aids and modes: difficulty, daily board, undo, hint, statistics.
void AddPlayJson(const game::MainSceneParts& parts, nlohmann::ordered_json& j);
// The replay code of the round on the board, the message of a code that could not be watched,
// and the replay being watched: taps played of all, paused, speed.
void AddReplayJson(const game::MainSceneParts& parts, nlohmann::ordered_json& j);
// What answers a touch now: the "+N" labels in the air, the word over the board, the camera's
// push, the blocks shaking after a tap with nothing to merge, the blocks dimmed by the lesson.
nlohmann::ordered_json FeedbackJson(engine::Scene& scene, const game::MainSceneParts& parts);

}  // namespace frontends::headless
