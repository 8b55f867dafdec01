// A scene with the screen manager, screen templates made to order, and a listener of the
// input-lock broadcast.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/config/AssetsConfiguration.h"
#include "game/config/Configuration.h"
#include "game/config/ScreenTemplateRegistry.h"
#include "game/events/Handler.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GUIScreen.h"

namespace screentest {

// Hears "OnLockInput".
class LockListener : public engine::Component {
public:
    std::vector<bool> locks;
    void OnLock(bool lock) { locks.push_back(lock); }

protected:
    void OnEnable() override {
        // The listeners belong to the Messenger type and not to a scene, so one left behind would
        // point at a dead component. OnDisable therefore takes it off again, naming the same
        // object and method.
        game::Messenger<bool>::AddListener(game::Message::LockInput, game::Bind(this, &LockListener::OnLock));
    }
    void OnDisable() override {
        game::Messenger<bool>::RemoveListener(game::Message::LockInput, game::Bind(this, &LockListener::OnLock));
    }
};

class ScreenTest : public ::testing::Test {
protected:
    using Setup = std::function<void(game::GUIScreen&)>;

    void SetUp() override {
        engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
        // Configurations and the template registry are static and outlive a test's scene, so
        // leftovers of an earlier test are cleared here and again in TearDown.
        game::Configuration::ResetInstances();
        game::ScreenTemplateRegistry::Clear();
        // Created before the GUIManager, so that it is already there for a lock broadcast while
        // the manager starts.
        locks = &scene.CreateObject("locks").AddComponent<LockListener>();
        screens = &scene.CreateObject("GUIManager").AddComponent<game::GUIManager>();
    }
    void TearDown() override {
        game::ScreenTemplateRegistry::Clear();
        game::Configuration::ResetInstances();
    }

    // A screen template of that type: a canvas root with the screen, set up by setup.
    void AddScreen(game::GUIScreenType type, Setup setup = {}, bool withCanvas = true) {
        const std::string name = "screen-" + game::ToString(type);
        // The lambda captures by value because the template can be built after this call has
        // returned.
        game::ScreenTemplateRegistry::Register(
            name, engine::MakeTemplate(name, [type, setup, withCanvas](engine::GameObject& root) {
                if (withCanvas) root.AddComponent<engine::Canvas>();
                auto& screen = root.AddComponent<game::GUIScreen>();
                screen.GUIScreenType = type;
                // Runs last, so setup finds the screen in place and may change its type too. An
                // empty setup is skipped, since calling it would throw.
                if (setup) setup(screen);
            }));
        // Entries add up over the calls: after a second call the new configuration lists both
        // screens, not just the latest.
        entries.push_back({name, static_cast<std::int32_t>(type)});
        auto assets = std::make_shared<game::AssetsConfiguration>();
        assets->AllGUIScreens = entries;
        game::AssetsConfiguration::SetInstance(assets);
    }

    void Run(double seconds, double step = 0.05) {
        // Unscaled time lets the loop end even if the game's time scale is 0. The 1e-9 allows for
        // rounding, so Run(0.5) makes 10 steps of 0.05 and not 11.
        const double end = scene.time().unscaledTime() + seconds - 1e-9;
        while (scene.time().unscaledTime() < end) scene.Step(step);
    }
    std::size_t Live(game::GUIScreenType type) const {
        std::size_t n = 0;
        for (auto* s : scene.FindObjectsOfType<game::GUIScreen>())
            if (s->GUIScreenType == type) ++n;
        return n;
    }

    engine::Scene scene;
    LockListener* locks = nullptr;
    game::GUIManager* screens = nullptr;
    std::vector<game::GUIScreenEntry> entries;
};

}  // namespace screentest
