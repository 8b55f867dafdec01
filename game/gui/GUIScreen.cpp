// A screen's fades, input switches and hooks.
#include "game/gui/GUIScreen.h"


#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UITweens.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"

namespace game {

void GUIScreen::Awake() {
    if (!gameObject().GetComponent<engine::CanvasGroup>()) gameObject().AddComponent<engine::CanvasGroup>();
}

// Must run before OpenPopup or ClosePopup: it fills viewCG, and while that is empty both skip the
// fade and run their closing hook step at once.
void GUIScreen::SetupPopup() {
    canvas = gameObject().GetComponentInChildren<engine::Canvas>();
    viewCG = gameObject().GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(0.0f);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void GUIScreen::OpenPopup() { OpenPopup(0.0f); }

// The pre-open hook and the input lock do not wait for the delay; only the fade does.
void GUIScreen::OpenPopup(float delay) {
    OnPreShow();
    engine::CanvasGroup* group = Group();
    if (!group) {
        OnPostShow();
        return;
    }
    if (ScreenIsInteractable) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // The callback holds a Ref, which tests false once the screen is gone, so a fade that outlives
    // it calls nothing.
    const engine::Ref<GUIScreen> self(*this);
    engine::Fade(*group, 1.0f, ShowAnimTime).SetDelay(delay).SetName("screen fade in").OnComplete([self] {
        if (self) self->OnPostShow();
    });
}

void GUIScreen::ClosePopup() {
    closing_ = true;
    PreCloseEvent.Invoke();
    engine::CanvasGroup* group = Group();
    if (!group) {
        OnPostClose();
        return;
    }
    // Input goes off before the fade, so a screen on its way out takes no second press.
    group->interactable = false;
    group->blocksRaycasts = false;
    const engine::Ref<GUIScreen> self(*this);
    engine::Fade(*group, 0.0f, CloseAnimTime).SetName("screen fade out").OnComplete([self] {
        if (self) self->OnPostClose();
    });
}

void GUIScreen::ClosePopup(float delay) {
    if (delay <= 0.0f) {
        ClosePopup();
        return;
    }
    // Until the delay has passed, closing() stays false and input stays as it was.
    engine::TweensOf(scene())
        .DelayedCall(delay, [this] { ClosePopup(); }, /*ignoreTimeScale=*/true)
        .SetTarget(lifeToken())
        .SetName("screen close");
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
    // Paired with the false sent in OnPostClose, so LockInputWhileOpen must keep its value while
    // the screen is open.
    if (LockInputWhileOpen) Messenger<bool>::Broadcast(Message::LockInput, true);
}

void GUIScreen::OnPostShow() { PostOpenEvent.Invoke(); }

// Runs after the fade out, so the input lock lasts through it; the object is destroyed last, after
// the hook and the unlock.
void GUIScreen::OnPostClose() {
    PostCloseEvent.Invoke();
    if (LockInputWhileOpen) Messenger<bool>::Broadcast(Message::LockInput, false);
    scene().Destroy(gameObject());
}

}  // namespace game
