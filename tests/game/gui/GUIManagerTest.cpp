// Screen requests and removals, fades, the input-lock broadcasts and delayed closing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/GUIConfiguration.h"
#include "game/flow/GameState.h"
#include "game/gui/ScreenFixture.h"

namespace {

using game::GUIScreen;
using game::GUIScreenType;
using screentest::ScreenTest;

using GUIManagerTest = ScreenTest;

// The second argument says whether a missing screen may be made. With a copy already listed both
// values return that copy, even halfway through its fade.
TEST_F(GUIManagerTest, ASecondRequestReturnsTheListedScreenAlsoWhileItFadesIn) {
    AddScreen(GUIScreenType::Gameplay);
    GUIScreen* first = screens->GetGUIScreen(GUIScreenType::Gameplay, true);
    ASSERT_NE(first, nullptr);
    Run(0.1);
    // These two guards prove that the fade is still running; without them the test could pass on a
    // screen that had already finished opening.
    ASSERT_GT(first->view()->alpha(), 0.0f);
    ASSERT_LT(first->view()->alpha(), 1.0f);
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Gameplay, true), first);
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Gameplay, false), first);
    EXPECT_EQ(Live(GUIScreenType::Gameplay), 1u);
    EXPECT_EQ(screens->AllOpenedUIScreens.size(), 1u);
}

// Removal unlists a screen at once, but its object lives on until the fade-out ends. A request in
// between therefore finds nothing and makes a new copy, and for a while two are alive.
TEST_F(GUIManagerTest, RemovingThenRequestingDuringTheFadeOutMakesASecondCopy) {
    AddScreen(GUIScreenType::Tutorial);
    GUIScreen* old = screens->GetGUIScreen(GUIScreenType::Tutorial, true);
    Run(0.5);
    screens->RemoveGUIScreen(GUIScreenType::Tutorial);
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Tutorial, false), nullptr);
    EXPECT_EQ(old->view()->alpha(), 1.0f);  // the list forgets it before it fades

    GUIScreen* fresh = screens->GetGUIScreen(GUIScreenType::Tutorial, true);
    ASSERT_NE(fresh, nullptr);
    // The old pointer may still be compared here, but must not be followed once the fade-out has
    // ended, because its object is gone by then.
    EXPECT_NE(fresh, old);
    Run(0.1);
    EXPECT_EQ(Live(GUIScreenType::Tutorial), 2u);
    // At 0.4 s after the removal the old copy has faded out and gone, while the new one stays
    // listed.
    Run(0.3);
    EXPECT_EQ(Live(GUIScreenType::Tutorial), 1u);
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Tutorial, false), fresh);
}

TEST_F(GUIManagerTest, RemovingClosesTheScreenWhileItIsStillListed) {
    GUIScreen* listedWhileClosing = nullptr;
    AddScreen(GUIScreenType::GameoverWin, [this, &listedWhileClosing](GUIScreen& s) {
        s.PreCloseEvent.AddListener(engine::UIAction([this, &listedWhileClosing] {
            // Asking with false keeps the listener from making a screen, so a non-null answer can
            // only be the one being closed.
            listedWhileClosing = screens->GetGUIScreen(GUIScreenType::GameoverWin, false);
        }));
    });
    GUIScreen* win = screens->GetGUIScreen(GUIScreenType::GameoverWin, true);
    Run(0.5);
    screens->RemoveGUIScreen(GUIScreenType::GameoverWin);
    // The close hook runs inside the removal call, before the list drops its entry. Code that
    // listens to the hook can therefore still look the screen up by type.
    EXPECT_EQ(listedWhileClosing, win);
    EXPECT_TRUE(screens->AllOpenedUIScreens.empty()) << "and it is unlisted right after";
}

TEST_F(GUIManagerTest, RemovingATypeThatIsNotListedChangesNothing) {
    AddScreen(GUIScreenType::Gameplay);
    GUIScreen* hud = screens->GetGUIScreen(GUIScreenType::Gameplay, true);
    screens->RemoveGUIScreen(GUIScreenType::GameoverWin);
    Run(0.5);
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Gameplay, false), hud);
    // Input still on after half a second shows that the removal of another type did not start
    // closing this screen.
    EXPECT_TRUE(hud->view()->interactable);
}

TEST_F(GUIManagerTest, AMissingTemplateLogsTheTypeByNameAndMakesNothing) {
    AddScreen(GUIScreenType::Gameplay);
    engine::Log::Capture log;
    // Counted before the request, so that even an empty object left behind by the failed lookup
    // would show.
    const std::size_t objects = scene.objectCount();
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::CoinsCollection, true), nullptr);
    EXPECT_TRUE(log.ContainsError("No GUIScreen prefab with _panelType: CoinsCollection"));
    EXPECT_TRUE(screens->AllOpenedUIScreens.empty());
    EXPECT_EQ(scene.objectCount(), objects);
    // Not allowed to make one: no lookup of the template, no error.
    log.Clear();
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Reshuffle, false), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GUIManagerTest, ATemplateWithoutAScreenComponentIsRefusedAndLeavesNoCopy) {
    game::ScreenTemplateRegistry::Register("plain", engine::MakeTemplate("plain", [](engine::GameObject&) {}));
    auto assets = std::make_shared<game::AssetsConfiguration>();
    // The entry points the Reshuffle type at the plain template, so the lookup succeeds and the
    // refusal comes from the missing component, not from a missing template.
    assets->AllGUIScreens = {{"plain", static_cast<std::int32_t>(GUIScreenType::Reshuffle)}};
    game::AssetsConfiguration::SetInstance(assets);
    engine::Log::Capture log;
    const std::size_t objects = scene.objectCount();
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Reshuffle, true), nullptr);
    EXPECT_TRUE(log.ContainsError("has no GUIScreen"));
    // The same count as before means that a copy made in order to look for the component is
    // removed again.
    EXPECT_EQ(scene.objectCount(), objects);
}

TEST_F(GUIManagerTest, FadeInTakesInputAtOnceAndCallsItsHooksInOrder) {
    std::vector<std::string> calls;
    AddScreen(GUIScreenType::GameoverWin, [&calls](GUIScreen& s) {
        s.PreOpenEvent.AddListener(engine::UIAction([&calls] { calls.push_back("PreOpen"); }));
        s.PostOpenEvent.AddListener(engine::UIAction([&calls] { calls.push_back("PostOpen"); }));
        s.PreCloseEvent.AddListener(engine::UIAction([&calls] { calls.push_back("PreClose"); }));
        s.PostCloseEvent.AddListener(engine::UIAction([&calls] { calls.push_back("PostClose"); }));
    });
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::GameoverWin, true);
    engine::CanvasGroup* group = screen->view();
    ASSERT_NE(group, nullptr);
    EXPECT_NE(screen->canvasOf(), nullptr);
    // No frame has run yet: the opening hook fires inside the request itself, and input is already
    // on while the screen is still fully transparent.
    EXPECT_EQ(calls, std::vector<std::string>{"PreOpen"});
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);

    // The fade-in lasts longer than 0.25 s and is over by 0.35 s, and the second hook waits for
    // its end.
    Run(0.25);
    EXPECT_EQ(calls.size(), 1u);
    Run(0.1);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"PreOpen", "PostOpen"}));

    screens->RemoveGUIScreen(GUIScreenType::GameoverWin);
    // Closing mirrors opening: input goes off inside the removal call, before the fade has moved,
    // so a screen on its way out takes no more presses.
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    Run(0.15);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    // The group belongs to the screen and goes with it during this run, so afterwards only the
    // recorded calls and the live count are read.
    Run(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"PreOpen", "PostOpen", "PreClose", "PostClose"}));
    EXPECT_EQ(Live(GUIScreenType::GameoverWin), 0u);
}

TEST_F(GUIManagerTest, AScreenThatIsNotInteractableLetsInputThroughForItsWholeLife) {
    AddScreen(GUIScreenType::Reshuffle, [](GUIScreen& s) { s.ScreenIsInteractable = false; });
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Reshuffle, true);
    engine::CanvasGroup* group = screen->view();
    // The checks fall at 0, 0.2 and 0.4 s, so they cover the start, the middle and the end of the
    // fade-in; a fade that turned input on at any of these points would be caught.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);
        Run(0.2);
    }
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(GUIManagerTest, TheInputLockIsBroadcastFromOpeningUntilTheScreenIsGone) {
    AddScreen(GUIScreenType::GameoverLose, [](GUIScreen& s) { s.LockInputWhileOpen = true; });
    AddScreen(GUIScreenType::Gameplay);

    screens->GetGUIScreen(GUIScreenType::GameoverLose, true);
    // The lock goes out during the request, before any frame runs.
    EXPECT_EQ(locks->locks, std::vector<bool>{true});
    Run(0.5);
    screens->RemoveGUIScreen(GUIScreenType::GameoverLose);
    // At 0.25 s into the fade-out the screen is still alive, so the release must not have been
    // sent; 0.1 s later it is gone and the single false follows. Releasing at the start of the
    // close would give input back under a visible screen.
    Run(0.25);
    EXPECT_EQ(locks->locks, std::vector<bool>{true});
    EXPECT_EQ(Live(GUIScreenType::GameoverLose), 1u);
    Run(0.1);
    EXPECT_EQ(locks->locks, (std::vector<bool>{true, false}));

    // A screen without the switch says nothing.
    screens->GetGUIScreen(GUIScreenType::Gameplay, true);
    Run(0.5);
    screens->RemoveGUIScreen(GUIScreenType::Gameplay);
    Run(0.5);
    EXPECT_EQ(locks->locks.size(), 2u);
}

TEST_F(GUIManagerTest, ClosePopupWithoutADelayClosesAtOnce) {
    // Zero and a negative delay take the same path: the close begins inside the call, with no
    // frame in between.
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        // The second pass adds the same type again, so the first pass's entry is cleared
        // beforehand.
        entries.clear();
        AddScreen(GUIScreenType::Tutorial);
        GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Tutorial, true);
        Run(0.5);
        screen->ClosePopup(delay);
        EXPECT_FALSE(screen->view()->interactable);
        Run(0.4);
        EXPECT_EQ(Live(GUIScreenType::Tutorial), 0u);
        EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Tutorial, false), nullptr);
    }
}

TEST_F(GUIManagerTest, ADelayedCloseWaitsInRealTimeEvenWithTimeStopped) {
    bool closing = false;
    AddScreen(GUIScreenType::Tutorial, [&closing](GUIScreen& s) {
        s.PreCloseEvent.AddListener(engine::UIAction([&closing] { closing = true; }));
    });
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Tutorial, true);
    Run(0.5);
    // With game time frozen a timer that counted it would never fire. The checks at 0.45 s and
    // 0.55 s bracket the 0.5 s delay in real time.
    scene.time().SetTimeScale(0.0f);
    screen->ClosePopup(0.5f);
    Run(0.45);
    EXPECT_FALSE(closing);
    // Until the delay is over the screen stays fully usable; input goes off only when the close
    // itself begins.
    EXPECT_TRUE(screen->view()->interactable);
    Run(0.1);
    EXPECT_TRUE(closing);
    EXPECT_FALSE(screen->view()->interactable);
}

TEST_F(GUIManagerTest, AScreenThatClosedItselfIsSkippedAndATypeRequestMakesANewOne) {
    AddScreen(GUIScreenType::Gameplay);
    GUIScreen* first = screens->GetGUIScreen(GUIScreenType::Gameplay, true);
    Run(0.5);
    // The screen closes itself here rather than through a removal by type, so the manager has to
    // cope with an entry whose screen has died.
    first->ClosePopup();
    Run(0.5);
    ASSERT_EQ(Live(GUIScreenType::Gameplay), 0u);
    GUIScreen* second = screens->GetGUIScreen(GUIScreenType::Gameplay, true);
    ASSERT_NE(second, nullptr);
    // One entry, not two: the dead screen's place does not linger beside the new one.
    EXPECT_EQ(screens->AllOpenedUIScreens.size(), 1u);
    screens->RemoveGUIScreen(GUIScreenType::Gameplay);
    EXPECT_TRUE(screens->AllOpenedUIScreens.empty());
}

TEST_F(GUIManagerTest, TheLossStateOpensTheLossScreenBeforeTheStateIsStored) {
    AddScreen(GUIScreenType::GameoverLose);
    AddScreen(GUIScreenType::GameoverWin);
    using States = game::Messenger<game::GameState, game::GameState>;
    // The first value is the state being entered, the second the one being left. Entering the win
    // state opens nothing through this message, although a win template is available.
    States::Broadcast(game::Message::PreGameStateChange, game::GameState::GameOverWin, game::GameState::PostGameplay);
    EXPECT_TRUE(screens->AllOpenedUIScreens.empty());
    States::Broadcast(game::Message::PreGameStateChange, game::GameState::GameOverLose, game::GameState::PostGameplay);
    // Asked with false, the lookup cannot make the screen, so it must have been opened by the
    // broadcast. The later request with true then finds the same one and adds no second copy.
    GUIScreen* lose = screens->GetGUIScreen(GUIScreenType::GameoverLose, false);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::GameoverLose, true), lose);
    EXPECT_EQ(Live(GUIScreenType::GameoverLose), 1u);
}

TEST_F(GUIManagerTest, ATemplateWithoutACanvasStillOpensAndCloses) {
    AddScreen(GUIScreenType::CoinsCollection, {}, /*withCanvas=*/false);
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::CoinsCollection, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->canvasOf(), nullptr);
    Run(0.5);
    // The fade works on the canvas group, which the screen has even without a canvas, so opening
    // and closing run their full course.
    EXPECT_EQ(screen->view()->alpha(), 1.0f);
    screens->RemoveGUIScreen(GUIScreenType::CoinsCollection);
    Run(0.5);
    EXPECT_EQ(Live(GUIScreenType::CoinsCollection), 0u);
}

TEST_F(GUIManagerTest, VisibilityFollowsTheConfigurationWithoutTouchingInput) {
    AddScreen(GUIScreenType::Gameplay);
    AddScreen(GUIScreenType::Tutorial);
    GUIScreen* hud = screens->GetGUIScreen(GUIScreenType::Gameplay, true);
    GUIScreen* tutorial = screens->GetGUIScreen(GUIScreenType::Tutorial, true);
    // Both fade-ins finish first, so the zero alpha below comes from the configuration and not
    // from a fade still under way.
    Run(0.5);

    auto hidden = std::make_shared<game::GUIConfiguration>();
    hidden->GuiVisible = false;
    game::GUIConfiguration::SetInstance(hidden);
    // Replacing the configuration is followed by this call, which makes the manager apply the new
    // setting to the open screens.
    screens->OnGUIChangeVisibility();
    for (GUIScreen* s : {hud, tutorial}) {
        EXPECT_EQ(s->view()->alpha(), 0.0f);
        // Hiding changes only the alpha: a hidden screen still has its input switched on.
        EXPECT_TRUE(s->view()->interactable);
    }
    game::GUIConfiguration::SetInstance(std::make_shared<game::GUIConfiguration>());
    screens->OnGUIChangeVisibility();
    EXPECT_EQ(hud->view()->alpha(), 1.0f);
}

}  // namespace
