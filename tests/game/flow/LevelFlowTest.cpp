// A whole game without a board: a stand-in ends the rounds; the real screen templates are
// pressed through the UI event system.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/flow/QuitClock.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/StartPanel.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using flowtest::kFrame;
using flowtest::StateChange;
using game::GameState;
using game::GUIScreenType;

// Stands in for the board: it counts resets, writes itself into the record when the game
// saves, and ends rounds.
class StandInBoard : public engine::Component {
public:
    // Goes up once for each round that begins, so the tests use it to see that a new grid was
    // asked for.
    int resets = 0;
    int runningScore = 0;

    void OnGridReset() { ++resets; }
    // This changes the game manager's record in memory and writes no file itself. The one tile
    // with value 7 is a marker that the pause test looks for in the saved file.
    void OnGameSave() {
        game::PlayerProgress& p = game::GameManager::instance().Progress;
        p.currentScore = runningScore;
        p.tiles = {game::TileData({1.0f, 0.0f, 2.0f}, false, 7, {1, 2})};
    }
    // The result is reported first and the tiles are dropped after it. For a lost round
    // OnLevelDone returns while the game is still in play, so the tiles are already gone while the
    // loss note shows.
    void EndRound(bool win) {
        game::GameManager::instance().OnLevelDone(win);
        game::GameManager::instance().Progress.tiles.clear();
    }

protected:
    void OnEnable() override {
        game::Messenger<>::AddListener(game::Message::OnGridReset, game::Bind(this, &StandInBoard::OnGridReset));
        game::Messenger<>::AddListener(game::Message::OnGameSave, game::Bind(this, &StandInBoard::OnGameSave));
    }
    // Listeners are matched by object and method, so each pair removed here must be one that
    // OnEnable added. The messenger is static and outlives the board; a listener left behind would
    // call into a destroyed object.
    void OnDisable() override {
        game::Messenger<>::RemoveListener(game::Message::OnGridReset, game::Bind(this, &StandInBoard::OnGridReset));
        game::Messenger<>::RemoveListener(game::Message::OnGameSave, game::Bind(this, &StandInBoard::OnGameSave));
    }
};

class LevelFlow : public ::testing::Test {
protected:
    // The screen templates are registered before the GUIManager exists, and the GameManager comes
    // last, when the recorder, board and screens are already in the scene.
    void SetUp() override {
        game::RegisterScreenTemplates();
        ui = &scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
        recorder = &scene.CreateObject("recorder").AddComponent<flowtest::Recorder>();
        board = &scene.CreateObject("board").AddComponent<StandInBoard>();
        scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
        screens = &scene.CreateObject("GUIManager").AddComponent<game::GUIManager>();
        gm = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    }

    void Run(double seconds) {
        // The small tolerance absorbs rounding in the summed time: Run(2 * kFrame) makes exactly
        // two steps, not a third. A time that is no whole number of frames is rounded up.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) scene.Step(kFrame);
    }
    game::GUIScreen* Listed(GUIScreenType type) { return screens->GetGUIScreen(type, false); }
    // Gives the types in the order of the manager's own list and passes over empty entries.
    std::vector<GUIScreenType> ListedTypes() const {
        std::vector<GUIScreenType> types;
        for (const auto& s : screens->AllOpenedUIScreens)
            if (s) types.push_back(s->GUIScreenType);
        return types;
    }
    // Counts screen objects in the scene, not entries in the manager's list. A closing screen
    // leaves the list at once but may stay alive for a while, and this tells the two apart.
    int LiveScreens(GUIScreenType type) const {
        int n = 0;
        for (auto* s : scene.FindObjectsOfType<game::GUIScreen>())
            if (s->GUIScreenType == type && !s->gameObject().destroyed()) ++n;
        return n;
    }
    void Press(engine::Button& button) {
        // The press goes to the middle of the button's rectangle on screen and the event system
        // decides what lies there, so a screen covering the button makes the check fail.
        const engine::Vec2 at = button.gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
        ASSERT_EQ(ui->Press(at), &button);
    }
    // The screen must be open, since the lookup is dereferenced without a check.
    engine::Button& NextButtonOf(GUIScreenType type) {
        return *Listed(type)->gameObject().GetComponentInChildren<game::GameOverPanel>()->nextBtn;
    }
    std::vector<std::string> AnalyticsLines() const {
        std::ifstream in(engine::PublisherAnalytics::instance().logPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Take the size of PostChanges() before an action and pass it here to get just the changes
    // that action caused. In each change the new state stands before the old one.
    std::vector<StateChange> PostChangesSince(std::size_t from) const {
        const auto all = recorder->PostChanges();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }

    // The order of members matters: folder refers into env, and env, being declared before the
    // scene, is destroyed after it. The pointers below belong to the scene.
    flowtest::GameEnvironment env{"levels"};
    const std::filesystem::path& folder = env.folder;
    engine::Scene scene;
    engine::UIEventSystem* ui = nullptr;
    flowtest::Recorder* recorder = nullptr;
    StandInBoard* board = nullptr;
    game::GUIManager* screens = nullptr;
    game::GameManager* gm = nullptr;
};

TEST_F(LevelFlow, TapToStartThenAWonAndALostRoundEachFollowedByTheNextRound) {
    Run(2 * kFrame);
    ASSERT_EQ(gm->GameState(), GameState::Gameplay);
    ASSERT_EQ(ListedTypes(), std::vector<GUIScreenType>{GUIScreenType::Tutorial});
    EXPECT_EQ(board->resets, 1);

    // The player presses start: play begins and the HUD replaces the tutorial.
    Press(*Listed(GUIScreenType::Tutorial)->gameObject().GetComponentInChildren<game::StartPanel>()->tapToStartButton);
    // No frame runs between the press and these checks, so the start and the swap of screens must
    // happen within the press itself.
    EXPECT_TRUE(gm->isGameplayStarted);
    EXPECT_EQ(ListedTypes(), std::vector<GUIScreenType>{GUIScreenType::Gameplay});
    // The tutorial is off the list already; half a second gives its object time to go as well.
    Run(0.5);
    EXPECT_EQ(LiveScreens(GUIScreenType::Tutorial), 0);

    // A won round at level 4.
    gm->Progress.Level = 4;
    std::size_t seen = recorder->PostChanges().size();
    board->EndRound(true);
    // A win passes through PostGameplay to GameOverWin inside the one call to EndRound, without a
    // frame between them.
    EXPECT_EQ(PostChangesSince(seen), (std::vector<StateChange>{{false, GameState::PostGameplay, GameState::Gameplay},
                                                                {false, GameState::GameOverWin, GameState::PostGameplay}}));
    EXPECT_EQ(ListedTypes(), std::vector<GUIScreenType>{GUIScreenType::GameoverWin});
    EXPECT_EQ(engine::Haptics::instance().pulses(), std::vector<engine::HapticPulse>{engine::HapticPulse::Success});
    Run(kFrame);
    auto* result = Listed(GUIScreenType::GameoverWin)->gameObject().GetComponentInChildren<game::GameOverPanel>();
    EXPECT_EQ(result->scoreTMP->text, "6");

    // Next: the result screen closes, a new round starts and one frame later the HUD is back.
    Run(0.5);
    seen = recorder->PostChanges().size();
    Press(NextButtonOf(GUIScreenType::GameoverWin));
    EXPECT_TRUE(ListedTypes().empty());
    // The first reset came with the start of the game, the second with this press.
    EXPECT_EQ(board->resets, 2);
    EXPECT_EQ(gm->GameState(), GameState::PreGameplay);
    Run(kFrame);
    EXPECT_EQ(PostChangesSince(seen), (std::vector<StateChange>{{false, GameState::PreGameplay, GameState::GameOverWin},
                                                                {false, GameState::Gameplay, GameState::PreGameplay}}));
    EXPECT_EQ(ListedTypes(), std::vector<GUIScreenType>{GUIScreenType::Gameplay});
    // The count is 1 during the first round, as the pause test shows, and rises by one with each
    // following round.
    EXPECT_EQ(gm->Progress.globalLevelDoneCount, 2);

    // A lost round at level 2: the loss screen is made once, during the change to GameOverLose.
    Run(0.5);
    gm->Progress.Level = 2;
    seen = recorder->PostChanges().size();
    board->EndRound(false);
    // The lost board shows its note first, still in play.
    EXPECT_TRUE(gm->lossNoteShown());
    EXPECT_EQ(PostChangesSince(seen), std::vector<StateChange>{});
    // The extra frame carries the clock past the end of the note; only then do the two state
    // changes come.
    Run(game::GameManager::kLossNoteSeconds + kFrame);
    EXPECT_FALSE(gm->lossNoteShown());
    EXPECT_EQ(PostChangesSince(seen),
              (std::vector<StateChange>{{false, GameState::PostGameplay, GameState::Gameplay},
                                        {false, GameState::GameOverLose, GameState::PostGameplay}}));
    EXPECT_EQ(ListedTypes(), std::vector<GUIScreenType>{GUIScreenType::GameoverLose});
    EXPECT_EQ(LiveScreens(GUIScreenType::GameoverLose), 1);
    // Still the single pulse of the won round: a loss adds none.
    EXPECT_EQ(engine::Haptics::instance().pulses().size(), 1u);

    Run(0.5);
    seen = recorder->PostChanges().size();
    Press(NextButtonOf(GUIScreenType::GameoverLose));
    Run(kFrame);
    EXPECT_EQ(PostChangesSince(seen), (std::vector<StateChange>{{false, GameState::PreGameplay, GameState::GameOverLose},
                                                                {false, GameState::Gameplay, GameState::PreGameplay}}));
    // A lost round counts just as a won one does.
    EXPECT_EQ(gm->Progress.globalLevelDoneCount, 3);
    EXPECT_EQ(board->resets, 3);

    // Two finished rounds lie between three starts, and the last round is still open. The
    // finishing reports carry the outcome and the level set above, 4 for the win and 2 for the
    // loss.
    const std::vector<std::string> expected = {
        engine::AnalyticsReport{"game_started", std::nullopt, false, 0.0f}.ToJsonLine(),
        engine::AnalyticsReport{"game_finished", std::nullopt, true, 4.0f}.ToJsonLine(),
        engine::AnalyticsReport{"game_started", std::nullopt, false, 0.0f}.ToJsonLine(),
        engine::AnalyticsReport{"game_finished", std::nullopt, false, 2.0f}.ToJsonLine(),
        engine::AnalyticsReport{"game_started", std::nullopt, false, 0.0f}.ToJsonLine(),
    };
    EXPECT_EQ(AnalyticsLines(), expected);
}

TEST_F(LevelFlow, PauseSavesTheBoardOfThatMomentResumeWritesNothingQuitSavesAgain) {
    Run(2 * kFrame);
    board->runningScore = 321;
    // Drops what was recorded while the game started, so the lists compared below hold only what
    // pausing, resuming and quitting cause.
    recorder->events.clear();
    const double stamp = game::MinutesSinceYearOne(2026, 2, 28, 23, 59, 59.5);
    // A fixed clock makes the saved quit time predictable. The half second in the stamp shows that
    // fractions of a minute survive the file.
    gm->localClock = [stamp] { return stamp; };

    // No step follows, so the save must be complete when SetPaused returns. The score of 321 can
    // reach the file only through the board's OnGameSave.
    scene.SetPaused(true);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"OnGameSave"});
    const auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>((folder / "kelopp").string());
    EXPECT_EQ(saved.currentScore, 321);
    ASSERT_EQ(saved.tiles.size(), 1u);
    EXPECT_EQ(saved.tiles[0].blockValue, 7);
    EXPECT_EQ(saved.globalLevelDoneCount, 1);
    EXPECT_DOUBLE_EQ(saved.appQuitTime, stamp);

    // With the file gone, anything written on resuming would show up as a new file. It also means
    // that the record read after quitting was written by the quit.
    std::filesystem::remove(folder / "kelopp");
    scene.SetPaused(false);
    EXPECT_FALSE(std::filesystem::exists(folder / "kelopp"));
    EXPECT_EQ(gm->GameState(), GameState::Gameplay);

    board->runningScore = 500;
    scene.Quit();
    const auto quit = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>((folder / "kelopp").string());
    EXPECT_EQ(quit.currentScore, 500);
    // Exactly one save for the pause and one for the quit; resuming sends none.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnGameSave", "OnGameSave"}));
}

}  // namespace
