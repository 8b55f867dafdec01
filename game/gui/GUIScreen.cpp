// A screen's fades, input switches and hooks.
#include "game/gui/GUIScreen.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"

namespace game {

namespace {

// A fade of the group's alpha; it ends quietly when the screen is gone.
engine::Tween Fade(engine::Scene& scene, const engine::Ref<engine::CanvasGroup>& group, float to, float duration,
                   std::weak_ptr<const engine::LifeToken> owner) {
    return engine::TweensOf(scene).To<float>(
        [group] { return group ? group->alpha() : 0.0f; },
        [group](float alpha) {
            if (group) group->SetAlpha(alpha);
        },
        to, duration, std::move(owner));
}

}  // namespace

void GUIScreen::Awake() {
    if (!gameObject().GetComponent<engine::CanvasGroup>()) gameObject().AddComponent<engine::CanvasGroup>();
}

void GUIScreen::SetupPopup() {
    canvas = gameObject().GetComponentInChildren<engine::Canvas>();
    viewCG = gameObject().GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(0.0f);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void GUIScreen::OpenPopup() {
    OnPreShow();
    engine::CanvasGroup* group = Group();
    if (group && ScreenIsInteractable) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    Fade(scene(), viewCG, 1.0f, ShowAnimTime, lifeToken()).OnComplete([this] { OnPostShow(); });
}

void GUIScreen::ClosePopup() {
    PreCloseEvent.Invoke();
    if (engine::CanvasGroup* group = Group()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    Fade(scene(), viewCG, 0.0f, CloseAnimTime, lifeToken()).OnComplete([this] { OnPostClose(); });
}

void GUIScreen::ClosePopup(float delay) {
    if (delay <= 0.0f) {
        ClosePopup();
        return;
    }
    engine::TweensOf(scene())
        .DelayedCall(delay, [this] { ClosePopup(); }, /*ignoreTimeScale=*/true)
        .SetTarget(lifeToken());
}

void GUIScreen::ForceVisibility(bool guiVisible) {
    if (engine::CanvasGroup* group = Group()) group->SetAlpha(guiVisible ? 1.0f : 0.0f);
}

void GUIScreen::LockInteractable() {
    if (engine::CanvasGroup* group = Group()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void GUIScreen::OnPreShow() {
    PreOpenEvent.Invoke();
    if (LockInputWhileOpen) Messenger<bool>::Broadcast(Message::LockInput, true);
}

void GUIScreen::OnPostShow() { PostOpenEvent.Invoke(); }

void GUIScreen::OnPostClose() {
    PostCloseEvent.Invoke();
    if (LockInputWhileOpen) Messenger<bool>::Broadcast(Message::LockInput, false);
    scene().Destroy(gameObject());
}

}  // namespace game
