// Building the screen templates: object trees, references between their components, layout.
#include "game/scene/ScreenTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEvent.h"
#include "game/audio/SoundBindings.h"
#include "game/config/ScreenTemplateRegistry.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GUIScreen.h"
#include "game/gui/GUIScreenType.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/GameplayPanel.h"
#include "game/gui/Kelo_SafeAreaPanel.h"
#include "game/gui/StartPanel.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

const Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
const Color kShade{0.05f, 0.05f, 0.12f, 0.72f};
const Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};
const Color kButton{0.22f, 0.62f, 0.95f, 1.0f};
const Color kBarBack{0.0f, 0.0f, 0.0f, 0.35f};
const Color kPredicted{1.0f, 1.0f, 1.0f, 0.45f};

// Result screens draw above the HUD they replace while it fades out.
constexpr int kHudOrder = 100;
constexpr int kResultOrder = 110;

// A child rectangle stretched between two anchor points of its parent, with no offsets.
RectTransform& Area(GameObject& object, Vec2 anchorMin, Vec2 anchorMax) {
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject& child = parent.scene().CreateObject(name, &parent.transform());
    Area(child, anchorMin, anchorMax);
    return child;
}

// Where a fixed-size rectangle sits: the point of its parent it hangs from (which is also the
// point of itself that hangs there), its offset from that point and its size, in layout units.
struct Spot {
    Vec2 anchor;
    Vec2 offset;
    Vec2 size;
};

GameObject& Child(GameObject& parent, const std::string& name, const Spot& spot) {
    GameObject& child = parent.scene().CreateObject(name, &parent.transform());
    auto& rt = child.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = spot.anchor;
    rt.anchoredPosition = spot.offset;
    rt.sizeDelta = spot.size;
    return child;
}

// Hanging from the top centre, `top` units down.
Spot FromTop(float top, Vec2 size) { return {{0.5f, 1.0f}, {0.0f, -top}, size}; }

engine::TextLabel& Text(GameObject& object, const std::string& text, float fontSize, Color color) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::TextLabel& Label(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                         const std::string& text, float fontSize, Color color = kInk) {
    return Text(Child(parent, name, anchorMin, anchorMax), text, fontSize, color);
}

engine::TextLabel& Label(GameObject& parent, const std::string& name, const Spot& spot, const std::string& text,
                         float fontSize, Color color = kInk) {
    return Text(Child(parent, name, spot), text, fontSize, color);
}

engine::Image& Panel(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    auto& image = Child(parent, name, anchorMin, anchorMax).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Image& Panel(GameObject& parent, const std::string& name, const Spot& spot, Color color) {
    auto& image = Child(parent, name, spot).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

// A button with its caption; a press also pauses UI input briefly, so one tap presses once.
engine::Button& CaptionedButton(GameObject& parent, const std::string& name, const Spot& spot,
                                const std::string& caption, float fontSize) {
    engine::Image& face = Panel(parent, name, spot, kButton);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    Label(face.gameObject(), "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, caption, fontSize);
    button.onClick.AddListener(
        engine::UIAction::Keyed("GUIManager.ButtonOnClick", [] { GUIManager::instance().ButtonOnClick(); }));
    SoundBindings::BindClick(button);
    return button;
}

// The screen's root: an overlay canvas scaled from the reference layout, with the screen
// component and its group; inside it the safe-area panel, and in that the layout column that
// everything else sits in. The column is the reference layout's width, centred, and the safe
// area's full height: the scaler makes the safe area at least that wide and that tall, so on a
// tall phone the spare room is height and in landscape it is width at both sides.
// A shaded screen first lays a shade over the whole display, notches included, that also
// keeps presses from what lies below.
GameObject& ScreenRoot(GameObject& root, GUIScreenType type, int sortOrder, bool shaded = false) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReferenceLayout;
    scaler.minimumDpPerUnit = kMinimumDpPerUnit;
    root.AddComponent<engine::CanvasGroup>();
    auto& screen = root.AddComponent<GUIScreen>();
    screen.GUIScreenType = type;
    screen.SortOrder = sortOrder;
    if (shaded) Panel(root, "Shade", {0.0f, 0.0f}, {1.0f, 1.0f}, kShade).raycastTarget = true;
    GameObject& safe = Child(root, "SafeArea", {0.0f, 0.0f}, {1.0f, 1.0f});
    safe.AddComponent<Kelo_SafeAreaPanel>();
    GameObject& column = Child(safe, "Column", {0.5f, 0.0f}, {0.5f, 1.0f});
    column.GetComponent<RectTransform>()->sizeDelta = {kReferenceLayout.x, 0.0f};
    return column;
}

void BuildTutorial(GameObject& root) {
    GameObject& column = ScreenRoot(root, GUIScreenType::Tutorial, kHudOrder);
    Label(column, "Title", FromTop(60.0f, {1000.0f, 170.0f}), screen_text::kTitle, 130.0f, kAccent);
    engine::Button& start = CaptionedButton(column, "TapToStart", {{0.5f, 0.0f}, {0.0f, 100.0f}, {820.0f, kButtonHeight}},
                                            screen_text::kTapToStart, 80.0f);
    column.AddComponent<StartPanel>().tapToStartButton = start;
}

// The badge swells to 1.3 times its size at mid-clip and settles back.
engine::AnimationClip LevelUpClip(GameObject& badge) {
    const engine::Ref<GameObject> target(badge);
    return engine::AnimationClip{"LevelUp", kLevelUpClipLength, [target](float t) {
                                     if (!target) return;
                                     const float s = 1.0f + 0.3f * std::sin(t * 3.14159265f);
                                     target->transform().SetLocalScale({s, s, 1.0f});
                                 }};
}

// The HUD's band across the top of the column: the level badge at the left; beside it the
// score with the best score at the right, and the progress bar under them.
void BuildGameplay(GameObject& root) {
    GameObject& column = ScreenRoot(root, GUIScreenType::Gameplay, kHudOrder);
    auto& panel = column.AddComponent<GameplayPanel>();
    constexpr float kEdge = 40.0f, kBadge = 170.0f, kBeside = kEdge + kBadge + 30.0f;
    constexpr float kRowWidth = kReferenceLayout.x - kBeside - kEdge;

    engine::Image& badge = Panel(column, "LevelBadge", {{0.0f, 1.0f}, {kEdge, -kEdge}, {kBadge, kBadge}}, kAccent);
    panel.levelTMP = Label(badge.gameObject(), "Level", {0.0f, 0.0f}, {1.0f, 1.0f}, "1", 120.0f, kShade);
    auto& animation = badge.gameObject().AddComponent<engine::Animation>();
    animation.AddClip(LevelUpClip(badge.gameObject()));
    panel.levelUpAnimation = animation;

    engine::TextLabel& score = Label(column, "Score", {{0.0f, 1.0f}, {kBeside, -kEdge}, {kRowWidth * 0.55f, 96.0f}},
                                     "0", 88.0f);
    score.alignment = engine::TextLabel::Alignment::Left;
    panel.scoreTMP = score;
    engine::TextLabel& best = Label(column, "BestScore", {{1.0f, 1.0f}, {-kEdge, -kEdge - 40.0f}, {kRowWidth * 0.3f, 56.0f}},
                                    "0", 52.0f, kAccent);
    best.alignment = engine::TextLabel::Alignment::Right;
    panel.bestScoreTMP = best;
    Label(column, "BestCaption", {{1.0f, 1.0f}, {-kEdge - kRowWidth * 0.3f, -kEdge - 40.0f}, {kRowWidth * 0.15f, 56.0f}},
          screen_text::kBestCaption, 36.0f, kAccent)
        .alignment = engine::TextLabel::Alignment::Right;

    // The predicted bar lies under the slider, so it shows only where it reaches beyond it.
    const Spot bar{{0.0f, 1.0f}, {kBeside, -(kEdge + kBadge - 56.0f)}, {kRowWidth, 56.0f}};
    Panel(column, "BarBack", bar, kBarBack);
    engine::Image& predicted = Panel(column, "PredictedBar", bar, kPredicted);
    predicted.type = engine::Image::Type::Filled;
    predicted.fillOrigin = engine::Image::FillOrigin::Left;
    predicted.raycastTarget = false;
    predicted.SetFillAmount(0.0f);
    panel.predictedProgressBar = predicted;
    auto& slider = Child(column, "ProgressBar", bar).AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 1.0f);
    slider.wholeNumbers = false;
    panel.progressBar = slider;
}

// The result: a title, the level number, the round's score and the best, around the middle of
// the column so that a short landscape safe area still holds them, and the next button at the
// bottom.
void BuildResult(GameObject& root, GUIScreenType type, const char* title, const char* next) {
    GameObject& column = ScreenRoot(root, type, kResultOrder, /*shaded=*/true);
    auto middle = [](float y, Vec2 size) { return Spot{{0.5f, 0.5f}, {0.0f, y}, size}; };
    Label(column, "Title", middle(500.0f, {1000.0f, 170.0f}), title, 120.0f, kAccent);
    auto& panel = column.AddComponent<GameOverPanel>();
    Label(column, "Caption", middle(345.0f, {600.0f, 64.0f}), screen_text::kLevelCaption, 56.0f);
    panel.scoreTMP = Label(column, "Score", middle(215.0f, {600.0f, 180.0f}), "", 160.0f);
    Label(column, "RoundScoreCaption", middle(70.0f, {600.0f, 60.0f}), screen_text::kScoreCaption, 52.0f);
    panel.roundScoreTMP = Label(column, "RoundScore", middle(-40.0f, {800.0f, 120.0f}), "", 100.0f);
    Label(column, "BestCaption", middle(-160.0f, {600.0f, 60.0f}), screen_text::kBestCaption, 52.0f, kAccent);
    panel.bestScoreTMP = Label(column, "BestScore", middle(-255.0f, {800.0f, 100.0f}), "", 84.0f, kAccent);
    panel.nextBtn = CaptionedButton(column, "Next", {{0.5f, 0.0f}, {0.0f, 80.0f}, {700.0f, kButtonHeight}}, next, 80.0f);
}

}  // namespace

engine::TemplatePtr MakeTutorialScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::Tutorial), BuildTutorial);
}

engine::TemplatePtr MakeGameplayScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::Gameplay), BuildGameplay);
}

engine::TemplatePtr MakeGameoverWinScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::GameoverWin), [](GameObject& root) {
        BuildResult(root, GUIScreenType::GameoverWin, screen_text::kWinTitle, screen_text::kNext);
        if (auto* screen = root.GetComponent<GUIScreen>()) SoundBindings::BindOpening(*screen, Sound::LevelWin);
    });
}

engine::TemplatePtr MakeGameoverLoseScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::GameoverLose), [](GameObject& root) {
        BuildResult(root, GUIScreenType::GameoverLose, screen_text::kLoseTitle, screen_text::kRetry);
    });
}

std::vector<engine::TemplatePtr> MakeScreenTemplates() {
    return {MakeGameplayScreen(), MakeGameoverWinScreen(), MakeGameoverLoseScreen(), MakeTutorialScreen()};
}

void RegisterScreenTemplates() {
    for (const engine::TemplatePtr& t : MakeScreenTemplates()) ScreenTemplateRegistry::Register(t->name, t);
}

void RegisterScreenTemplates(engine::Scene& scene) {
    for (const engine::TemplatePtr& t : MakeScreenTemplates()) {
        ScreenTemplateRegistry::Register(t->name, t);
        scene.RegisterTemplate(t);
    }
}

}  // namespace game
