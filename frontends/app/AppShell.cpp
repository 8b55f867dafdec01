// The shared part of the game's windows.
#include "frontends/app/AppShell.h"

#include <cstdint>
#include <system_error>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/io/AtomicFile.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "frontends/app/OpenALAudioDevice.h"
#include "frontends/gl/MeshBuilders.h"
#include "game/audio/AudioManager.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/config/ConfigurationError.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/GameManager.h"
#include "game/flow/ReplayViewer.h"

namespace frontends::app {

// Taps hit the block body that the game describes; the renderer must draw that same body.
static_assert(gl::kBlockTop == game::Block::kBodyTop && gl::kBlockBottom == game::Block::kBodyBottom &&
                  gl::kBlockHalfWidth == game::Block::kBodyHalfWidth,
              "the drawn block body differs from the one taps hit");

namespace {

game::MainSceneParts BuildGame(engine::Scene& scene, const ShellOptions& options) {
    // The callback below captures this string by value, so it stays valid when the scene asks for
    // the day after the options are gone.
    const std::string dailyDate = options.dailyDate;
    game::MainSceneSettings settings;
    settings.system = options.system;
    // The daily board follows the real calendar unless a day was asked for.
    settings.utcDate = [dailyDate] {
        // A given day is handed back unchanged on each call; without one the clock is read afresh
        // each time, so the day can change while the game runs.
        if (!dailyDate.empty()) return dailyDate;
        return game::daily::DateOf(static_cast<std::int64_t>(engine::WallClock::UnixSecondsNow()));
    };
    settings.replayAtStart = options.replay;
    settings.transferAtStart = options.transfer;
    settings.dailyAtStart = options.linkDate;
    settings.offerGuidedRound = options.offerGuidedRound;
    settings.pageAddress = options.pageAddress;
    return game::BuildMainScene(scene, settings);
}

}  // namespace

AppShell::AppShell(std::function<double()> clock) : clock_(std::move(clock)) {}

// Left alone, the members would go in reverse order of declaration, the scene before the renderer,
// so the resets spell out the opposite order. The data lock is declared before both and is let go
// only after this body, which keeps the folder locked during the teardown.
AppShell::~AppShell() {
    // The renderer's GL objects go while the window's context is still alive; the scene after.
    renderer_.reset();
    scene_.reset();
}

bool AppShell::OpenDataFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The error code is tested and not the return value, because create_directories also returns
    // false when the folder already exists.
    if (made) {
        error = "cannot make the data folder " + folder.string() + ": " + made.message();
        return false;
    }
    // Kept in the member, so Init finds it filled and does not lock a second time. A caller has to
    // stop when this method returns false, since Init asks only whether a lock object exists.
    dataLock_.emplace(folder);
    if (dataLock_->status() == engine::DataFolderLock::Status::Busy) {
        error = dataLock_->problem() + "; close it first";
        return false;
    }
    // A folder that cannot hold the lock file cannot hold saves either; the game says so then.
    if (dataLock_->status() == engine::DataFolderLock::Status::Failed) engine::Log::Error(dataLock_->problem());
    // Only the holder may sweep: another copy's write in progress would lose its file.
    if (dataLock_->held()) engine::AtomicFile::RemoveLeftTemporaries(folder.string());
    return true;
}

// The order matters: the folder is locked before the game's data is prepared, the renderer and the
// prepared data come before the scene, and the mesh check needs both the renderer and the finished
// scene. On failure the parts made so far stay in their members for the destructor.
bool AppShell::Init(const ShellOptions& options, int width, int height, std::string& error) {
    if (!dataLock_ && !OpenDataFolder(options.dataDir, error)) return false;
    renderer_ = std::make_unique<gl::Renderer>();
    if (!renderer_->Init(options.assetsDir, error)) return false;
    try {
        game::PrepareGame(options.assetsDir, options.dataDir);
    } catch (const game::ConfigurationError& e) {
        error = e.what();
        return false;
    }
    scene_ = std::make_unique<engine::Scene>();
    // Set before the scene is built, so that code which reads the display while building finds the
    // real size.
    scene_->display().SetSize(width, height);
    // Has to follow the creation of the scene, as StartAudio returns without doing anything when
    // there is none.
    if (!options.soundLater) StartAudio();
    saveAtTurnEnd_ = options.saveAtTurnEnd;
    // Seeded before the build, so random numbers drawn from the shared generator while building
    // follow the seed too.
    if (options.seed) engine::Random::Shared().Seed(*options.seed);
    parts_ = options.buildScene ? options.buildScene(*scene_) : BuildGame(*scene_, options);
    if (!CheckMeshes(error)) return false;
    if (options.soundLater)
        if (auto* audio = scene_->FindObjectOfType<game::AudioManager>()) audio->WaitForClips();
    // Comes last, so the first NextDelta does not count the loading time as game time.
    ResetClock();
    return true;
}

// A scene that lists a mesh the renderer cannot build would draw holes; better to say so.
bool AppShell::CheckMeshes(std::string& error) const {
    const auto* registry = scene_->FindSystem<engine::MeshRegistry>();
    // Without a registry the scene lists no meshes, which passes the check.
    if (registry == nullptr) return true;
    for (const engine::Mesh& mesh : registry->meshes())
        if (renderer_->FindMesh(mesh.name) == nullptr) {
            error = "the scene uses the mesh \"" + mesh.name + "\", which the renderer does not know";
            return false;
        }
    return true;
}

// With the last reading at 10.00 and the clock at 10.25 this gives 0.25, and the next call
// measures from 10.25. Nothing is clamped here, so a long gap comes out as one long step unless
// ResetClock was called first.
double AppShell::NextDelta() {
    const double now = clock_();
    const double delta = now - lastTime_;
    lastTime_ = now;
    return delta;
}

void AppShell::ResetClock() { lastTime_ = clock_(); }

void AppShell::SetPointer(bool pressed, engine::Vec2 position) { scene_->input().SetPointer(pressed, position); }

void AppShell::PressKey(engine::Key key) {
    // A key that arrives before Init has made the scene is dropped, not kept for later.
    if (scene_) scene_->input().PressKey(key);
}

bool AppShell::Frame(double delta, int width, int height) {
    // The size goes in before the step, so this step already works with the current framebuffer;
    // the save check comes after it because it looks at the state the step left behind.
    scene_->display().SetSize(width, height);
    scene_->Step(delta);
    SaveIfTurnEnded();
    // A picture like the last one is not drawn again; the scene still steps every frame, so
    // game time stays exact.
    return renderer_->DrawIfChanged(*scene_, width, height);
}

void AppShell::FrameAndDraw(double delta, int width, int height) {
    StepOnly(delta, width, height);
    renderer_->Draw(*scene_, width, height);
}

void AppShell::StepOnly(double delta, int width, int height) {
    scene_->display().SetSize(width, height);
    scene_->Step(delta);
    SaveIfTurnEnded();
}

void AppShell::SetPaused(bool paused) {
    // A pause before the scene exists is ignored and not remembered, and after Quit the state no
    // longer changes.
    if (!scene_ || paused_ == paused || quit_) return;
    paused_ = paused;
    scene_->SetPaused(paused);
}

void AppShell::Quit() {
    if (quit_ || !scene_) return;
    // Set before the scene is told, so a Quit or SetPaused made while the scene handles it returns
    // at once.
    quit_ = true;
    scene_->Quit();
}

void AppShell::Save() {
    // Calls the manager's pause handler directly; paused_ and the scene's own pause state stay as
    // they are.
    if (game::GameManager* manager = parts_.gameManager.get()) manager->OnApplicationPause(true);
}

void AppShell::SaveIfTurnEnded() {
    if (!saveAtTurnEnd_) return;
    const game::Grid* grid = parts_.grid.get();
    const bool busy = grid && grid->isBusy();
    // Saves on the change from busy to idle only: readings of idle, busy, busy, idle give one
    // save, at the fourth. A missing grid counts as idle.
    if (boardWasBusy_ && !busy) Save();
    boardWasBusy_ = busy;
}

void AppShell::SetSafeArea(engine::Rect area) { scene_->display().SetSafeArea(area); }

void AppShell::StartAudio() {
    // Open returns an object even when there is no sound hardware, so a silent device also counts
    // as opened and is not tried again.
    if (audio_ || !scene_) return;
    audio_ = OpenALAudioDevice::Open();
    scene_->System<engine::AudioOutput>().SetDevice(audio_);
}

void AppShell::LoadSounds() {
    if (!scene_) return;
    if (auto* audio = scene_->FindObjectOfType<game::AudioManager>()) audio->LoadClips();
}

void AppShell::SetAudioSuspended(bool suspended) {
    if (audio_) audio_->SetSuspended(suspended);
}

void AppShell::Invalidate() {
    if (renderer_) renderer_->Invalidate();
}

bool AppShell::Busy() const {
    const game::Grid* grid = parts_.grid.get();
    const game::ReplayViewer* viewer = parts_.replayViewer.get();
    // Tested first because it overrides the rest: a viewer that holds still reports idle even
    // while systems or the grid are busy.
    if (viewer && viewer->holdingStill()) return false;
    return scene_->StartsPending() || scene_->SystemsBusy() || (grid && grid->isBusy()) || (viewer && viewer->playing());
}

std::optional<engine::Vec2> AppShell::TileScreenPoint(engine::IVec2 tile) const {
    const engine::Camera* camera = parts_.camera.get();
    const game::Grid* grid = parts_.grid.get();
    const game::Tile* found = grid ? grid->TileAt(tile.x, tile.y) : nullptr;
    // Gives nothing when the camera or the grid is missing, or when the grid has no tile at that
    // place.
    if (camera == nullptr || found == nullptr) return std::nullopt;
    return game::TileScreenPoint(*scene_, *camera, *found);
}

}  // namespace frontends::app
