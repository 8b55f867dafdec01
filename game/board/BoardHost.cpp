// Finding the board's host: a stand-in placed in the scene, else the game manager's instance.
#include "game/board/BoardHost.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {

// The game manager seen as the board's host; it keeps no state of its own.
class GameManagerHost final : public BoardHost {
public:
    PlayerProgress& Progress() override { return GameManager::instance().Progress; }
    bool useTwoSidedGravity() const override { return GameManager::instance().useTwoSidedGravity; }
    bool isGameplayStarted() const override { return GameManager::instance().isGameplayStarted; }
    void OnLevelDone(bool win) override { GameManager::instance().OnLevelDone(win); }
};

// What the last search found, kept until a component is added or the stand-in goes, so that
// a board of thousands of objects does not search them on every call.
struct FoundHost {
    std::uint64_t componentsAttached = ~std::uint64_t{0};
    engine::Ref<engine::Component> component;
    BoardHost* standIn = nullptr;
};

bool StillValid(const FoundHost& found, const engine::Scene& scene) {
    if (found.componentsAttached != scene.componentsAttached()) return false;
    if (!found.standIn) return true;
    const engine::Component* component = found.component.get();
    return component && component->gameObject().activeInHierarchy();
}

}  // namespace

BoardHost* FindBoardHost(engine::Scene& scene) {
    FoundHost& found = scene.context().Get<FoundHost>();
    if (!StillValid(found, scene)) {
        found.componentsAttached = scene.componentsAttached();
        found.standIn = scene.FindObjectOfType<BoardHost>();
        found.component = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found.standIn));
    }
    if (found.standIn) return found.standIn;
    // Stateless: it asks the current scene's game manager.
    static GameManagerHost gameManager;
    return &gameManager;
}

}  // namespace game
