// Building the main scene: camera and light, the board, the managers, the screens.
#include "game/scene/MainScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFraming.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNames.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIEventSystem.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/GameAnalyticsManager.h"
#include "game/assist/HintController.h"
#include "game/assist/UndoMove.h"
#include "game/audio/AudioManager.h"
#include "game/board/Block.h"
#include "game/board/BoardFactory.h"
#include "game/board/CameraPunch.h"
#include "game/board/Grid.h"
#include "game/board/KeyboardCursor.h"
#include "game/config/Configuration.h"
#include "game/connections/LinkManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ReplayViewer.h"
#include "game/gui/GUIEventSystemLock.h"
#include "game/gui/GUIManager.h"
#include "game/gui/TransferLink.h"
#include "game/gui/ScreenReaderFeed.h"
#include "game/gui/StartPanel.h"
#include "game/scene/ScreenTemplates.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {

// The meshes the scene draws with, so that a front end can check it builds them all.
void RegisterMeshes(engine::Scene& scene) {
    auto& meshes = scene.System<engine::MeshRegistry>();
    for (const char* name : {engine::kMeshTile, engine::kMeshJellyBlock, engine::kMeshLink, engine::kMeshBoard})
        meshes.Register({name});
}

// The board's centre: a quarter of a tile to +x of the container, as the grid lays it out.
engine::Vec3 BoardCentre(const MainSceneSettings& settings) { return {settings.tileSize * 0.25f, 0.0f, 0.0f}; }

// The space the board takes up: its plate under the tiles, and on the tiles its blocks at their
// tallest, which stand no wider than the tiles.
struct BoardBox {
    engine::Vec3 min, max;
};

// The plate reaches a little beyond the outer tiles; a gold block stands about two and a half
// tiles tall, and its jelly body swells a little above that while it moves.
constexpr float kPlateReach = 0.55f;
constexpr float kPlateDepth = 0.35f;
constexpr float kTallest = 2.7f;

BoardBox Plate(const MainSceneSettings& settings) {
    const float half = static_cast<float>(settings.gridSize) * settings.tileSize * kPlateReach;
    const engine::Vec3 centre = BoardCentre(settings);
    return {centre + engine::Vec3{-half, -kPlateDepth * settings.tileSize, -half}, centre + engine::Vec3{half, 0.0f, half}};
}

BoardBox TilesAndBlocks(const MainSceneSettings& settings) {
    const float half = static_cast<float>(settings.gridSize) * settings.tileSize * 0.5f;
    const engine::Vec3 centre = BoardCentre(settings);
    return {centre + engine::Vec3{-half, 0.0f, -half}, centre + engine::Vec3{half, kTallest * settings.tileSize, half}};
}

BoardBox BoardBounds(const MainSceneSettings& settings) {
    return {Plate(settings).min, engine::Vec3{Plate(settings).max.x, TilesAndBlocks(settings).max.y, Plate(settings).max.z}};
}

// The part of the display the board is framed in: the safe area below the HUD's band.
engine::Rect BoardFrameArea(const engine::Display& display) {
    const engine::Rect safe = display.safeArea();
    const float band = kHudBandHeight * engine::CanvasScaler::ScaleFactorFor(display, kReferenceLayout, kMinimumDpPerUnit);
    return {safe.x, safe.y, safe.width, std::max(safe.height - band, 1.0f)};
}

// Looks down at the board from the player's side (rows grow away from the player) at a fixed
// angle; the framing places it as close as every shape of screen allows with the whole board,
// tallest blocks included, below the HUD.
engine::Ref<engine::Camera> BuildCamera(engine::Scene& scene, const MainSceneSettings& settings) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(40.0f);
    const float pitch = glm::radians(64.0f);
    object.transform().SetPosition(BoardCentre(settings) + engine::Vec3{0.0f, std::sin(pitch), -std::cos(pitch)});
    object.transform().LookAt(BoardCentre(settings));
    auto& framing = object.AddComponent<engine::CameraFraming>();
    const BoardBox box = BoardBounds(settings);
    framing.boundsMin = box.min;
    framing.boundsMax = box.max;
    // Fitted by its plate and its blocks: the box's top corners, as wide as the plate, would
    // hold the board back from the sides of a phone's screen.
    const BoardBox plate = Plate(settings), blocks = TilesAndBlocks(settings);
    framing.shape = {{plate.min, plate.max}, {blocks.min, blocks.max}};
    // Where there is room to spare, the board itself sits in the middle, not the air above it.
    framing.focus = BoardCentre(settings);
    framing.margin = kBoardFrameMargin;
    framing.frameArea = BoardFrameArea;
    // The HUD's band above it is the HUD's alone: blocks falling in and bursts pass behind it.
    framing.drawInFrameArea = true;
    // No part of it is left to pass under a panel: the start screen's buttons keep clear of the
    // plate's rim too.
    // Where the board made room for the start screen's buttons it takes its place back as the
    // screen fades.
    framing.glideTime = kStartScreenGlide;
    framing.Refit();
    object.AddComponent<CameraPunch>();
    return engine::Ref<engine::Camera>(camera);
}

// While the start screen shows, its buttons keep the board clear of them; on shapes where
// the board is clear of them anyway (portrait phones, wide landscape) nothing moves. The guided
// round's card and button stand in the same place, and keep it clear likewise.
void KeepBoardClearOfStartScreen(engine::Camera& camera, const engine::Ref<GUIManager>& screens,
                                 const engine::Ref<GameManager>& flow) {
    auto* framing = camera.gameObject().GetComponent<engine::CameraFraming>();
    if (!framing) return;
    framing->keepWithin = [screens, flow](const engine::Display& display) -> std::optional<engine::Rect> {
        GUIManager* manager = screens.get();
        const GameManager* game = flow.get();
        const bool guided = game && game->guidedBoard();
        if (!guided && (!manager || !manager->GetGUIScreen(GUIScreenType::Tutorial, false))) return std::nullopt;
        return ClearOfStartButtons(display);
    };
    // In play the board stands clear of where those buttons go under it wherever it loses
    // nothing by it, so that on the way in and out of the start screen it stays put; beside it
    // (a screen held sideways) the board keeps to the middle.
    framing->preferWithin = [](const engine::Display& display) -> std::optional<engine::Rect> {
        if (StartPanel::ButtonsBeside(display)) return std::nullopt;
        return ClearOfStartButtons(display);
    };
}

void BuildLight(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Directional Light");
    object.AddComponent<engine::Light>(engine::Vec3(0.35f, -1.0f, 0.55f), engine::Color(1.0f, 0.97f, 0.92f, 1.0f), 1.0f);
}

void BuildBoardBase(engine::Scene& scene, const MainSceneSettings& settings, engine::Transform& board) {
    engine::GameObject& base = scene.CreateObject("Board Base", &board);
    base.transform().SetPosition(BoardCentre(settings) + engine::Vec3{0.0f, -0.16f, 0.0f});
    auto material = std::make_shared<engine::Material>("Standard", engine::Color(0.23f, 0.24f, 0.36f, 1.0f));
    base.AddComponent<engine::MeshRenderer>(engine::kMeshBoard, material);
}

// The audio manager and the one source every effect plays through.
void BuildAudio(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("AudioManager");
    AudioManager& audio = object.AddComponent<AudioManager>();
    audio.sfxAS = engine::Ref<engine::AudioSource>(object.AddComponent<engine::AudioSource>());
    engine::GameObject& music = scene.CreateObject("Music", &object.transform());
    audio.musicAS = engine::Ref<engine::AudioSource>(music.AddComponent<engine::AudioSource>());
    // Well under the effects: the music is a bed for them, not a tune to follow.
    audio.musicVolume = 0.3f;
}

}  // namespace

void PrepareGame(const std::filesystem::path& assetsRoot, const std::filesystem::path& dataFolder) {
    engine::Resources::SetRoot(assetsRoot);
    engine::DataFolder::Set(dataFolder);
    engine::PublisherAnalytics::instance().SetDataFolder(dataFolder);
    Configuration::ResetInstances();
    Configuration::LoadAll();
}

MainSceneParts BuildMainScene(engine::Scene& scene, const MainSceneSettings& settings) {
    RegisterScreenTemplates(scene);
    RegisterMeshes(scene);

    // One batch: every reference is wired before any Awake, and the components' Starts run
    // in the order they are made here: the board before the game manager.
    engine::Scene::BuildBatch batch(scene);
    MainSceneParts parts;
    parts.camera = BuildCamera(scene, settings);
    BuildLight(scene);

    BoardParts board = BuildBoard(scene, {settings.gridSize, settings.tileSize, engine::Vec3{0.0f}});
    BuildBoardBase(scene, settings, *board.container);
    parts.grid = board.grid;
    parts.linkManager = board.linkManager;

    AddInputManager(scene, board);

    engine::GameObject& eventSystem = scene.CreateObject("EventSystem");
    parts.eventSystem = engine::Ref<engine::UIEventSystem>(eventSystem.AddComponent<engine::UIEventSystem>());
    // Beside the event system it switches off, so that one press cannot reach two buttons.
    eventSystem.AddComponent<GUIEventSystemLock>();
    // After the event system, so that a key's focus is settled before the board's cursor reads it.
    parts.cursor = engine::Ref<KeyboardCursor>(AddKeyboardCursor(scene, board, settings.tileSize));
    parts.guiManager = engine::Ref<GUIManager>(scene.CreateObject("GUIManager").AddComponent<GUIManager>());
    BuildAudio(scene);
    scene.CreateObject("SettingsManager").AddComponent<SettingsManager>().UseSystem(settings.system);
    scene.CreateObject("GameAnalyticsManager").AddComponent<GameAnalyticsManager>();
    scene.CreateObject("FacebookManager").AddComponent<FacebookManager>();

    GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    gameManager.useTwoSidedGravity = settings.useTwoSidedGravity;
    gameManager.utcDate = settings.utcDate;
    gameManager.offerGuidedRound = settings.offerGuidedRound;
    gameManager.replayAtStart = settings.replayAtStart;
    gameManager.dailyAtStart = settings.dailyAtStart;
    gameManager.pageAddress = settings.pageAddress;
    gameManager.copyReplayCode = settings.copyReplayCode;
    parts.gameManager = engine::Ref<GameManager>(gameManager);
    if (!settings.transferAtStart.empty())
        scene.CreateObject("TransferLink").AddComponent<TransferLink>().code = settings.transferAtStart;
    if (engine::Camera* camera = parts.camera.get()) KeepBoardClearOfStartScreen(*camera, parts.guiManager, parts.gameManager);

    UndoMove& undo = scene.CreateObject("Undo").AddComponent<UndoMove>();
    undo.grid = parts.grid;
    undo.gameManager = parts.gameManager;
    parts.undo = engine::Ref<UndoMove>(undo);
    HintController& hint = scene.CreateObject("Hint").AddComponent<HintController>();
    hint.grid = parts.grid;
    hint.gameManager = parts.gameManager;
    parts.hint = engine::Ref<HintController>(hint);
    ReplayViewer& viewer = scene.CreateObject("ReplayViewer").AddComponent<ReplayViewer>();
    viewer.grid = parts.grid;
    viewer.gameManager = parts.gameManager;
    parts.replayViewer = engine::Ref<ReplayViewer>(viewer);
    // Last, so that it describes the frame everything else has already stepped.
    ScreenReaderFeed& reader = scene.CreateObject("ScreenReader").AddComponent<ScreenReaderFeed>();
    reader.grid = parts.grid;
    reader.gameManager = parts.gameManager;
    reader.eventSystem = parts.eventSystem;
    parts.screenReader = engine::Ref<ScreenReaderFeed>(reader);
    return parts;
}

}  // namespace game
