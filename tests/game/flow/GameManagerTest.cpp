// The game manager's start-up, rounds and saving, driven without a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/gui/GUIScreen.h"
#include "game/flow/FlowFixture.h"

namespace {

using flowtest::kFrame;
using flowtest::StateChange;
using game::GameState;
using game::GUIScreenType;

// Starts a game manager in a scene with bare screens, steps the frames by hand and checks its
// state, its progress record and the broadcasts a recorder hears. Creating the manager already
// reads or writes the progress file, so tests that need a prepared file make it first. The first
// step leads through the menu to PreGameplay and the second to Gameplay, which is why most tests
// begin with two steps. The screen templates hold just a typed root, enough for the manager to
// open and find them.
engine::TemplatePtr BareScreen(GUIScreenType type) {
    return engine::MakeTemplate(game::ToString(type), [type](engine::GameObject& root) {
        root.AddComponent<game::GUIScreen>().GUIScreenType = type;
    });
}

class GameManagerFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to follow the construction of env, which clears the template registry;
        // SetUp runs once all members exist.
        for (auto type : {GUIScreenType::Tutorial, GUIScreenType::Gameplay, GUIScreenType::GameoverWin,
                          GUIScreenType::GameoverLose})
            game::ScreenTemplateRegistry::Register(game::ToString(type), BareScreen(type));
        // The recorder is created before any game manager so that it is already subscribed when
        // the first state change is announced.
        recorder = &scene.CreateObject("recorder").AddComponent<flowtest::Recorder>();
        screens = &scene.CreateObject("GUIManager").AddComponent<game::GUIManager>();
    }

    game::GameManager& MakeGameManager() { return scene.CreateObject("GameManager").AddComponent<game::GameManager>(); }
    std::filesystem::path SaveFile() const { return env.SaveFile(); }
    bool IsOpen(GUIScreenType type) { return screens->GetGUIScreen(type, false) != nullptr; }

    // Declared before the scene so that the folder and configuration are ready first and outlive
    // it: members are destroyed in reverse, so components are gone before env resets the services
    // and removes the folder.
    flowtest::GameEnvironment env{"manager"};
    engine::Scene scene;
    flowtest::Recorder* recorder = nullptr;
    game::GUIManager* screens = nullptr;
};

TEST_F(GameManagerFlow, FirstStartWritesAFreshRecordAndRunsMenuPreGameplayThenGameplay) {
    ASSERT_FALSE(std::filesystem::exists(SaveFile()));
    game::GameManager& gm = MakeGameManager();

    // No frame has run yet, so the file was written while the component was being added.
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(gm.Progress, game::PlayerProgress{});
    EXPECT_EQ(scene.time().targetFrameRate(), 60);
    EXPECT_EQ(gm.GameState(), GameState::SplashScreen);
    EXPECT_TRUE(recorder->changes.empty());

    scene.Step(kFrame);
    // The menu is announced with Menu as its previous state too, although the manager reported
    // SplashScreen just before this step.
    const std::vector<StateChange> beforeFirstFrame = {
        {true, GameState::Menu, GameState::Menu},
        {false, GameState::Menu, GameState::Menu},
        {true, GameState::PreGameplay, GameState::Menu},
        {false, GameState::PreGameplay, GameState::Menu},
    };
    EXPECT_EQ(recorder->changes, beforeFirstFrame);
    EXPECT_TRUE(IsOpen(GUIScreenType::Tutorial));
    EXPECT_FALSE(IsOpen(GUIScreenType::Gameplay));
    // A round counts when Gameplay is reached, not when it is prepared, so the count is still 0
    // here and 1 after the next step.
    EXPECT_EQ(gm.Progress.globalLevelDoneCount, 0);
    EXPECT_TRUE(engine::PublisherAnalytics::instance().reports().empty());

    scene.Step(kFrame);
    // The four changes of the first step plus the pre and post announcements of Gameplay.
    ASSERT_EQ(recorder->changes.size(), 6u);
    EXPECT_EQ(recorder->changes.back(), (StateChange{false, GameState::Gameplay, GameState::PreGameplay}));
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
    EXPECT_EQ(gm.PreviousGameState(), GameState::PreGameplay);
    EXPECT_EQ(gm.Progress.globalLevelDoneCount, 1);
    // Being in the Gameplay state does not by itself set this flag.
    EXPECT_FALSE(gm.isGameplayStarted);
    const auto& reports = engine::PublisherAnalytics::instance().reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "game_started");
    EXPECT_FALSE(reports[0].level.has_value());
}

TEST_F(GameManagerFlow, ASecondGameManagerRemovesItselfAndStartsNoSecondGame) {
    game::GameManager& first = MakeGameManager();
    game::GameManager& second = MakeGameManager();
    EXPECT_EQ(&game::GameManager::instance(), &first);
    engine::GameObject* secondObject = &second.gameObject();
    scene.Step(kFrame);
    scene.Step(kFrame);
    // Six changes are what a single start produces; a second running game would add its own.
    EXPECT_EQ(recorder->changes.size(), 6u);
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "OnGridReset"), 1);
    bool secondAlive = false;
    // The saved address is only compared, not followed, because the object may already be freed.
    // The destroyed check reads from an object the scene still holds.
    for (const auto& o : scene.objects()) secondAlive |= o.get() == secondObject && !o->destroyed();
    EXPECT_FALSE(secondAlive);
    EXPECT_EQ(first.Progress.globalLevelDoneCount, 1);
}

TEST_F(GameManagerFlow, StartNextLevelRaisesTheLevelAndRunsARound) {
    game::GameManager& gm = MakeGameManager();
    scene.Step(kFrame);
    scene.Step(kFrame);
    // The win moves the state to GameOverWin, which shows up below as the previous state of the
    // new round.
    gm.OnLevelDone(true);
    gm.StartNextLevel();
    EXPECT_EQ(gm.Progress.Level, 1);
    EXPECT_EQ(gm.GameState(), GameState::PreGameplay);
    EXPECT_EQ(gm.PreviousGameState(), GameState::GameOverWin);
    scene.Step(kFrame);
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
    // The opening round counted 1 and this one makes it 2.
    EXPECT_EQ(gm.Progress.globalLevelDoneCount, 2);
}

TEST_F(GameManagerFlow, CountsAndLevelsAtTheTopOfTheirRangeStayThere) {
    // The reader accepts every 32-bit value; one more round or level must not overflow.
    game::PlayerProgress saved;
    saved.Level = std::numeric_limits<std::int32_t>::max();
    saved.globalLevelDoneCount = std::numeric_limits<std::int32_t>::max();
    std::filesystem::create_directories(SaveFile().parent_path());
    // Saved before the manager is created, since it loads the file at that moment.
    ASSERT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(saved, SaveFile().string()));
    game::GameManager& gm = MakeGameManager();
    scene.Step(kFrame);
    scene.Step(kFrame);
    gm.OnLevelDone(true);
    gm.StartNextLevel();
    scene.Step(kFrame);
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
    // Adding 1 to 2147483647 does not fit a signed 32-bit value, so the count has to stop at the
    // limit rather than grow.
    EXPECT_EQ(gm.Progress.globalLevelDoneCount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(gm.Progress.Level, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(gm.Progress.GUILevel(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(gm.Progress.NextGUILevel(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(GameManagerFlow, WritingTheSameStateAgainIsAnnouncedToo) {
    game::GameManager& gm = MakeGameManager();
    scene.Step(kFrame);
    scene.Step(kFrame);
    // Drops the six start-up changes so that only the repeated write is compared.
    recorder->changes.clear();
    gm.SetGameState(GameState::Gameplay);
    EXPECT_EQ(recorder->changes, (std::vector<StateChange>{{true, GameState::Gameplay, GameState::Gameplay},
                                                           {false, GameState::Gameplay, GameState::Gameplay}}));
}

TEST_F(GameManagerFlow, AProgressFileThatCannotBeReadIsNeverWrittenOver) {
    // A folder where the file should be: it exists, yet reading it fails.
    std::filesystem::create_directories(SaveFile());
    // The capture must exist before the manager does, because the first error is logged during its
    // creation.
    engine::Log::Capture log;
    game::GameManager& gm = MakeGameManager();
    EXPECT_TRUE(log.ContainsError("playing without saving this run"));
    EXPECT_EQ(gm.Progress, game::PlayerProgress{});
    scene.Step(kFrame);
    scene.Step(kFrame);
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);

    // Pausing asks for a save. It is refused with an error for the whole run, and the folder
    // standing in the file's place is left as it was.
    scene.SetPaused(true);
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
    EXPECT_TRUE(log.ContainsError("Progress not saved: the progress file could not be read at start"));
}

}  // namespace
