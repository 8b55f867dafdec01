// The screen manager: makes a screen from its template on first request, keeps the opened
// screens, closes them on request, and opens the loss screen when a round is lost.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/config/GUIScreenType.h"
#include "game/config/SingletonBehaviour.h"
#include "game/flow/GameState.h"
#include "game/flow/ScreenRequests.h"
#include "game/gui/GUIScreen.h"

namespace game {

class GUIManager : public SingletonBehaviour<GUIManager>, public ScreenRequests {
public:
    static constexpr std::string_view kTypeName = "GUIManager";

    // In order of opening; entries whose screen has destroyed itself are skipped and dropped.
    std::vector<engine::Ref<GUIScreen>> AllOpenedUIScreens;

    // The opened screen of that type, else (when allowed) a new one, opened and listed; none
    // when there is no template for the type.
    GUIScreen* GetGUIScreen(GUIScreenType _guiScreenType, bool createIfNeeded) override;
    // Starts closing the listed screen of that type and forgets it at once.
    void RemoveGUIScreen(GUIScreenType _guiScreenType) override;
    void OnGameStatePreChange(GameState newGameState, GameState previousGameState);
    // Applies the configured GUI visibility to every opened screen.
    void OnGUIChangeVisibility();
    // For buttons of the templates: UI input pauses for the event-system lock's time.
    void ButtonOnClick();

protected:
    // Answers the flow's and the settings' screen requests from now on.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DropGone();
    // Seconds until no screen of that layer is fading out any more (an upper bound).
    float LayerClearsIn(std::int32_t sortOrder);
    // Screens fading out, until they are gone.
    std::vector<engine::Ref<GUIScreen>> closing_;
    GUIScreen* MakeScreen(GUIScreenType type);
    engine::TemplatePtr FindScreenTemplate(GUIScreenType type) const;
};

}  // namespace game
