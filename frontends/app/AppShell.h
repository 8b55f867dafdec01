// What every window of the game does besides its platform: the data folder, the scene, the
// renderer, the audio device, and one frame on the real clock that draws only when the
// picture changed. A window brings the GL context, the pointer, the clock and the loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/io/DataFolderLock.h"
#include "frontends/gl/Renderer.h"
#include "game/scene/MainScene.h"

namespace frontends::app {

struct ShellOptions {
    std::string assetsDir;
    // Where saves live; made when missing.
    std::filesystem::path dataDir;
    // Seeds the shared random generator, so that a scripted run spawns the same blocks.
    std::optional<std::uint32_t> seed;
    // Builds the scene into an empty scene; the game's main scene when unset.
    std::function<game::MainSceneParts(engine::Scene&)> buildScene;
    // The day the daily board plays (YYYY-MM-DD, checked by the caller); empty for today's in
    // UTC. Used by the game's main scene when buildScene is unset.
    std::string dailyDate;
    // A day whose daily board a link opens at start (checked by the caller); see
    // GameManager::dailyAtStart.
    std::string linkDate;
    // The device's wishes (reduced motion) the player's unset settings follow.
    game::SystemPreferences system;
    // A replay code to watch once the game has started, and the page's address for the
    // replay links of share texts (the web page's).
    std::string replay;
    std::string pageAddress;
    // A transfer code a link brought (the web page's #progress=CODE); see MainSceneSettings.
    std::string transfer;
    // Whether the first start of a fresh record plays the guided round (the web page's).
    bool offerGuidedRound = false;
    // Also saves whenever a merge turn has played out: where the app may be killed without
    // any warning (a phone's browser ending a hidden tab).
    bool saveAtTurnEnd = false;
    // The sound comes later (the web page): the clips at LoadSounds, once their files are
    // there, and the audio device at StartAudio. Until then the effects are silent.
    bool soundLater = false;
};

class OpenALAudioDevice;

class AppShell {
public:
    // clock: seconds on the window's real clock.
    explicit AppShell(std::function<double()> clock);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Makes the data folder and locks it, before anything else: a second copy of the game on
    // the same folder would overwrite this one's saves, so it stops here with a message.
    bool OpenDataFolder(const std::filesystem::path& folder, std::string& error);

    // With the window's GL context current: the renderer, the data folder, the game's assets,
    // the scene at this framebuffer size and the sound. False with a message when that fails.
    bool Init(const ShellOptions& options, int width, int height, std::string& error);

    // Seconds since the last call (or the last ResetClock).
    double NextDelta();
    // Keeps time spent hidden out of the next frame's step.
    void ResetClock();

    // The primary pointer as the window reads it, in framebuffer pixels from the lower left.
    void SetPointer(bool pressed, engine::Vec2 position);
    // A key that went down (or repeated) since the last frame.
    void PressKey(engine::Key key);
    // Steps the scene by delta at this framebuffer size and draws when the frame would look
    // different from the last one drawn. True when drawn (the window then swaps).
    bool Frame(double delta, int width, int height);
    // Steps without the change test and always draws (screenshots).
    void FrameAndDraw(double delta, int width, int height);
    // Steps without drawing, as the headless driver does: the frames before a screenshot.
    void StepOnly(double delta, int width, int height);

    // Pauses (the game saves) or resumes; repeating the current state does nothing.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Tells the scene the app quits (the game saves); only the first call counts.
    void Quit();
    bool quitting() const { return quit_; }
    // Writes the player's record and board now, as a pause would, without pausing.
    void Save();
    // The window lost its contents: the next frame draws.
    void Invalidate();
    // The part of the framebuffer that notches and rounded corners leave free.
    void SetSafeArea(engine::Rect area);
    // Stops or restarts the sound output.
    void SetAudioSuspended(bool suspended);
    // Opens the audio device if it is not open yet (a browser's audio starts at a gesture).
    void StartAudio();
    // The clip files have arrived in the assets folder: the game loads them.
    void LoadSounds();

    // Whether a merge, a refill or any task or tween is still running.
    bool Busy() const;
    // Where the centre of a board tile is on screen, as the camera sees it now.
    std::optional<engine::Vec2> TileScreenPoint(engine::IVec2 tile) const;

    engine::Scene& scene() { return *scene_; }
    const game::MainSceneParts& parts() const { return parts_; }
    gl::Renderer& renderer() { return *renderer_; }

private:
    bool CheckMeshes(std::string& error) const;
    void SaveIfTurnEnded();

    std::function<double()> clock_;
    // Held while the app runs.
    std::optional<engine::DataFolderLock> dataLock_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::unique_ptr<engine::Scene> scene_;
    game::MainSceneParts parts_;
    std::shared_ptr<OpenALAudioDevice> audio_;
    bool saveAtTurnEnd_ = false;
    bool boardWasBusy_ = false;
    double lastTime_ = 0.0;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace frontends::app
