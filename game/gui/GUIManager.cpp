// Screen requests, removals and the loss screen on the state change.
#include "game/gui/GUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/config/AssetsConfiguration.h"
#include "game/config/GUIConfiguration.h"
#include "game/events/Handler.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/gui/GUIEventSystemLock.h"

namespace game {

engine::TemplatePtr GUIManager::FindScreenTemplate(GUIScreenType type) const {
    return AssetsConfiguration::instance().GetGUIScreen(type);
}

void GUIManager::Awake() { Enter(engine::Ref<ScreenRequests>(this, lifeToken())); }

void GUIManager::OnEnable() {
    Messenger<GameState, GameState>::AddListener(Message::PreGameStateChange, Bind(this, &GUIManager::OnGameStatePreChange));
}

void GUIManager::OnDisable() {
    Messenger<GameState, GameState>::RemoveListener(Message::PreGameStateChange,
                                                    Bind(this, &GUIManager::OnGameStatePreChange));
}

GUIScreen* GUIManager::GetGUIScreen(GUIScreenType _guiScreenType, bool createIfNeeded) {
    DropGone();
    for (const auto& screen : AllOpenedUIScreens)
        if (screen->GUIScreenType == _guiScreenType) return screen.get();
    if (!createIfNeeded) return nullptr;
    return MakeScreen(_guiScreenType);
}

GUIScreen* GUIManager::MakeScreen(GUIScreenType type) {
    const engine::TemplatePtr prefab = FindScreenTemplate(type);
    if (!prefab) {
        engine::Log::Error("No GUIScreen prefab with _panelType: " + ToString(type));
        return nullptr;
    }
    engine::GameObject& copy = scene().Instantiate(*prefab);
    GUIScreen* screen = copy.GetComponent<GUIScreen>();
    if (!screen) {
        // A template that is not a screen would stay on top of everything, unlisted and unclosable.
        engine::Log::Error("Screen template " + prefab->name + " for " + ToString(type) + " has no GUIScreen");
        scene().DestroyImmediate(copy);
        return nullptr;
    }
    screen->SetupPopup();
    screen->OpenPopup(LayerClearsIn(screen->SortOrder));
    AllOpenedUIScreens.emplace_back(*screen);
    return screen;
}

// Screens of one layer take turns: one that opens while another of its layer fades out fades
// in after it, so the two are never drawn through each other (the start screen's title under
// the HUD's badge).
float GUIManager::LayerClearsIn(std::int32_t sortOrder) {
    std::erase_if(closing_, [](const engine::Ref<GUIScreen>& s) { return !s; });
    float wait = 0.0f;
    for (const engine::Ref<GUIScreen>& s : closing_)
        if (s->SortOrder == sortOrder) wait = std::max(wait, s->CloseAnimTime);
    return wait;
}

void GUIManager::RemoveGUIScreen(GUIScreenType _guiScreenType) {
    DropGone();
    const auto it = std::find_if(AllOpenedUIScreens.begin(), AllOpenedUIScreens.end(),
                                 [&](const engine::Ref<GUIScreen>& s) { return s->GUIScreenType == _guiScreenType; });
    if (it == AllOpenedUIScreens.end()) return;
    GUIScreen* screen = it->get();
    closing_.emplace_back(*screen);
    // Closed while still listed, so the close hooks see it among the opened screens. A hook may
    // change the list, so the entry is looked up again to remove it.
    screen->ClosePopup();
    std::erase_if(AllOpenedUIScreens, [screen](const engine::Ref<GUIScreen>& s) { return s.get() == screen; });
}

void GUIManager::OnGameStatePreChange(GameState newGameState, GameState /*previousGameState*/) {
    if (newGameState == GameState::GameOverLose) GetGUIScreen(GUIScreenType::GameoverLose, true);
}

void GUIManager::OnGUIChangeVisibility() {
    DropGone();
    const bool visible = GUIConfiguration::instance().GuiVisible;
    for (const auto& screen : AllOpenedUIScreens) screen->ForceVisibility(visible);
}

void GUIManager::ButtonOnClick() {
    if (GUIEventSystemLock* lock = GUIEventSystemLock::instance.get()) lock->LockForTime();
}

void GUIManager::DropGone() {
    std::erase_if(AllOpenedUIScreens, [](const engine::Ref<GUIScreen>& s) { return !s; });
}

}  // namespace game
