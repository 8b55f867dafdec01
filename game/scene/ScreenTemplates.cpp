// Building the screen templates: object trees, references between their components, layout.
#include "game/scene/ScreenTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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
#include "game/gui/SettingsPanel.h"
#include "game/gui/StartPanel.h"
#include "game/gui/StatisticsPanel.h"
#include "game/gui/UndoPanel.h"
#include "game/flow/Statistics.h"
#include "game/settings/SettingEntry.h"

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

// Result screens draw above the HUD they replace while it fades out; the settings popup draws
// above whatever opened it.
constexpr int kHudOrder = 100;
constexpr int kResultOrder = 110;
constexpr int kPopupOrder = 120;

const Color kCard{0.12f, 0.13f, 0.24f, 0.97f};
const Color kChoice{0.3f, 0.34f, 0.52f, 1.0f};
const Color kDanger{0.86f, 0.27f, 0.3f, 1.0f};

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

engine::TextLabel& Label(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                         const std::string& text, float fontSize, Color color = kInk) {
    auto& label = Child(parent, name, anchorMin, anchorMax).AddComponent<engine::TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Image& Panel(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    auto& image = Child(parent, name, anchorMin, anchorMax).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

// A button with its caption; a press also pauses UI input briefly, so one tap presses once.
engine::Button& CaptionedButton(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                                const std::string& caption, float fontSize) {
    engine::Image& face = Panel(parent, name, anchorMin, anchorMax, kButton);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    Label(face.gameObject(), "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, caption, fontSize);
    button.onClick.AddListener(
        engine::UIAction::Keyed("GUIManager.ButtonOnClick", [] { GUIManager::instance().ButtonOnClick(); }));
    SoundBindings::BindClick(button);
    return button;
}

// The gear in a screen's corner: it opens the settings popup over the screen.
void SettingsGear(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax) {
    engine::Button& gear = CaptionedButton(parent, screen_text::kSettingsButtonName, anchorMin, anchorMax,
                                           screen_text::kGear, 80.0f);
    gear.onClick.AddListener(engine::UIAction::Keyed(
        "GUIManager.OpenSettings", [] { GUIManager::instance().GetGUIScreen(GUIScreenType::Settings, true); }));
}

// The screen's root: an overlay canvas with the screen component and its group, and the
// safe-area panel that everything else sits in.
GameObject& ScreenRoot(GameObject& root, GUIScreenType type, int sortOrder) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortOrder;
    root.AddComponent<engine::CanvasGroup>();
    auto& screen = root.AddComponent<GUIScreen>();
    screen.GUIScreenType = type;
    screen.SortOrder = sortOrder;
    GameObject& safe = Child(root, "SafeArea", {0.0f, 0.0f}, {1.0f, 1.0f});
    safe.AddComponent<Kelo_SafeAreaPanel>();
    return safe;
}

void BuildTutorial(GameObject& root) {
    GameObject& safe = ScreenRoot(root, GUIScreenType::Tutorial, kHudOrder);
    Label(safe, "Title", {0.05f, 0.72f}, {0.95f, 0.86f}, screen_text::kTitle, 120.0f, kAccent);
    engine::Button& start = CaptionedButton(safe, "TapToStart", {0.12f, 0.08f}, {0.88f, 0.2f},
                                            screen_text::kTapToStart, 72.0f);
    auto& panel = safe.AddComponent<StartPanel>();
    panel.tapToStartButton = start;
    // Along the top, beside the gear, clear of the board.
    panel.dailyButton = CaptionedButton(safe, "DailyButton", {0.04f, 0.9f}, {0.37f, 0.97f}, screen_text::kDaily, 48.0f);
    panel.statisticsButton =
        CaptionedButton(safe, "StatisticsButton", {0.4f, 0.9f}, {0.73f, 0.97f}, screen_text::kStatistics, 48.0f);
    SettingsGear(safe, {0.83f, 0.9f}, {0.96f, 0.97f});
}

// The figures as rows of name and value, above a chart with one bar per recent round.
void BuildStatistics(GameObject& root) {
    GameObject& safe = ScreenRoot(root, GUIScreenType::Statistics, kPopupOrder);
    Panel(safe, "Shade", {0.0f, 0.0f}, {1.0f, 1.0f}, Color{0.05f, 0.05f, 0.12f, 0.94f}).raycastTarget = true;
    Label(safe, "Title", {0.05f, 0.86f}, {0.95f, 0.94f}, screen_text::kStatisticsTitle, 90.0f, kAccent);
    auto& panel = safe.AddComponent<StatisticsPanel>();

    const auto& rows = StatisticsPanel::StatisticsRows();
    const float top = 0.84f;
    const float step = 0.05f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = top - step * static_cast<float>(i + 1);
        engine::TextLabel& name =
            Label(safe, std::string("Name") + std::to_string(i), {0.08f, y}, {0.66f, y + step}, rows[i], 44.0f);
        name.alignment = engine::TextLabel::Alignment::Left;
        engine::TextLabel& value =
            Label(safe, std::string("Value") + std::to_string(i), {0.66f, y}, {0.92f, y + step}, "0", 44.0f, kAccent);
        value.alignment = engine::TextLabel::Alignment::Right;
        panel.valueLabels.emplace_back(value);
    }

    const float chartTop = top - step * static_cast<float>(rows.size() + 1) - 0.01f;
    Label(safe, "ChartCaption", {0.1f, chartTop}, {0.9f, chartTop + 0.04f}, "Highest block, last 50 rounds", 40.0f)
        .alignment = engine::TextLabel::Alignment::Left;
    engine::Image& chart = Panel(safe, "Chart", {0.1f, 0.16f}, {0.9f, chartTop - 0.01f}, kBarBack);
    const float width = 1.0f / static_cast<float>(Statistics::kRecentRounds);
    for (std::size_t i = 0; i < Statistics::kRecentRounds; ++i) {
        const float x = width * static_cast<float>(i);
        engine::Image& bar = Panel(chart.gameObject(), std::string("Bar") + std::to_string(i),
                                   {x + width * 0.15f, 0.0f}, {x + width * 0.85f, 0.0f}, kInk);
        bar.raycastTarget = false;
        bar.gameObject().SetActive(false);
        panel.bars.emplace_back(bar);
    }
    panel.closeButton = CaptionedButton(safe, "StatisticsClose", {0.25f, 0.04f}, {0.75f, 0.12f}, screen_text::kClose, 64.0f);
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

void BuildGameplay(GameObject& root) {
    GameObject& safe = ScreenRoot(root, GUIScreenType::Gameplay, kHudOrder);
    auto& panel = safe.AddComponent<GameplayPanel>();

    engine::Image& badge = Panel(safe, "LevelBadge", {0.04f, 0.885f}, {0.2f, 0.975f}, kAccent);
    panel.levelTMP = Label(badge.gameObject(), "Level", {0.0f, 0.0f}, {1.0f, 1.0f}, "1", 64.0f, kShade);
    auto& animation = badge.gameObject().AddComponent<engine::Animation>();
    animation.AddClip(LevelUpClip(badge.gameObject()));
    panel.levelUpAnimation = animation;

    // The predicted bar lies under the slider, so it shows only where it reaches beyond it.
    const Vec2 barMin{0.24f, 0.91f};
    const Vec2 barMax{0.96f, 0.95f};
    Panel(safe, "BarBack", barMin, barMax, kBarBack);
    engine::Image& predicted = Panel(safe, "PredictedBar", barMin, barMax, kPredicted);
    predicted.type = engine::Image::Type::Filled;
    predicted.fillOrigin = engine::Image::FillOrigin::Left;
    predicted.raycastTarget = false;
    predicted.SetFillAmount(0.0f);
    panel.predictedProgressBar = predicted;
    auto& slider = Child(safe, "ProgressBar", barMin, barMax).AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 1.0f);
    slider.wholeNumbers = false;
    panel.progressBar = slider;

    // Shown by its panel only while the last move can be taken back.
    auto& undo = safe.AddComponent<UndoPanel>();
    undo.undoButton = CaptionedButton(safe, "UndoButton", {0.04f, 0.815f}, {0.3f, 0.87f}, screen_text::kUndo, 48.0f);
    undo.undoButton->gameObject().SetActive(false);
    SettingsGear(safe, {0.83f, 0.8f}, {0.96f, 0.87f});
}

// One row of the settings popup: the caption on the left and a button showing the choice on
// the right; an action is one wide button.
SettingsPanel::Row SettingsRow(GameObject& card, const SettingEntry& entry, float top, float bottom) {
    SettingsPanel::Row row;
    row.name = entry.name;
    const std::string name = std::string(screen_text::kSettingPrefix) + entry.name;
    if (entry.kind == SettingEntry::Kind::Action) {
        engine::Button& button = CaptionedButton(card, name, {0.06f, bottom}, {0.94f, top}, entry.label, 44.0f);
        if (auto* face = button.gameObject().GetComponent<engine::Image>()) face->color = kDanger;
        row.button = button;
        return row;
    }
    engine::TextLabel& caption = Label(card, "Caption_" + entry.name, {0.06f, bottom}, {0.66f, top}, entry.label, 40.0f);
    caption.alignment = engine::TextLabel::Alignment::Left;
    engine::Button& button = CaptionedButton(card, name, {0.68f, bottom}, {0.94f, top}, "", 40.0f);
    if (auto* face = button.gameObject().GetComponent<engine::Image>()) face->color = kChoice;
    row.button = button;
    row.value = button.gameObject().GetComponentInChildren<engine::TextLabel>();
    return row;
}

// The question "clear all data" asks, over the rows.
void ClearConfirmation(GameObject& card, SettingsPanel& panel) {
    engine::Image& cover = Panel(card, "ClearConfirmation", {0.0f, 0.0f}, {1.0f, 1.0f}, kCard);
    cover.raycastTarget = true;
    GameObject& question = cover.gameObject();
    Label(question, "Question", {0.05f, 0.6f}, {0.95f, 0.7f}, screen_text::kClearQuestion, 60.0f, kAccent);
    Label(question, "Warning", {0.05f, 0.5f}, {0.95f, 0.58f}, screen_text::kClearWarning, 34.0f);
    engine::Button& yes = CaptionedButton(question, screen_text::kConfirmName, {0.08f, 0.3f}, {0.46f, 0.4f},
                                          screen_text::kClearYes, 52.0f);
    if (auto* face = yes.gameObject().GetComponent<engine::Image>()) face->color = kDanger;
    engine::Button& no = CaptionedButton(question, screen_text::kCancelName, {0.54f, 0.3f}, {0.92f, 0.4f},
                                         screen_text::kClearNo, 52.0f);
    panel.confirmation = engine::Ref<GameObject>(question);
    panel.confirmButton = yes;
    panel.cancelButton = no;
}

void BuildSettings(GameObject& root) {
    GameObject& safe = ScreenRoot(root, GUIScreenType::Settings, kPopupOrder);
    // The shade takes every press, so nothing under the popup reacts while it is open.
    Panel(safe, "Shade", {0.0f, 0.0f}, {1.0f, 1.0f}, kShade).raycastTarget = true;
    GameObject& card = Panel(safe, "Card", {0.04f, 0.05f}, {0.96f, 0.95f}, kCard).gameObject();
    Label(card, "Title", {0.05f, 0.89f}, {0.95f, 0.97f}, screen_text::kSettingsTitle, 80.0f, kAccent);
    auto& panel = card.AddComponent<SettingsPanel>();

    // Rows share the space between the title and the done button, however many there are.
    const std::vector<SettingEntry>& entries = SettingEntries();
    const float top = 0.86f;
    const float bottom = 0.16f;
    const float pitch = std::min(0.085f, (top - bottom) / static_cast<float>(std::max<std::size_t>(entries.size(), 1)));
    float y = top;
    for (const SettingEntry& entry : entries) {
        panel.rows.push_back(SettingsRow(card, entry, y - 0.1f * pitch, y - 0.9f * pitch));
        y -= pitch;
    }
    panel.closeButton = CaptionedButton(card, screen_text::kCloseName, {0.25f, 0.03f}, {0.75f, 0.11f},
                                        screen_text::kDone, 60.0f);
    ClearConfirmation(card, panel);
}

void BuildResult(GameObject& root, GUIScreenType type, const char* title, const char* next) {
    GameObject& safe = ScreenRoot(root, type, kResultOrder);
    Panel(safe, "Shade", {0.0f, 0.0f}, {1.0f, 1.0f}, kShade).raycastTarget = true;
    Label(safe, "Title", {0.05f, 0.68f}, {0.95f, 0.8f}, title, 110.0f, kAccent);
    Label(safe, "Caption", {0.2f, 0.56f}, {0.8f, 0.62f}, screen_text::kLevelCaption, 56.0f);
    auto& panel = safe.AddComponent<GameOverPanel>();
    panel.scoreTMP = Label(safe, "Score", {0.2f, 0.42f}, {0.8f, 0.56f}, "", 150.0f);
    panel.nextBtn = CaptionedButton(safe, "Next", {0.2f, 0.12f}, {0.8f, 0.22f}, next, 72.0f);
    panel.shareTitleTMP = Label(safe, "ShareTitle", {0.05f, 0.32f}, {0.95f, 0.37f}, "", 48.0f, kAccent);
    panel.shareResultTMP = Label(safe, "ShareResult", {0.05f, 0.27f}, {0.95f, 0.32f}, "", 48.0f);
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

engine::TemplatePtr MakeStatisticsScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::Statistics), BuildStatistics);
}

engine::TemplatePtr MakeSettingsScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::Settings), BuildSettings);
}

std::vector<engine::TemplatePtr> MakeScreenTemplates() {
    return {MakeGameplayScreen(), MakeGameoverWinScreen(), MakeGameoverLoseScreen(), MakeTutorialScreen(),
            MakeStatisticsScreen(), MakeSettingsScreen()};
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
