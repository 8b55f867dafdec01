// A scene with the screen manager and the game manager, a data folder of its own, and a
// recorder of the flow's broadcasts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/services/Haptics.h"
#include "engine/services/PublisherAnalytics.h"
#include "game/config/Configuration.h"
#include "game/config/ScreenTemplateRegistry.h"
#include "game/events/Handler.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/gui/GUIManager.h"

namespace flowtest {

struct StateChange {
    bool pre;
    game::GameState next;
    game::GameState previous;
    bool operator==(const StateChange&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const StateChange& c) {
    return os << (c.pre ? "pre " : "post ") << game::ToString(c.next) << " from " << game::ToString(c.previous);
}

// Hears what the game manager broadcasts, in order.
class Recorder : public engine::Component {
public:
    std::vector<StateChange> changes;
    std::vector<std::string> events;

    std::vector<StateChange> PostChanges() const {
        std::vector<StateChange> post;
        for (const auto& c : changes)
            if (!c.pre) post.push_back(c);
        return post;
    }

    void OnPre(game::GameState next, game::GameState previous) {
        changes.push_back({true, next, previous});
        events.push_back(std::string("pre ") + std::string(game::ToString(next)));
    }
    void OnPost(game::GameState next, game::GameState previous) {
        changes.push_back({false, next, previous});
        events.push_back(std::string("post ") + std::string(game::ToString(next)));
    }
    void OnGridReset() { events.push_back("OnGridReset"); }
    void OnGameSave() { events.push_back("OnGameSave"); }

protected:
    void OnEnable() override {
        using game::Bind;
        using States = game::Messenger<game::GameState, game::GameState>;
        States::AddListener(game::Message::PreGameStateChange, Bind(this, &Recorder::OnPre));
        States::AddListener(game::Message::PostGameStateChange, Bind(this, &Recorder::OnPost));
        game::Messenger<>::AddListener(game::Message::OnGridReset, Bind(this, &Recorder::OnGridReset));
        game::Messenger<>::AddListener(game::Message::OnGameSave, Bind(this, &Recorder::OnGameSave));
    }
    void OnDisable() override {
        using game::Bind;
        using States = game::Messenger<game::GameState, game::GameState>;
        States::RemoveListener(game::Message::PreGameStateChange, Bind(this, &Recorder::OnPre));
        States::RemoveListener(game::Message::PostGameStateChange, Bind(this, &Recorder::OnPost));
        game::Messenger<>::RemoveListener(game::Message::OnGridReset, Bind(this, &Recorder::OnGridReset));
        game::Messenger<>::RemoveListener(game::Message::OnGameSave, Bind(this, &Recorder::OnGameSave));
    }
};

// A folder of the test's own under the system's temporary folder, emptied first.
inline std::filesystem::path FreshFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps the same test of another checkout on this machine out of this folder.
    const auto folder = std::filesystem::temp_directory_path() / "wobbly-tests" / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline constexpr double kFrame = 1.0 / 60.0;

// The shipped configuration, the progress file and analytics log in a folder of the test's
// own, and no screen templates left over from another test.
class GameEnvironment {
public:
    explicit GameEnvironment(const std::string& tag) : folder(FreshFolder(tag)) {
        engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
        game::Configuration::ResetInstances();
        engine::DataFolder::Set(folder);
        game::ScreenTemplateRegistry::Clear();
        engine::PublisherAnalytics::instance().Reset();
        engine::PublisherAnalytics::instance().SetDataFolder(folder);
        engine::Haptics::instance().Reset();
    }
    ~GameEnvironment() {
        game::ScreenTemplateRegistry::Clear();
        engine::PublisherAnalytics::instance().Reset();
        engine::Haptics::instance().Reset();
        game::Configuration::ResetInstances();
        // A folder per process would pile up; a failed test's stays to be looked at.
        std::error_code ec;
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder, ec);
    }
    GameEnvironment(const GameEnvironment&) = delete;
    GameEnvironment& operator=(const GameEnvironment&) = delete;

    std::filesystem::path SaveFile() const { return folder / "kelopp"; }

    const std::filesystem::path folder;
};

}  // namespace flowtest
