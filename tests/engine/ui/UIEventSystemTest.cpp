// Presses go to the topmost element under the pointer, in canvas order then hierarchy order,
// and canvas groups decide what catches them; the keyboard's focus visits what a finger could
// press, in reading order, and Escape presses the topmost cancel button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Scene;
using engine::UIAction;
using engine::UIEventSystem;
using engine::Vec2;

// A 1000 x 2000 display; every button is a 200 x 200 square centred on the display unless
// placed otherwise, and writes its name into clicks when clicked.
struct Dispatch : ::testing::Test {
    // Declared before scene and so destroyed after it; the listeners held by the scene's buttons
    // write here through the fixture.
    std::vector<std::string> clicks;
    Scene scene;
    UIEventSystem* es = nullptr;
    const Vec2 centre{500, 1000};

    void SetUp() override {
        scene.display().SetSize(1000, 2000);
        // The component is only added here, not started. Tests that call Press directly need no
        // frame, while those that go through the input step the scene.
        es = &scene.CreateObject("event system").AddComponent<UIEventSystem>();
    }

    GameObject& MakeCanvas(int order) {
        GameObject& o = scene.CreateObject("canvas");
        o.AddComponent<Canvas>().sortingOrder = order;
        return o;
    }

    // The position is an offset from the display's centre with y upwards, so {0, 400} is centred
    // on pixel (500, 1400).
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 position = {0, 0}) {
        GameObject& o = scene.CreateObject(name, &parent.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.sizeDelta = {200, 200};
        rt.anchoredPosition = position;
        auto& b = o.AddComponent<Button>();
        // The name is captured by value because the parameter may refer to a temporary string that
        // is gone before the first click.
        b.onClick.AddListener(UIAction([this, name] { clicks.push_back(name); }));
        return b;
    }

    std::vector<std::string> Clicks(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }
};

TEST_F(Dispatch, HigherSortOrderDrawsOnTopWhateverTheOrderOfMaking) {
    // The high canvas is made first, so a rule of "last made wins" would click "low" instead.
    MakeButton(MakeCanvas(10), "high");
    MakeButton(MakeCanvas(0), "low");
    EXPECT_NE(es->Press(centre), nullptr);
    EXPECT_EQ(clicks, Clicks({"high"}));
}

TEST_F(Dispatch, WithinOneOrderLaterCanvasesAndLaterSiblingsAreOnTop) {
    GameObject& first = MakeCanvas(0);
    MakeButton(first, "first canvas");
    GameObject& second = MakeCanvas(0);
    Button& older = MakeButton(second, "older sibling");
    MakeButton(second, "younger sibling");
    es->Press(centre);
    // The canvas has two children, so index 1 is the last place, and the last sibling is on top.
    // The second press therefore reaches the older button.
    older.gameObject().transform().SetSiblingIndex(1);
    es->Press(centre);
    EXPECT_EQ(clicks, Clicks({"younger sibling", "older sibling"}));
}

TEST_F(Dispatch, PressOutsideEveryButtonClicksNothing) {
    MakeButton(MakeCanvas(0), "b");
    EXPECT_EQ(es->Press({10, 10}), nullptr);
    EXPECT_TRUE(clicks.empty());
    // The pointer is only moved, not pressed: being over the UI depends on its position alone.
    scene.input().SetPointer(false, {10, 10});
    EXPECT_FALSE(es->IsPointerOverUI());
    scene.input().SetPointer(false, centre);
    EXPECT_TRUE(es->IsPointerOverUI());
}

TEST_F(Dispatch, GroupThatDoesNotBlockRaycastsLetsPressesThrough) {
    MakeButton(MakeCanvas(0), "below");
    GameObject& top = MakeCanvas(1);
    MakeButton(top, "above");
    // Unlike a group that is not interactable, this one takes its subtree out of the hit test, so
    // the press goes on to the canvas below.
    top.AddComponent<CanvasGroup>().blocksRaycasts = false;
    es->Press(centre);
    EXPECT_EQ(clicks, Clicks({"below"}));
}

TEST_F(Dispatch, NonInteractableGroupOrButtonOnTopCatchesThePressAndClicksNothing) {
    MakeButton(MakeCanvas(0), "below");
    GameObject& top = MakeCanvas(1);
    Button& above = MakeButton(top, "above");
    auto& group = top.AddComponent<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(above.IsInteractable());
    EXPECT_EQ(es->Press(centre), nullptr);
    // The group is switched back on so that the second press tests the button's own switch alone.
    group.interactable = true;
    above.interactable = false;
    EXPECT_EQ(es->Press(centre), nullptr);
    EXPECT_TRUE(clicks.empty()) << "a screen drawn on top shields what lies below it";
}

TEST_F(Dispatch, ImagesCatchPressesUnlessTheyAreNoRaycastTarget) {
    MakeButton(MakeCanvas(0), "below");
    GameObject& cover = scene.CreateObject("cover", &MakeCanvas(1).transform());
    auto& rt = cover.AddComponent<RectTransform>();
    // Anchors at opposite corners with no size delta make the cover fill the whole canvas, so it
    // lies over the button below.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    auto& image = cover.AddComponent<Image>();
    es->Press(centre);
    EXPECT_TRUE(clicks.empty());
    image.raycastTarget = false;
    es->Press(centre);
    EXPECT_EQ(clicks, Clicks({"below"}));
}

TEST_F(Dispatch, PressOnAButtonsLabelClicksTheButton) {
    Button& b = MakeButton(MakeCanvas(0), "b");
    GameObject& label = scene.CreateObject("label", &b.gameObject().transform());
    label.AddComponent<RectTransform>();
    // The label is a child of the button and so drawn over it. Making it a raycast target lets it
    // take the hit, which must then be passed up to the button.
    label.AddComponent<engine::TextLabel>().raycastTarget = true;
    EXPECT_EQ(es->Press(centre), &b);
    EXPECT_EQ(clicks, Clicks({"b"}));
}

TEST_F(Dispatch, InactiveOrDisabledButtonsAreNotHit) {
    GameObject& canvas = MakeCanvas(0);
    MakeButton(canvas, "below");
    Button& above = MakeButton(canvas, "above");
    above.gameObject().SetActive(false);
    es->Press(centre);
    // Reactivating the object first leaves the disabled component as the only reason for the
    // second press to miss.
    above.gameObject().SetActive(true);
    above.SetEnabled(false);
    es->Press(centre);
    EXPECT_EQ(clicks, Clicks({"below", "below"}));
}

TEST_F(Dispatch, DisabledEventSystemClicksNothing) {
    MakeButton(MakeCanvas(0), "b");
    es->SetEnabled(false);
    EXPECT_EQ(es->Press(centre), nullptr);
    // Checks the other way in as well: a pointer press read during a frame, next to the direct
    // call above.
    scene.input().SetPointer(true, centre);
    scene.Step(0.016);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Dispatch, PointerPressClicksOnceAndShowsPressedUntilReleased) {
    Button& b = MakeButton(MakeCanvas(0), "b");
    scene.Step(0.016);  // the event system starts
    scene.input().SetPointer(true, centre);
    scene.Step(0.016);
    EXPECT_EQ(clicks, Clicks({"b"}));
    EXPECT_TRUE(b.pressed);
    // Twenty frames are 0.32 s, well past the moment for which a scripted press shows, so it is
    // the held pointer that keeps the button pressed.
    for (int i = 0; i < 20; ++i) scene.Step(0.016);
    EXPECT_EQ(clicks.size(), 1u) << "holding is not pressing again";
    EXPECT_TRUE(b.pressed);
    scene.input().SetPointer(false, centre);
    scene.Step(0.016);
    EXPECT_FALSE(b.pressed);
}

TEST_F(Dispatch, ScriptedPressShowsThePressedLookForAMoment) {
    Button& b = MakeButton(MakeCanvas(0), "b");
    scene.Step(0.016);
    es->Press(centre);
    // No pointer is down here, so the look runs on time alone: it is still there after 0.05 s and
    // gone after 0.11 s in total.
    scene.Step(0.05);
    EXPECT_TRUE(b.pressed) << "a scripted press is still visible in the frame after it";
    scene.Step(0.06);
    EXPECT_FALSE(b.pressed);
}

TEST_F(Dispatch, SecondEventSystemDoesNotClickAgain) {
    MakeButton(MakeCanvas(0), "b");
    // Both systems see the same pointer press in the same frame, and the button must still be
    // clicked once.
    scene.CreateObject("second").AddComponent<UIEventSystem>();
    scene.Step(0.016);
    scene.input().SetPointer(true, centre);
    scene.Step(0.016);
    EXPECT_EQ(clicks, Clicks({"b"}));
}

TEST_F(Dispatch, ButtonDestroyedByItsOwnClickIsReportedAsGone) {
    Button& b = MakeButton(MakeCanvas(0), "b");
    // This listener is added after the one that records the name, and the recorded click shows
    // that one ran as well. From here on b refers to a destroyed button and must not be used.
    b.onClick.AddListener(UIAction([&] { scene.DestroyImmediate(b.gameObject()); }));
    EXPECT_EQ(es->Press(centre), nullptr);
    EXPECT_EQ(clicks, Clicks({"b"}));
    // Runs past the time a scripted press stays visible, so that ending the pressed look of a
    // destroyed button would show up.
    scene.Step(0.2);
}

// Keys are pressed before a frame, as a front end does, and read by that frame.
struct Keyboard : Dispatch {
    // Sends one key and runs the frame that reads it. Tests call this only after a first step has
    // started the event system.
    void Press(engine::Key key) {
        scene.input().PressKey(key);
        scene.Step(0.016);
    }
    std::string Focused() const {
        const Button* b = es->focused();
        return b ? b->gameObject().name() : std::string("none");
    }
};

TEST_F(Keyboard, TabVisitsTheReachableButtonsInReadingOrderRoundAndBackAndEnterOrSpaceClicks) {
    GameObject& canvas = MakeCanvas(0);
    // Made out of order: two on a row at the top, one below them.
    MakeButton(canvas, "below", {0, -400});
    MakeButton(canvas, "top right", {250, 400});
    MakeButton(canvas, "top left", {-250, 400});
    // It lies at the display's centre, between the two rows, so a walk that failed to skip it
    // would show it before "below".
    Button& off = MakeButton(canvas, "switched off", {0, 0});
    off.interactable = false;
    scene.Step(0.016);
    EXPECT_EQ(Focused(), "none");

    std::vector<std::string> visited;
    // Three buttons can be reached, so the fourth Tab shows the walk going round to the first.
    for (int i = 0; i < 4; ++i) {
        Press(engine::Key::Tab);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"top left", "top right", "below", "top left"}));
    // The focus is on the first button, so one step back goes round to the last.
    Press(engine::Key::BackTab);
    EXPECT_EQ(Focused(), "below");
    Press(engine::Key::Enter);
    Press(engine::Key::Space);
    EXPECT_EQ(clicks, Clicks({"below", "below"}));
}

TEST_F(Keyboard, ACoveredButtonIsNotReachedAndLosesTheFocusWhenCovered) {
    Button& under = MakeButton(MakeCanvas(0), "under", {0, 400});
    scene.Step(0.016);
    Press(engine::Key::Tab);
    EXPECT_EQ(Focused(), "under");
    EXPECT_TRUE(under.focused) << "the ring shows while the keyboard is in use";

    // A popup over it: its shade takes presses, so the button under it is out of reach.
    GameObject& popup = MakeCanvas(5);
    // Made before the popup's button, the shade is the lower sibling: it covers "under" but leaves
    // "on the popup" within reach.
    GameObject& shade = scene.CreateObject("shade", &popup.transform());
    auto& rt = shade.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    shade.AddComponent<Image>();
    MakeButton(popup, "on the popup", {0, -400});
    // A frame without any key is enough to drop a focus that has become covered.
    scene.Step(0.016);
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(under.focused);
    Press(engine::Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "Enter clicks nothing covered";
    Press(engine::Key::Tab);
    EXPECT_EQ(Focused(), "on the popup");
}

TEST_F(Keyboard, EscapePressesTheTopmostCancelAndOtherwiseIsLeftForOthers) {
    Button& close = MakeButton(MakeCanvas(0), "close popup", {-250, 400});
    close.cancel = true;
    // On a later canvas of the same order this button ranks above "close popup", yet Escape passes
    // it by because it is no cancel button.
    MakeButton(MakeCanvas(0), "ordinary", {250, 400});
    scene.Step(0.016);
    Press(engine::Key::Escape);
    EXPECT_EQ(clicks, Clicks({"close popup"}));

    // Order 5 puts this above the first cancel button although they do not overlap; the topmost is
    // decided by drawing order, not by position.
    Button& answer = MakeButton(MakeCanvas(5), "cancel question", {0, -400});
    answer.cancel = true;
    Press(engine::Key::Escape);
    EXPECT_EQ(clicks, Clicks({"close popup", "cancel question"})) << "the question over the popup first";

    // With no cancel button left, Escape must click nothing and the count stays at two.
    close.cancel = answer.cancel = false;
    scene.input().PressKey(engine::Key::Escape);
    scene.Step(0.016);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Keyboard, ThePointerHidesTheRingAndWithoutAFocusEnterIsLeftForTheBoard) {
    Button& b = MakeButton(MakeCanvas(0), "button", {0, 400});
    scene.Step(0.016);
    // Nothing has been focused yet, so Enter has no button to click.
    scene.input().PressKey(engine::Key::Enter);
    scene.Step(0.016);
    EXPECT_TRUE(clicks.empty());

    Press(engine::Key::Tab);
    EXPECT_TRUE(b.focused);
    // This corner is away from the button, which spans x 400 to 600 and y 1300 to 1500, so the
    // press clicks nothing and only hides the ring.
    scene.input().SetPointer(true, {10, 10});
    scene.Step(0.016);
    scene.input().SetPointer(false, {10, 10});
    EXPECT_FALSE(b.focused) << "a press puts the keyboard aside";
    EXPECT_EQ(Focused(), "button") << "the focus stays for the next key";

    // Enter works on the focus that was kept, although its ring was hidden, so no new Tab is
    // needed.
    scene.input().PressKey(engine::Key::Enter);
    scene.Step(0.016);
    EXPECT_EQ(clicks, Clicks({"button"}));
}

}  // namespace
