// The hook for the social network's SDK: it registers itself once, logs its callbacks, and
// freezes the game while the network's own screens cover it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneRef.h"

namespace game {

class FacebookManager : public engine::Component {
public:
    // The first one made; later ones remove themselves (their objects stay).
    static inline engine::SceneRef<FacebookManager> instance;

    void OnInitComplete() {}
    // Time stops while the game is hidden and runs again when it is shown.
    void OnHideGame(bool isGameShown);
    void TutorialDoneEvent();
    void TutorialDoneEvent(std::int32_t lvl);

protected:
    void Awake() override;
};

}  // namespace game
