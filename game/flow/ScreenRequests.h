// What the game's flow and its settings ask of the screens: open one of a type, close it. The
// screen manager stands above them and answers; it enters itself in its scene when it wakes.
#pragma once

#include "engine/core/Ref.h"
#include "game/config/GUIScreenType.h"

namespace game {

class GUIScreen;

class ScreenRequests {
public:
    virtual ~ScreenRequests() = default;

    // The opened screen of that type, else (when allowed) a new one; none without a template.
    virtual GUIScreen* GetGUIScreen(GUIScreenType _guiScreenType, bool createIfNeeded) = 0;
    // Starts closing the opened screen of that type.
    virtual void RemoveGUIScreen(GUIScreenType _guiScreenType) = 0;

    // The calling scene's answerer; none in a scene without screens (a request then does nothing).
    static ScreenRequests* Find();

protected:
    // The entry reads as none once the answerer is destroyed.
    static void Enter(engine::Ref<ScreenRequests> answerer);
};

}  // namespace game
