// The demo's HUD: a top panel with a level number and a progress bar, a title, a button.
#include "frontends/desktop/DemoHud.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"

namespace frontends::desktop {

namespace {

// The button swaps the title for a hint and moves the bar on, to show both changing.
class DemoHud : public engine::Component {
public:
    // Neither pointer owns its target. Both stay null until the end of BuildDemoHud, and OnPlay
    // uses them without a check, so they must be set before a click can arrive.
    engine::TextLabel* hint = nullptr;
    engine::Slider* progress = nullptr;

    // From the starting 0.6 the clicks give 0.7, 0.8, 0.9 and 1.0, and the next one returns to
    // 0.1. The limit of 0.95 lies between the last two steps, so rounding in the sums cannot add
    // or drop a step.
    void OnPlay() {
        hint->SetText("Tap a block to wobble it!");
        progress->SetValue(progress->value() >= 0.95f ? 0.1f : progress->value() + 0.1f);
    }
};

// Anchors are fractions of the parent's rectangle. Where the two anchors agree on an axis, size is
// the length itself; where they differ, it is added to the stretched length, so a negative size
// insets. It adds the RectTransform itself, so call it once per object.
engine::RectTransform& UiRect(engine::GameObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                              engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform& rt = object.AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

}  // namespace

// Builds the tree from the canvas down, since each child needs its parent's transform when it is
// created. The controller sits on the canvas object and is joined to the button through onClick,
// and to the hint and the slider through its two pointers.
void BuildDemoHud(engine::Scene& scene) {
    engine::Scene::BuildBatch batch(scene);
    // The HUD: a panel with the level and a progress bar, a hint and a button.
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    DemoHud& controller = canvasObject.AddComponent<DemoHud>();
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::UIEventSystem>();
    // The height is read once and every length below is a fixed number from then on: 960 high
    // gives s = 0.5. Only the anchors refer to the parent's size.
    const float h = float(scene.display().height());
    const float s = h / 1920.0f;

    engine::GameObject& panel = scene.CreateObject("Panel", &canvasObject.transform());
    // Anchored along the whole top edge and 80 * s narrower than the canvas: 1000 wide on a 1080 x
    // 1920 display.
    UiRect(panel, {0, 1}, {1, 1}, {0, -150 * s}, {-80 * s, 170 * s});
    panel.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.18f, 0.6f};

    engine::GameObject& level = scene.CreateObject("Level", &panel.transform());
    UiRect(level, {0, 0.5f}, {0, 0.5f}, {120 * s, 0}, {160 * s, 120 * s});
    engine::TextLabel& levelText = level.AddComponent<engine::TextLabel>();
    levelText.text = "7";
    levelText.fontSize = 100 * s;
    levelText.color = {1.0f, 0.85f, 0.3f, 1.0f};

    engine::GameObject& track = scene.CreateObject("Track", &panel.transform());
    // Stretches with the panel: 1000 - 300 = 700 wide on 1080 x 1920. The shift of 110 * s to the
    // right leaves room for the level number.
    UiRect(track, {0, 0.5f}, {1, 0.5f}, {110 * s, 0}, {-300 * s, 44 * s});
    track.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.35f};
    engine::GameObject& bar = scene.CreateObject("Progress", &panel.transform());
    // The same rectangle as the track, so the bar lies over it; change both together.
    UiRect(bar, {0, 0.5f}, {1, 0.5f}, {110 * s, 0}, {-300 * s, 44 * s});
    bar.AddComponent<engine::Image>().color = {0.55f, 0.83f, 0.38f, 1.0f};
    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    slider.SetValue(0.6f);

    engine::GameObject& hint = scene.CreateObject("Hint", &canvasObject.transform());
    UiRect(hint, {0, 0}, {1, 0}, {0, 270 * s}, {0, 120 * s});
    engine::TextLabel& hintText = hint.AddComponent<engine::TextLabel>();
    hintText.text = "Wobbly Ten";
    hintText.fontSize = 80 * s;

    engine::GameObject& button = scene.CreateObject("Play button", &canvasObject.transform());
    UiRect(button, {0.5f, 0}, {0.5f, 0}, {0, 130 * s}, {520 * s, 130 * s});
    button.AddComponent<engine::Image>().color = {0.98f, 0.62f, 0.29f, 1.0f};
    engine::Button& play = button.AddComponent<engine::Button>();
    // The listener refers to the controller, which lives on the canvas object above the button.
    play.onClick.AddListener(controller, &DemoHud::OnPlay);
    engine::GameObject& label = scene.CreateObject("Label", &button.transform());
    // Anchors at opposite corners with no extra size make the label fill the button.
    UiRect(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::TextLabel& playText = label.AddComponent<engine::TextLabel>();
    playText.text = "PLAY";
    playText.fontSize = 64 * s;

    // Set last, because the label and the slider exist only now.
    controller.hint = &hintText;
    controller.progress = &slider;
}

}  // namespace frontends::desktop
