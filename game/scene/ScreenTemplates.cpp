// Building the screen templates: object trees, references between their components, layout.
#include "game/scene/ScreenTemplates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Display.h"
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
#include "game/config/GUIScreenType.h"
#include "game/config/ScreenTemplateRegistry.h"
#include "game/gui/GUIManager.h"
#include "game/gui/DailyArchivePanel.h"
#include "game/gui/DailyHudPanel.h"
#include "game/gui/DifficultyTag.h"
#include "game/gui/GUIScreen.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/GameplayPanel.h"
#include "game/gui/GuidePanel.h"
#include "game/gui/Kelo_SafeAreaPanel.h"
#include "game/gui/MergeFeedback.h"
#include "game/gui/SettingsPanel.h"
#include "game/gui/StartPanel.h"
#include "game/gui/StatisticsPanel.h"
#include "game/gui/ReplayPanel.h"
#include "game/gui/ResultCelebration.h"
#include "game/gui/UndoPanel.h"
#include "game/flow/Statistics.h"
#include "game/locale/LocalizedText.h"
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

// Opaque: a card is what a screen's words stand on, and nothing behind may show through them.
const Color kCard{0.12f, 0.13f, 0.24f, 1.0f};
const Color kChoice{0.3f, 0.34f, 0.52f, 1.0f};
const Color kDanger{0.86f, 0.27f, 0.3f, 1.0f};
const Color kQuiet{0.17f, 0.18f, 0.3f, 1.0f};
// Lighter than the danger red, to be read as text on the dark card.
const Color kRefused{1.0f, 0.52f, 0.5f, 1.0f};
// An outlined button's rim and inside: the inside is the card's own colour, so the face reads
// as empty.
const Color kOffRim{0.6f, 0.63f, 0.76f, 1.0f};
const Color kHollowInside = kCard;

// A child rectangle stretched between two anchor points of its parent, with no offsets.
RectTransform& Area(GameObject& object, Vec2 anchorMin, Vec2 anchorMax) {
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

// A rectangle inside its parent's, `left`, `top`, `right` and `bottom` units in from its sides.
RectTransform& Inset(GameObject& object, float left, float top, float right, float bottom) {
    auto& rt = Area(object, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {-(left + right), -(top + bottom)};
    rt.anchoredPosition = {0.5f * (left - right), 0.5f * (bottom - top)};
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

// Around the middle, `y` units up.
Spot FromMiddle(float y, Vec2 size) { return {{0.5f, 0.5f}, {0.0f, y}, size}; }
// Hanging from the top-left or top-right corner, `x` in from the side and `top` down.
Spot FromTopLeft(float x, float top, Vec2 size) { return {{0.0f, 1.0f}, {x, -top}, size}; }
Spot FromTopRight(float x, float top, Vec2 size) { return {{1.0f, 1.0f}, {-x, -top}, size}; }
// Standing on the bottom centre, `bottom` units up.
Spot FromBottom(float bottom, Vec2 size) { return {{0.5f, 0.0f}, {0.0f, bottom}, size}; }

bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Every authored text is English and shows in the player's language; numbers and symbols are
// no one's text.
engine::TextLabel& Text(GameObject& object, const std::string& text, float fontSize, Color color) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    if (HasLetter(text)) LocalizedText::On(label, text);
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
engine::Button& Captioned(engine::Image& face, const std::string& caption, float fontSize) {
    auto& button = face.gameObject().AddComponent<engine::Button>();
    Label(face.gameObject(), "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, caption, fontSize);
    button.onClick.AddListener(
        engine::UIAction::Keyed("GUIManager.ButtonOnClick", [] { GUIManager::instance().ButtonOnClick(); }));
    SoundBindings::BindClick(button);
    return button;
}

engine::Button& CaptionedButton(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                                const std::string& caption, float fontSize) {
    return Captioned(Panel(parent, name, anchorMin, anchorMax, kButton), caption, fontSize);
}

engine::Button& CaptionedButton(GameObject& parent, const std::string& name, const Spot& spot,
                                const std::string& caption, float fontSize) {
    return Captioned(Panel(parent, name, spot, kButton), caption, fontSize);
}

// The gear in a screen's top-right corner: it opens the settings popup over the screen.
constexpr float kGearSize = kButtonHeight;
void SettingsGear(GameObject& parent) {
    engine::Button& gear = CaptionedButton(parent, screen_text::kSettingsButtonName,
                                           FromTopRight(40.0f, 40.0f, {kGearSize, kGearSize}), screen_text::kGear, 80.0f);
    gear.onClick.AddListener(engine::UIAction::Keyed(
        "GUIManager.OpenSettings", [] { GUIManager::instance().GetGUIScreen(GUIScreenType::Settings, true); }));
}

// The screen's root: an overlay canvas scaled from the reference layout, with the screen
// component and its group; inside it the safe-area panel, and in that the layout column that
// everything else sits in. The column is the reference layout's width, centred, and the safe
// area's full height: the scaler makes the safe area at least that wide (and as tall, unless a
// phone's density floor asks for larger units), so on a tall phone the spare room is height
// and in landscape it is width at both sides.
//
// A shaded screen first lays a shade over the whole display, notches and the sides of a
// landscape screen included, which also keeps presses from what lies below.
GameObject& ScreenRoot(GameObject& root, GUIScreenType type, int sortOrder, std::optional<Color> shade = {}) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReferenceLayout;
    scaler.minimumDpPerUnit = kMinimumDpPerUnit;
    root.AddComponent<engine::CanvasGroup>();
    auto& screen = root.AddComponent<GUIScreen>();
    screen.GUIScreenType = type;
    screen.SortOrder = sortOrder;
    if (shade) Panel(root, "Shade", {0.0f, 0.0f}, {1.0f, 1.0f}, *shade).raycastTarget = true;
    GameObject& safe = Child(root, "SafeArea", {0.0f, 0.0f}, {1.0f, 1.0f});
    safe.AddComponent<Kelo_SafeAreaPanel>();
    GameObject& column = Child(safe, "Column", {0.5f, 0.0f}, {0.5f, 1.0f});
    column.GetComponent<RectTransform>()->sizeDelta = {kReferenceLayout.x, 0.0f};
    return column;
}

// The title in the top band, where the HUD will be; the start button and under it the daily
// and statistics buttons at the bottom.
void BuildTutorial(GameObject& root) {
    GameObject& column = ScreenRoot(root, GUIScreenType::Tutorial, kHudOrder);
    Label(column, "Title", FromTopLeft(40.0f, 50.0f, {kReferenceLayout.x - 80.0f - kGearSize - 20.0f, 150.0f}),
          screen_text::kTitle, 120.0f, kAccent);
    auto& panel = column.AddComponent<StartPanel>();
    panel.tapToStartButton = CaptionedButton(column, "TapToStart", FromBottom(kStartBandHeight - kButtonHeight, {820.0f, kButtonHeight}),
                                             screen_text::kTapToStart, 80.0f);
    panel.startCaption = panel.tapToStartButton->gameObject().GetComponentInChildren<engine::TextLabel>();
    panel.dailyButton =
        CaptionedButton(column, "DailyButton", {{0.5f, 0.0f}, {-215.0f, 60.0f}, {390.0f, kButtonHeight}}, screen_text::kDaily, 60.0f);
    panel.statisticsButton = CaptionedButton(column, "StatisticsButton", {{0.5f, 0.0f}, {215.0f, 60.0f}, {390.0f, kButtonHeight}},
                                             screen_text::kStatistics, 60.0f);
    // Held sideways: the start button over the other two, as upright, in a narrower block.
    panel.besideBlock.size = kStartBlockSize;
    panel.besideBlock.inset = kStartBlockInset;
    panel.besideBlock.drop = 0.5f * kHudBandHeight;
    const float half = 0.5f * (kStartBlockSize.x - 30.0f);
    panel.besideTapToStart = {{0.0f, kButtonHeight + 30.0f}, {kStartBlockSize.x, kButtonHeight}};
    panel.besideDaily = {{0.0f, 0.0f}, {half, kButtonHeight}};
    panel.besideStatistics = {{kStartBlockSize.x - half, 0.0f}, {half, kButtonHeight}};
    SettingsGear(column);
}

// The figures as rows of name and value under the title, the close button at the foot, and
// between them a chart with one bar per recent round, which takes what height is left (on a
// phone held sideways, little).
void BuildStatistics(GameObject& root) {
    // An opaque backdrop: the start screen it opens from must not show through as a ghost.
    GameObject& column = ScreenRoot(root, GUIScreenType::Statistics, kPopupOrder, Color{0.05f, 0.05f, 0.12f, 1.0f});
    constexpr float kEdge = 80.0f, kWidth = kReferenceLayout.x - 2.0f * kEdge, kRowHeight = 64.0f;
    Label(column, "Title", FromTopLeft(kEdge, 30.0f, {kWidth, 120.0f}), screen_text::kStatisticsTitle, 90.0f, kAccent);
    auto& panel = column.AddComponent<StatisticsPanel>();

    const auto& rows = StatisticsPanel::StatisticsRows();
    float top = 170.0f;
    for (std::size_t i = 0; i < rows.size(); ++i, top += kRowHeight) {
        engine::TextLabel& name = Label(column, std::string("Name") + std::to_string(i),
                                        FromTopLeft(kEdge, top, {kWidth * 0.65f, kRowHeight}), rows[i], 44.0f);
        name.alignment = engine::TextLabel::Alignment::Left;
        engine::TextLabel& value = Label(column, std::string("Value") + std::to_string(i),
                                         FromTopRight(kEdge, top, {kWidth * 0.35f, kRowHeight}), "0", 44.0f, kAccent);
        value.alignment = engine::TextLabel::Alignment::Right;
        panel.valueLabels.emplace_back(value);
    }

    const float captionTop = top + 20.0f;
    Label(column, "ChartCaption", FromTopLeft(kEdge, captionTop, {kWidth, 56.0f}), "Highest block, last 50 rounds", 40.0f)
        .alignment = engine::TextLabel::Alignment::Left;
    constexpr float kCloseBottom = 40.0f;
    GameObject& chartObject = column.scene().CreateObject("Chart", &column.transform());
    Inset(chartObject, kEdge, captionTop + 66.0f, kEdge, kCloseBottom + kButtonHeight + 30.0f);
    engine::Image& chart = chartObject.AddComponent<engine::Image>();
    chart.color = kBarBack;
    const float width = 1.0f / static_cast<float>(Statistics::kRecentRounds);
    for (std::size_t i = 0; i < Statistics::kRecentRounds; ++i) {
        const float x = width * static_cast<float>(i);
        engine::Image& bar = Panel(chart.gameObject(), std::string("Bar") + std::to_string(i),
                                   {x + width * 0.15f, 0.0f}, {x + width * 0.85f, 0.0f}, kInk);
        bar.raycastTarget = false;
        bar.gameObject().SetActive(false);
        panel.bars.emplace_back(bar);
    }
    engine::Button& close = CaptionedButton(column, "StatisticsClose", FromBottom(kCloseBottom, {540.0f, kButtonHeight}),
                                            screen_text::kClose, 64.0f);
    close.cancel = true;
    panel.closeButton = close;
}

// The daily screen: the title; a page of day rows, each one wide button with the date at its
// left and the day's result at its right; at the foot the page buttons around close. Six rows
// leave the foot clear on the shortest column a phone held sideways gives (1300 units).
void BuildDaily(GameObject& root) {
    // An opaque backdrop, as the statistics have: the start screen it opens from showed through.
    GameObject& column = ScreenRoot(root, GUIScreenType::Daily, kPopupOrder, Color{0.05f, 0.05f, 0.12f, 1.0f});
    constexpr float kEdge = 80.0f, kWidth = kReferenceLayout.x - 2.0f * kEdge, kRow = 130.0f, kRowGap = 16.0f;
    Label(column, "Title", FromTopLeft(kEdge, 30.0f, {kWidth, 120.0f}), screen_text::kDaily, 90.0f, kAccent);
    auto& panel = column.AddComponent<DailyArchivePanel>();
    float top = 170.0f;
    for (int i = 0; i < 6; ++i, top += kRow + kRowGap) {
        engine::Image& face = Panel(column, std::string(screen_text::kDayRowPrefix) + std::to_string(i),
                                    FromTopLeft(kEdge, top, {kWidth, kRow}), kChoice);
        auto& button = face.gameObject().AddComponent<engine::Button>();
        button.onClick.AddListener(
            engine::UIAction::Keyed("GUIManager.ButtonOnClick", [] { GUIManager::instance().ButtonOnClick(); }));
        SoundBindings::BindClick(button);
        DailyArchivePanel::Row row;
        row.button = button;
        row.dateTMP = Label(face.gameObject(), "Date", {0.04f, 0.0f}, {0.6f, 1.0f}, "", 46.0f);
        row.dateTMP->alignment = engine::TextLabel::Alignment::Left;
        row.resultTMP = Label(face.gameObject(), "Result", {0.55f, 0.0f}, {0.96f, 1.0f}, "", 46.0f, kAccent);
        row.resultTMP->alignment = engine::TextLabel::Alignment::Right;
        panel.rows.push_back(row);
    }
    constexpr float kFoot = 40.0f, kSide = 250.0f;
    panel.newerButton = CaptionedButton(column, screen_text::kNewerName, {{0.0f, 0.0f}, {kEdge, kFoot}, {kSide, kButtonHeight}},
                                        screen_text::kNewer, 52.0f);
    panel.olderButton = CaptionedButton(column, screen_text::kOlderName,
                                        {{1.0f, 0.0f}, {-kEdge - kSide, kFoot}, {kSide, kButtonHeight}}, screen_text::kOlder, 52.0f);
    // The page buttons hang from their lower-left corners.
    for (engine::Button* b : {panel.newerButton.get(), panel.olderButton.get()})
        b->gameObject().GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
    panel.closeButton = CaptionedButton(column, screen_text::kDailyCloseName, FromBottom(kFoot, {360.0f, kButtonHeight}),
                                        screen_text::kClose, 64.0f);
    panel.pageTMP = Label(column, "Page", FromBottom(kFoot + kButtonHeight + 20.0f, {400.0f, 50.0f}), "", 40.0f);
}

// How much larger than its size the level badge swells at mid-clip, about its centre.
constexpr float kBadgeSwell = 0.2f;

// The badge swells at mid-clip and settles back.
engine::AnimationClip LevelUpClip(GameObject& badge) {
    const engine::Ref<GameObject> target(badge);
    return engine::AnimationClip{"LevelUp", kLevelUpClipLength, [target](float t) {
                                     if (!target) return;
                                     const float s = 1.0f + kBadgeSwell * std::sin(t * 3.14159265f);
                                     target->transform().SetLocalScale({s, s, 1.0f});
                                 }};
}

// The HUD's band across the top of the column: the level badge at the left; beside it the
// score with the best score, and the progress bar under them; the undo button and the gear at
// the right.
// The guided round's line on a card in the band below the board, where the start screen's
// buttons stood (which the board's framing keeps clear of), its button under it, and the
// pointer, which its panel hangs over the block to tap.
const Color kPointer{1.0f, 0.93f, 0.35f, 1.0f};
void GuidedRoundParts(GameObject& root, GameObject& column) {
    auto& guide = column.AddComponent<GuidePanel>();
    GameObject& content = Child(column, "Guide", {0.0f, 0.0f}, {1.0f, 1.0f});
    guide.content = content;
    engine::Image& card = Panel(content, "GuideCard", FromBottom(kStartBandHeight - 140.0f, {1000.0f, 140.0f}), kCard);
    card.raycastTarget = false;
    guide.card = *card.gameObject().GetComponent<RectTransform>();
    // Held sideways: beside the board, where the start screen's buttons stand, the card over
    // the button.
    guide.besideCardHeight = 330.0f;
    guide.besideBlock.size = {kStartBlockSize.x, guide.besideCardHeight + 30.0f + 120.0f};
    guide.besideBlock.inset = kStartBlockInset;
    guide.besideBlock.drop = 0.5f * kHudBandHeight;
    guide.line = Label(card.gameObject(), "GuideLine", {0.04f, 0.0f}, {0.96f, 1.0f}, "", 50.0f);
    engine::Button& skip = CaptionedButton(content, screen_text::kGuideSkipName, FromBottom(40.0f, {420.0f, 120.0f}), "SKIP", 60.0f);
    guide.skipButton = skip;
    guide.skipCaption = skip.gameObject().GetComponentInChildren<engine::TextLabel>();
    content.SetActive(false);

    engine::Image& pointer = Panel(root, "GuidePointer", Spot{{0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 90.0f}}, kPointer);
    pointer.raycastTarget = false;
    Label(pointer.gameObject(), "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, screen_text::kGuidePointer, 56.0f, kShade);
    auto& pointerRect = *pointer.gameObject().GetComponent<RectTransform>();
    pointerRect.pivot = {0.5f, 0.0f};
    guide.pointer = pointerRect;
    pointer.gameObject().SetActive(false);
}

void BuildGameplay(GameObject& root);

// A merge's "+N" flies from the block to the score; a big group's word stands over the board's
// far edge, under the HUD's band.
void MergeFeedbackParts(GameObject& root, GameObject& column, RectTransform& score) {
    auto& feedback = column.AddComponent<MergeFeedback>();
    feedback.layer = root;
    feedback.scoreTarget = score;
    engine::TextLabel& word = Label(column, "MergeWord", Spot{{0.5f, 1.0f}, {0.0f, -(kHudBandHeight + 30.0f)}, {1000.0f, 180.0f}},
                                    "", 130.0f, kAccent);
    feedback.wordLabel = word;
    word.gameObject().SetActive(false);
}

// Along the bottom while a replay plays: how far it has come, then pause, step and speed.
void ReplayBar(GameObject& column) {
    constexpr float kWidth = 1000.0f, kHeight = 130.0f, kKey = 200.0f, kGap = 20.0f;
    auto& panel = column.AddComponent<ReplayPanel>();
    GameObject& bar = Panel(column, screen_text::kReplayBarName, FromBottom(40.0f, {kWidth, kHeight}), kCard).gameObject();
    panel.bar = engine::Ref<GameObject>(bar);
    engine::TextLabel& progress =
        Label(bar, "ReplayProgress", FromTopLeft(30.0f, 0.0f, {kWidth - 3.0f * (kKey + kGap) - 30.0f, kHeight}),
              "REPLAY", 48.0f);
    progress.alignment = engine::TextLabel::Alignment::Left;
    panel.progress = progress;
    const auto button = [&](const char* name, int fromRight, const char* caption) -> engine::Button& {
        const float x = kGap + static_cast<float>(fromRight) * (kKey + kGap);
        return CaptionedButton(bar, name, FromTopRight(x, 15.0f, {kKey, kHeight - 30.0f}), caption, 44.0f);
    };
    panel.speedButton = button(screen_text::kReplaySpeedName, 0, "1X");
    panel.stepButton = button(screen_text::kReplayStepName, 1, "STEP");
    panel.pauseButton = button(screen_text::kReplayPauseName, 2, "PAUSE");
    panel.speedCaption = panel.speedButton->gameObject().GetComponentInChildren<engine::TextLabel>();
    panel.pauseCaption = panel.pauseButton->gameObject().GetComponentInChildren<engine::TextLabel>();
    bar.SetActive(false);
}

void BuildGameplay(GameObject& root) {
    GameObject& column = ScreenRoot(root, GUIScreenType::Gameplay, kHudOrder);
    auto& panel = column.AddComponent<GameplayPanel>();
    constexpr float kEdge = 40.0f, kBadge = 170.0f, kGap = 20.0f, kUndoWidth = 200.0f;
    // The score starts clear of the badge at its largest, so the pop never covers a digit.
    constexpr float kBeside = kEdge + kBadge * (1.0f + 0.5f * kBadgeSwell) + kGap;
    constexpr float kRowWidth = kReferenceLayout.x - kBeside - kGap - kUndoWidth - kGap - kGearSize - kEdge;

    engine::Image& badge = Panel(column, "LevelBadge", FromTopLeft(kEdge, kEdge, {kBadge, kBadge}), kAccent);
    // Swelling about its centre keeps the badge's growth to half a swell on each side.
    auto& badgeRect = *badge.gameObject().GetComponent<RectTransform>();
    badgeRect.pivot = {0.5f, 0.5f};
    badgeRect.anchoredPosition += Vec2(0.5f * kBadge, -0.5f * kBadge);
    // Captioned, so the number reads as the level and not as another score.
    Label(badge.gameObject(), "LevelBadgeCaption", {0.0f, 0.68f}, {1.0f, 0.94f}, screen_text::kLevelCaption, 36.0f, kShade);
    panel.levelTMP = Label(badge.gameObject(), "Level", {0.0f, 0.0f}, {1.0f, 0.76f}, "1", 104.0f, kShade);
    auto& animation = badge.gameObject().AddComponent<engine::Animation>();
    animation.AddClip(LevelUpClip(badge.gameObject()));
    panel.levelUpAnimation = animation;

    engine::TextLabel& score = Label(column, "Score", FromTopLeft(kBeside, kEdge, {kRowWidth * 0.5f, 96.0f}), "0", 88.0f);
    score.alignment = engine::TextLabel::Alignment::Left;
    panel.scoreTMP = score;
    // The best over its caption in the row's right half: beside it, a caption longer than
    // English's four letters had no room.
    const float bestTop = kEdge + 40.0f;
    Label(column, "BestCaption", FromTopLeft(kBeside + kRowWidth * 0.5f, kEdge, {kRowWidth * 0.5f, 40.0f}),
          screen_text::kBestCaption, 32.0f, kAccent)
        .alignment = engine::TextLabel::Alignment::Right;
    engine::TextLabel& best =
        Label(column, "BestScore", FromTopLeft(kBeside + kRowWidth * 0.5f, bestTop, {kRowWidth * 0.5f, 56.0f}), "0", 48.0f,
              kAccent);
    best.alignment = engine::TextLabel::Alignment::Right;
    panel.bestScoreTMP = best;

    // The predicted bar lies under the slider, so it shows only where it reaches beyond it.
    const Spot bar = FromTopLeft(kBeside, kEdge + kBadge - 56.0f, {kRowWidth, 56.0f});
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

    // Shown by its panel only while the last move can be taken back.
    auto& undo = column.AddComponent<UndoPanel>();
    undo.undoButton = CaptionedButton(column, "UndoButton", FromTopRight(kEdge + kGearSize + kGap, kEdge, {kUndoWidth, kGearSize}),
                                      screen_text::kUndo, 52.0f);
    undo.undoButton->gameObject().SetActive(false);
    SettingsGear(column);
    GuidedRoundParts(root, column);
    MergeFeedbackParts(root, column, *score.gameObject().GetComponent<RectTransform>());

    // The daily board has no undo: its slot holds the way back to the main game, and the
    // band's foot under the bar says whose board this is.
    auto& daily = column.AddComponent<DailyHudPanel>();
    engine::TextLabel& tag = Label(column, "DailyTag", FromTopLeft(kBeside, kEdge + kBadge, {kReferenceLayout.x - kBeside - kEdge, 38.0f}),
                                   "", 36.0f, kAccent);
    tag.alignment = engine::TextLabel::Alignment::Left;
    daily.tagTMP = tag;
    daily.mainGameButton = CaptionedButton(column, screen_text::kMainGameName,
                                           FromTopRight(kEdge + kGearSize + kGap, kEdge, {kUndoWidth, kGearSize}),
                                           screen_text::kMainGame, 52.0f);
    daily.mainGameButton->gameObject().SetActive(false);
    // The main round's difficulty takes the same line, which the daily board leaves empty, as
    // wide as the bar over it: further right it would touch the undo button's foot.
    auto& difficulty = column.AddComponent<DifficultyTag>();
    engine::TextLabel& named =
        Label(column, "DifficultyTag", FromTopLeft(kBeside, kEdge + kBadge, {kRowWidth, 38.0f}), "", 36.0f, kAccent);
    named.alignment = engine::TextLabel::Alignment::Left;
    difficulty.tagTMP = named;

    ReplayBar(column);
}

// A button's face drawn as an outline: a rim of `rim` round an inside of `inside`, under the
// caption. A switch's OFF shows so, against its filled ON, so that the two differ in shape and
// not only in colour; the danger button is outlined for good.
GameObject& Hollow(engine::Button& button, Color rim, Color inside) {
    constexpr float kRim = 7.0f;
    engine::Image& outer = Panel(button.gameObject(), "Hollow", {0.0f, 0.0f}, {1.0f, 1.0f}, rim);
    outer.raycastTarget = false;
    outer.transform().SetSiblingIndex(0);
    engine::Image& middle = Panel(outer.gameObject(), "Inside", {0.0f, 0.0f}, {1.0f, 1.0f}, inside);
    middle.raycastTarget = false;
    middle.gameObject().GetComponent<RectTransform>()->sizeDelta = {-2.0f * kRim, -2.0f * kRim};
    return outer.gameObject();
}

// One row of the settings popup, in a frame the panel places: the caption on the left and a
// button showing the choice on the right; an action is one wide button.
SettingsPanel::Row SettingsRow(GameObject& list, const SettingEntry& entry) {
    SettingsPanel::Row row;
    row.name = entry.name;
    GameObject& frame = Child(list, "Row_" + entry.name, FromTopLeft(0.0f, 0.0f, {960.0f, kButtonHeight}));
    row.frame = *frame.GetComponent<RectTransform>();
    const std::string name = std::string(screen_text::kSettingPrefix) + entry.name;
    if (entry.kind == SettingEntry::Kind::Action) {
        // A quiet button, narrower than the rows, its caption in the warning colour: not one
        // to press on the way past. The question it asks has the loud one.
        engine::Button& button = CaptionedButton(frame, name, {0.2f, 0.0f}, {0.8f, 1.0f}, entry.label, 44.0f);
        if (auto* face = button.gameObject().GetComponent<engine::Image>()) {
            face->color = kQuiet;
            row.face = *face;
        }
        if (auto* caption = button.gameObject().GetComponentInChildren<engine::TextLabel>()) caption->color = kDanger;
        row.button = button;
        return row;
    }
    engine::TextLabel& caption = Label(frame, "Caption_" + entry.name, {0.0f, 0.0f}, {0.68f, 1.0f}, entry.label, 48.0f);
    caption.alignment = engine::TextLabel::Alignment::Left;
    engine::Button& button = CaptionedButton(frame, name, {0.70f, 0.0f}, {1.0f, 1.0f}, "", 48.0f);
    if (auto* face = button.gameObject().GetComponent<engine::Image>()) {
        face->color = kChoice;
        row.face = *face;
    }
    if (entry.kind == SettingEntry::Kind::Switch) row.hollow = engine::Ref<GameObject>(Hollow(button, kOffRim, kHollowInside));
    row.button = button;
    row.value = button.gameObject().GetComponentInChildren<engine::TextLabel>();
    return row;
}

// Two buttons side by side in one frame, which the first row carries, so that the list grows by
// no line for the second.
std::array<SettingsPanel::Row, 2> ButtonPairRow(GameObject& list, const SettingEntry& left, const SettingEntry& right,
                                                float fontSize) {
    GameObject& frame = Child(list, "Row_" + left.name, FromTopLeft(0.0f, 0.0f, {960.0f, kButtonHeight}));
    std::array<SettingsPanel::Row, 2> rows;
    rows[0].frame = *frame.GetComponent<RectTransform>();
    const std::array<const SettingEntry*, 2> entries{&left, &right};
    for (std::size_t i = 0; i < 2; ++i) {
        const SettingEntry& entry = *entries[i];
        rows[i].name = entry.name;
        const float from = i == 0 ? 0.0f : 0.51f;
        rows[i].button = CaptionedButton(frame, std::string(screen_text::kSettingPrefix) + entry.name, {from, 0.0f},
                                         {from + 0.49f, 1.0f}, entry.label, fontSize);
    }
    return rows;
}

// The action that clears data is the quiet one: outlined in red with a smaller red caption,
// narrower than its neighbour and a gap away from it, so that it is not pressed on the way past.
// The question it asks has the loud red button.
std::array<SettingsPanel::Row, 2> ActionPairRow(GameObject& list, const SettingEntry& left, const SettingEntry& right) {
    std::array<SettingsPanel::Row, 2> rows = ButtonPairRow(list, left, right, 46.0f);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Button* button = rows[i].button.get();
        if (button == nullptr) continue;
        auto* face = button->gameObject().GetComponent<engine::Image>();
        if (rows[i].name != setting::kClearData) {
            if (face) face->color = kChoice;
            continue;
        }
        if (face) face->color = kQuiet;
        Hollow(*button, kDanger, kHollowInside);
        if (auto* caption = button->gameObject().GetComponentInChildren<engine::TextLabel>()) {
            caption->color = kDanger;
            caption->fontSize = 36.0f;
        }
        if (auto* rect = button->gameObject().GetComponent<RectTransform>()) {
            rect->anchorMin.x = i == 0 ? 0.0f : 0.62f;
            rect->anchorMax.x = i == 0 ? 0.38f : 1.0f;
        }
    }
    return rows;
}

// Each switch's button names its setting before its choice.
std::array<SettingsPanel::Row, 2> SwitchPairRow(GameObject& list, const SettingEntry& left, const SettingEntry& right) {
    std::array<SettingsPanel::Row, 2> rows = ButtonPairRow(list, left, right, 36.0f);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Button* button = rows[i].button.get();
        if (button == nullptr) continue;
        if (auto* face = button->gameObject().GetComponent<engine::Image>()) {
            face->color = kChoice;
            rows[i].face = *face;
        }
        rows[i].hollow = engine::Ref<GameObject>(Hollow(*button, kOffRim, kHollowInside));
        rows[i].value = button->gameObject().GetComponentInChildren<engine::TextLabel>();
        rows[i].namesSetting = true;
    }
    return rows;
}

// Under the difficulty's caption, in the row's lower third that the centred caption leaves
// free, the note of a choice that waits for the next round.
engine::TextLabel& DifficultyNote(RectTransform& row) {
    engine::TextLabel& note = Label(row.gameObject(), "Note", {0.0f, 0.02f}, {0.68f, 0.33f}, "", 30.0f, kAccent);
    note.alignment = engine::TextLabel::Alignment::Left;
    return note;
}

// The question "clear all data" asks, over the rows, around the card's middle.
void ClearConfirmation(GameObject& card, SettingsPanel& panel) {
    engine::Image& cover = Panel(card, "ClearConfirmation", {0.0f, 0.0f}, {1.0f, 1.0f}, kCard);
    cover.raycastTarget = true;
    GameObject& question = cover.gameObject();
    panel.questionText =
        Label(question, "Question", FromMiddle(240.0f, {960.0f, 110.0f}), screen_text::kClearQuestion, 60.0f, kAccent);
    panel.warningText = Label(question, "Warning", FromMiddle(120.0f, {960.0f, 90.0f}), screen_text::kClearWarning, 34.0f);
    engine::Button& yes = CaptionedButton(question, screen_text::kConfirmName,
                                          {{0.5f, 0.5f}, {-210.0f, -60.0f}, {380.0f, kButtonHeight}},
                                          screen_text::kClearYes, 52.0f);
    panel.confirmCaption = yes.gameObject().GetComponentInChildren<engine::TextLabel>();
    if (auto* face = yes.gameObject().GetComponent<engine::Image>()) face->color = kDanger;
    engine::Button& no = CaptionedButton(question, screen_text::kCancelName,
                                         {{0.5f, 0.5f}, {210.0f, -60.0f}, {380.0f, kButtonHeight}},
                                         screen_text::kClearNo, 52.0f);
    no.cancel = true;
    panel.confirmation = engine::Ref<GameObject>(question);
    panel.confirmButton = yes;
    panel.cancelButton = no;
    // A popup just made asks nothing until a press does.
    question.SetActive(false);
}

// What "transfer progress" shows over the rows: the code as a QR code, its text a page at a
// time in lines to copy by hand where the clipboard fails, and what came of a code entered.
void TransferNotice(GameObject& card, SettingsPanel& panel) {
    engine::Image& cover = Panel(card, "TransferNotice", {0.0f, 0.0f}, {1.0f, 1.0f}, kCard);
    cover.raycastTarget = true;
    GameObject& notice = cover.gameObject();
    panel.transferTitle = Label(notice, "Title", FromMiddle(560.0f, {960.0f, 110.0f}), "", 60.0f, kAccent);
    panel.transferText = Label(notice, "Text", FromMiddle(430.0f, {960.0f, 110.0f}), "", 34.0f);
    panel.transferQrFrame = engine::Ref<GameObject>(Child(notice, "QrCode", FromMiddle(100.0f, {540.0f, 540.0f})));
    panel.transferCode = Label(notice, "Code", FromMiddle(-290.0f, {960.0f, 220.0f}), "", 26.0f, kAccent);
    panel.transferPage = Label(notice, "Page", FromMiddle(-420.0f, {960.0f, 40.0f}), "", 26.0f);
    engine::Button& next = CaptionedButton(notice, screen_text::kTransferNextName,
                                           {{0.5f, 0.5f}, {-210.0f, -540.0f}, {380.0f, kButtonHeight}}, SettingsPanel::kNextPage, 52.0f);
    engine::Button& done = CaptionedButton(notice, screen_text::kTransferDoneName,
                                           {{0.5f, 0.5f}, {210.0f, -540.0f}, {380.0f, kButtonHeight}}, screen_text::kOk, 52.0f);
    done.cancel = true;
    panel.transfer = engine::Ref<GameObject>(notice);
    panel.transferDone = done;
    notice.SetActive(false);
    panel.transferNext = next;
}

// The card spans the column's height; the title and the done button share its top band and
// the rows the rest, which the panel lays out in one column or, where the card is too short
// for rows a finger can press, in two side by side (the card widening into the room a screen
// held sideways has at its sides).
void BuildSettings(GameObject& root) {
    // The shade takes every press, so nothing under the popup reacts while it is open.
    GameObject& column = ScreenRoot(root, GUIScreenType::Settings, kPopupOrder, kShade);
    constexpr float kMargin = 60.0f, kBandTop = 30.0f, kBand = kBandTop + kButtonHeight + 30.0f;
    engine::Image& face = Panel(column, "Card", {0.5f, 0.0f}, {0.5f, 1.0f}, kCard);
    GameObject& card = face.gameObject();
    auto& cardRect = *card.GetComponent<RectTransform>();
    cardRect.sizeDelta = {kReferenceLayout.x - 40.0f, -40.0f};
    Label(card, "Title", FromTopLeft(kMargin, kBandTop, {560.0f, kButtonHeight}), screen_text::kSettingsTitle, 100.0f,
          kAccent)
        .alignment = engine::TextLabel::Alignment::Left;
    auto& panel = card.AddComponent<SettingsPanel>();
    panel.card = cardRect;
    panel.cardMargin = kMargin;
    panel.rowWidth = kReferenceLayout.x - 40.0f - 2.0f * kMargin;

    GameObject& list = card.scene().CreateObject("List", &card.transform());
    panel.list = Inset(list, kMargin, kBand, kMargin, 40.0f);
    const std::vector<SettingEntry>& entries = SettingEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool paired = i + 1 < entries.size() && entries[i].kind == SettingEntry::Kind::Action &&
                            entries[i + 1].kind == SettingEntry::Kind::Action;
        if (entries[i].sharesRow && i + 1 < entries.size()) {
            for (SettingsPanel::Row& row : SwitchPairRow(list, entries[i], entries[i + 1])) panel.rows.push_back(std::move(row));
            ++i;
            continue;
        }
        if (!paired) {
            panel.rows.push_back(SettingsRow(list, entries[i]));
            if (entries[i].name == setting::kDifficulty) panel.note = DifficultyNote(*panel.rows.back().frame);
            continue;
        }
        for (SettingsPanel::Row& row : ActionPairRow(list, entries[i], entries[i + 1])) panel.rows.push_back(std::move(row));
        ++i;
    }
    engine::Button& done = CaptionedButton(card, screen_text::kCloseName,
                                           FromTopRight(kMargin, kBandTop, {320.0f, kButtonHeight}), screen_text::kDone, 72.0f);
    done.cancel = true;
    panel.closeButton = done;
    ClearConfirmation(card, panel);
    TransferNotice(card, panel);
}

// A gold ribbon across the card's top edge, with its halo and sparks behind it; shown by the
// panel only when the round beat the best.
void NewBestBadge(GameObject& column, GameOverPanel& panel) {
    GameObject& holder = Child(column, screen_text::kNewBestName, FromMiddle(655.0f, {480.0f, 110.0f}));
    auto& celebration = holder.AddComponent<ResultCelebration>();
    Color halo = kAccent;
    halo.a = 0.0f;
    engine::Image& glow = Panel(holder, "Glow", FromMiddle(0.0f, {600.0f, 200.0f}), halo);
    glow.raycastTarget = false;
    celebration.glow = glow;
    celebration.sparkLayer = engine::Ref<GameObject>(Child(holder, "Sparks", {0.5f, 0.5f}, {0.5f, 0.5f}));
    engine::Image& ribbon = Panel(holder, "Ribbon", {0.0f, 0.0f}, {1.0f, 1.0f}, kAccent);
    ribbon.raycastTarget = false;
    Label(ribbon.gameObject(), "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, screen_text::kNewBest, 64.0f, kShade);
    panel.newBestBadge = engine::Ref<GameObject>(holder);
    holder.SetActive(false);
}

// The result: a title, the level number, the round's score and the best, and a daily round's
// share line, around the middle of the column so that a short landscape safe area still holds
// them; the next button at the bottom.
void BuildResult(GameObject& root, GUIScreenType type, const char* title, const char* next) {
    GameObject& column = ScreenRoot(root, type, kResultOrder, kShade);
    // The figures stand on a card of their own: read off the dimmed board they were lost in it.
    engine::Image& card = Panel(column, "ResultCard", FromMiddle(150.0f, {980.0f, 1000.0f}), kCard);
    card.raycastTarget = false;
    Label(column, "Title", FromMiddle(520.0f, {940.0f, 160.0f}), title, 120.0f, kAccent);
    auto& panel = column.AddComponent<GameOverPanel>();
    panel.levelCaptionTMP = Label(column, "LevelCaption", FromMiddle(385.0f, {600.0f, 60.0f}), screen_text::kLevelCaption, 52.0f);
    panel.scoreTMP = Label(column, "Score", FromMiddle(270.0f, {600.0f, 160.0f}), "", 140.0f);
    Label(column, "RoundScoreCaption", FromMiddle(150.0f, {600.0f, 56.0f}), screen_text::kScoreCaption, 48.0f);
    panel.roundScoreTMP = Label(column, "RoundScore", FromMiddle(70.0f, {800.0f, 100.0f}), "", 90.0f);
    Label(column, "BestCaption", FromMiddle(-30.0f, {600.0f, 56.0f}), screen_text::kBestCaption, 48.0f, kAccent);
    panel.bestScoreTMP = Label(column, "BestScore", FromMiddle(-100.0f, {800.0f, 84.0f}), "", 76.0f, kAccent);
    panel.shareTitleTMP = Label(column, "ShareTitle", FromMiddle(-185.0f, {940.0f, 50.0f}), "", 42.0f, kAccent);
    panel.shareResultTMP = Label(column, "ShareResult", FromMiddle(-240.0f, {940.0f, 50.0f}), "", 42.0f);
    panel.streakTMP = Label(column, "DailyStreak", FromMiddle(-300.0f, {940.0f, 50.0f}), "", 38.0f, kAccent);
    // Where a daily round's share line would stand: the main game has none.
    panel.resetNoteTMP = Label(column, "ResetNote", FromMiddle(-210.0f, {940.0f, 60.0f}), "", 44.0f);
    NewBestBadge(column, panel);
    panel.nextBtn = CaptionedButton(column, "Next", FromBottom(80.0f, {700.0f, kButtonHeight}), next, 80.0f);
    panel.shareButton = CaptionedButton(column, screen_text::kShareName, {{0.5f, 0.0f}, {235.0f, 80.0f}, {440.0f, kButtonHeight}},
                                        GameOverPanel::kShareCaption, 72.0f);
    panel.shareButton->gameObject().SetActive(false);
    // Between the card and the buttons, on a strip of its own so that it reads as news.
    engine::Image& note = Panel(column, screen_text::kCopyNoteName, FromBottom(300.0f, {960.0f, 90.0f}), kCard);
    note.raycastTarget = false;
    panel.copyNoteTMP = Label(note.gameObject(), "Caption", {0.03f, 0.0f}, {0.97f, 1.0f}, "", 44.0f, kAccent);
    panel.copiedColor = kAccent;
    panel.refusedColor = kRefused;
    panel.copyNote = engine::Ref<GameObject>(note.gameObject());
    note.gameObject().SetActive(false);
}

}  // namespace

// The same numbers the template and its panel place the buttons by, in pixels.
engine::Rect StartButtonsArea(const engine::Display& display) {
    const engine::Rect safe = display.safeArea();
    const float unit = engine::CanvasScaler::ScaleFactorFor(display, kReferenceLayout, kMinimumDpPerUnit);
    if (!StartPanel::ButtonsBeside(display)) {
        const float width = 820.0f * unit;
        return {safe.x + 0.5f * (safe.width - width), safe.y + 60.0f * unit, width, (kStartBandHeight - 60.0f) * unit};
    }
    const Vec2 size = kStartBlockSize * unit;
    const float middle = safe.y + 0.5f * safe.height - 0.5f * kHudBandHeight * unit;
    return {safe.x + safe.width - kStartBlockInset * unit - size.x, middle - 0.5f * size.y, size.x, size.y};
}

engine::Rect ClearOfStartButtons(const engine::Display& display) {
    const engine::Rect buttons = StartButtonsArea(display);
    const float clearance = kStartClearance * engine::CanvasScaler::ScaleFactorFor(display, kReferenceLayout, kMinimumDpPerUnit);
    const float w = static_cast<float>(display.width()), h = static_cast<float>(display.height());
    if (StartPanel::ButtonsBeside(display)) return {0.0f, 0.0f, std::max(buttons.x - clearance, 1.0f), h};
    const float bottom = buttons.y + buttons.height + clearance;
    return {0.0f, bottom, w, std::max(h - bottom, 1.0f)};
}

engine::TemplatePtr MakeTutorialScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::Tutorial), BuildTutorial);
}

engine::TemplatePtr MakeGameplayScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::Gameplay), BuildGameplay);
}

engine::TemplatePtr MakeGameoverWinScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::GameoverWin), [](GameObject& root) {
        BuildResult(root, GUIScreenType::GameoverWin, screen_text::kWinTitle, screen_text::kNext);
        if (auto* screen = root.GetComponent<GUIScreen>()) SoundBindings::BindOpening(screen->PreOpenEvent, Sound::LevelWin);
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

engine::TemplatePtr MakeDailyScreen() { return engine::MakeTemplate(ToString(GUIScreenType::Daily), BuildDaily); }

engine::TemplatePtr MakeSettingsScreen() {
    return engine::MakeTemplate(ToString(GUIScreenType::Settings), BuildSettings);
}

std::vector<engine::TemplatePtr> MakeScreenTemplates() {
    return {MakeGameplayScreen(), MakeGameoverWinScreen(), MakeGameoverLoseScreen(), MakeTutorialScreen(),
            MakeStatisticsScreen(), MakeSettingsScreen(), MakeDailyScreen()};
}

void RegisterScreenTemplates() {
    for (const engine::TemplatePtr& t : MakeScreenTemplates()) ScreenTemplateRegistry::Register(t->name, t);
}

void RegisterScreenTemplates(engine::Scene& scene) {
    engine::Scene::Scope in(scene);
    RegisterScreenTemplates();
}

}  // namespace game
