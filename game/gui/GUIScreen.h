// One screen: the component on the root of every screen template. It owns the screen's fade,
// its input switches and the four hooks a designer fills on the template.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEvent.h"
#include "game/config/GUIScreenType.h"

namespace game {

class GUIScreen : public engine::Component {
public:
    game::GUIScreenType GUIScreenType = game::GUIScreenType::Gameplay;
    std::int32_t SortOrder = 100;
    float ShowAnimTime = 0.3f;
    float CloseAnimTime = 0.3f;
    bool LockInputWhileOpen = false;
    bool ScreenIsInteractable = true;
    engine::UIEvent PreOpenEvent;
    engine::UIEvent PostOpenEvent;
    engine::UIEvent PreCloseEvent;
    engine::UIEvent PostCloseEvent;

    // A fresh copy starts invisible and inert.
    void SetupPopup();
    void OpenPopup();
    // The same, its fade starting after delay seconds (another screen in its place fading out).
    void OpenPopup(float delay);
    // Fading out, on its way to being destroyed.
    bool closing() const { return closing_; }
    // Fades out, then destroys the screen's object.
    void ClosePopup();
    // The same after delay seconds of real time; at once for 0 or less.
    void ClosePopup(float delay);
    // Shows or hides at once, without a fade; input switches stay as they are.
    void ForceVisibility(bool guiVisible);
    void LockInteractable();

    engine::Canvas* canvasOf() const { return canvas.get(); }
    engine::CanvasGroup* view() const { return viewCG.get(); }

protected:
    // The fade needs a canvas group on the root, so a screen without one gets one.
    void Awake() override;

private:
    void OnPreShow();
    void OnPostShow();
    void OnPostClose();
    engine::CanvasGroup* Group() const { return viewCG.get(); }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> viewCG;
    bool closing_ = false;
};

}  // namespace game
