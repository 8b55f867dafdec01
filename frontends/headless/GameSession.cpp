// Driving the main scene from a script, and reading its state back.
#include "frontends/headless/GameSession.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/services/Clipboard.h"
#include "engine/services/ShareSheet.h"
#include "game/assist/HintController.h"
#include "game/assist/UndoMove.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/CameraPunch.h"
#include "game/board/Grid.h"
#include "game/board/KeyboardCursor.h"
#include "game/board/TapAim.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/connections/Link.h"
#include "game/connections/LinkManager.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/GameManager.h"
#include "game/flow/ReplayViewer.h"
#include "game/flow/Statistics.h"
#include "game/gui/DailyArchivePanel.h"
#include "game/gui/DailyHudPanel.h"
#include "game/gui/DifficultyTag.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/GameplayPanel.h"
#include "game/gui/MergeFeedback.h"
#include "game/gui/ScreenReaderFeed.h"
#include "game/gui/SettingsPanel.h"
#include "game/gui/StartPanel.h"
#include "game/gui/StatisticsPanel.h"
#include "game/gui/UndoPanel.h"
#include "game/scene/ScreenTemplates.h"
#include "game/settings/SettingsManager.h"
#include "game/locale/Localization.h"

namespace frontends::headless {

namespace {

// The object name of the button a click word stands for, where the button is found by name.
const char* NamedButton(const std::string& which) {
    // Words that are missing here, such as start, next, daily, stats, undo and today, give null,
    // and FindButton then looks for them through their panels.
    if (which == "settings") return game::screen_text::kSettingsButtonName;
    if (which == "close") return game::screen_text::kCloseName;
    if (which == "confirm") return game::screen_text::kConfirmName;
    if (which == "cancel") return game::screen_text::kCancelName;
    if (which == "skip") return game::screen_text::kGuideSkipName;
    if (which == "main") return game::screen_text::kMainGameName;
    if (which == "share") return game::screen_text::kShareName;
    if (which == "ok") return game::screen_text::kTransferDoneName;
    if (which == "older") return game::screen_text::kOlderName;
    if (which == "newer") return game::screen_text::kNewerName;
    return nullptr;
}

// An active button of that object name on an open screen, the latest opened first (the one on top).
engine::Button* FindNamedButton(game::GUIManager& gui, const std::string& objectName) {
    // Walked backwards so that when two open screens both have a button of this name, the one
    // opened later gets the press. An entry may be null, and a hidden button is passed over, so
    // the search goes on to the screens below.
    for (auto it = gui.AllOpenedUIScreens.rbegin(); it != gui.AllOpenedUIScreens.rend(); ++it) {
        game::GUIScreen* s = it->get();
        if (!s) continue;
        for (engine::Button* b : s->gameObject().GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name() == objectName && b->gameObject().activeInHierarchy()) return b;
    }
    return nullptr;
}

// Toggle, TransferJson and ButtonCentre all find the settings through here. Null means that no
// settings screen is open, or that the one found has no panel in it.
game::SettingsPanel* OpenSettings(game::GUIManager& gui) {
    for (const auto& screen : gui.AllOpenedUIScreens)
        if (game::GUIScreen* s = screen.get())
            if (s->GUIScreenType == game::GUIScreenType::Settings)
                return s->gameObject().GetComponentInChildren<game::SettingsPanel>();
    return nullptr;
}

game::DailyArchivePanel* OpenArchive(game::GUIManager& gui) {
    for (const auto& screen : gui.AllOpenedUIScreens)
        if (game::GUIScreen* s = screen.get())
            if (s->GUIScreenType == game::GUIScreenType::Daily)
                return s->gameObject().GetComponentInChildren<game::DailyArchivePanel>();
    return nullptr;
}

// The row button of the open page's row, or none; today's row only where the first page shows it.
engine::Button* DayRowButton(game::DailyArchivePanel& archive, std::size_t row, bool today = false) {
    // Row 0 belongs to today only on page 0. On page 1 the same row holds another day, so asking
    // for today there finds no button rather than the wrong one.
    if (today && archive.page() != 0) return nullptr;
    if (row >= archive.rows.size()) return nullptr;
    // A row button that exists but is hidden counts as none, by the same test ArchiveJson uses to
    // leave out a row.
    engine::Button* b = archive.rows[row].button.get();
    return b && b->gameObject().activeInHierarchy() ? b : nullptr;
}

// What the open daily screen shows: its page and each row's day and result.
// A point in the board's world to a thousandth, short enough for a state line every frame.
nlohmann::ordered_json Point(engine::Vec3 p) {
    // Scales, rounds and scales back: 1.23456 becomes 1234.56, then 1235, then 1.235. Widening to
    // double first keeps the tail of a float out of the printed number.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    return {round(p.x), round(p.y), round(p.z)};
}

// Has no default case, so a compiler can warn when a new motion is added; until it gets a case it
// would read as "still".
const char* MotionName(game::Link::Motion motion) {
    switch (motion) {
        case game::Link::Motion::Slide: return "slide";
        case game::Link::Motion::Sink: return "sink";
        case game::Link::Motion::Still: break;
    }
    return "still";
}

// Every link on show, whether or not the link manager still stores it: its two ends (the
// bridge's mesh spans half a unit each way along its local x), the value it shows, its motion.
nlohmann::ordered_json LinkViewJson(engine::Scene& scene, const game::LinkManager* links) {
    std::vector<const game::Link*> kept;
    if (links)
        for (const game::Connection& c : links->StoredConnections()) kept.push_back(links->GetLink(c));
    nlohmann::ordered_json view = nlohmann::ordered_json::array();
    for (game::Link* link : scene.FindObjectsOfType<game::Link>()) {
        // Compared by address, so a link that is still drawn after the manager dropped it reports
        // false. Without a link manager kept is empty and each link reports false.
        const bool stored = std::find(kept.begin(), kept.end(), link) != kept.end();
        const engine::Transform& t = link->transform();
        // TransformPoint applies the link's place, turn and size. An unturned link at (3, 1, 0)
        // scaled to 2 along x has its ends at (2, 1, 0) and (4, 1, 0). The JSON library makes an
        // object of a braced list only when its items are pairs led by a string, so the two points
        // stay an array.
        view.push_back({{"ends", {Point(t.TransformPoint({-0.5f, 0.0f, 0.0f})), Point(t.TransformPoint({0.5f, 0.0f, 0.0f}))}},
                        {"value", link->shownValue()},
                        {"motion", MotionName(link->motion())},
                        {"stored", stored}});
    }
    return view;
}

// Every block on show, on a tile or on its way into one.
nlohmann::ordered_json BlockViewJson(engine::Scene& scene) {
    nlohmann::ordered_json view = nlohmann::ordered_json::array();
    // Goes through the scene and not through the grid's tiles, since a block on its way into a
    // tile would be missed there.
    for (game::Block* block : scene.FindObjectsOfType<game::Block>())
        view.push_back({{"at", Point(block->transform().position())}, {"value", block->value}, {"moving", block->IsInMotion()}});
    return view;
}

// Gives null when the daily screen is not open. The date and result of a row are the words its
// labels show, whereas Pick compares the day's own date from DaysShown.
nlohmann::ordered_json ArchiveJson(game::GUIManager& gui) {
    game::DailyArchivePanel* archive = OpenArchive(gui);
    if (!archive) return nullptr;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < archive->rows.size(); ++i) {
        const auto& row = archive->rows[i];
        // Hidden rows are left out, so a place in the output counts the rows on show and need not
        // equal the row's index in the panel.
        if (!row.button || !row.button->gameObject().activeInHierarchy()) continue;
        rows.push_back({{"date", row.dateTMP ? row.dateTMP->text : std::string()},
                        {"result", row.resultTMP ? row.resultTMP->text : std::string()}});
    }
    return {{"page", archive->page()}, {"pages", archive->pageCount()}, {"days", archive->days().size()}, {"rows", rows}};
}

// What the settings' transfer notice shows (null while it is hidden): its title, its text and
// the whole code it shows (null when it shows none); and the question the popup asks, if any.
nlohmann::ordered_json TransferJson(game::GUIManager& gui) {
    game::SettingsPanel* panel = OpenSettings(gui);
    if (!panel) return nullptr;
    nlohmann::ordered_json j;
    const auto text = [](const engine::Ref<engine::TextLabel>& label) { return label ? label->text : std::string(); };
    // Set before the test so that the key is present even while the notice is hidden, and keeps
    // its place: ordered_json writes keys in the order they were first added.
    j["notice"] = nullptr;
    if (panel->showingTransfer())
        j["notice"] = {{"title", text(panel->transferTitle)},
                       {"text", text(panel->transferText)},
                       {"code", panel->shownCode().empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(panel->shownCode())}};
    // The null is wrapped in the JSON type on purpose. Next to a std::string, a bare nullptr in
    // the other arm would be converted to a string instead of a JSON null.
    j["question"] = panel->asking() ? nlohmann::ordered_json(text(panel->questionText)) : nlohmann::ordered_json(nullptr);
    j["note"] = panel->note ? panel->note->text : std::string();
    return j;
}

// The buttons of the player's aids and modes, found through their panels: daily and stats on
// the start screen, close on the statistics screen, undo on the HUD (hidden, and so no button,
// while there is nothing to undo).
engine::Button* PlayButton(game::GUIManager& gui, const std::string& which) {
    for (auto it = gui.AllOpenedUIScreens.rbegin(); it != gui.AllOpenedUIScreens.rend(); ++it) {
        game::GUIScreen* s = it->get();
        if (!s) continue;
        engine::GameObject& root = s->gameObject();
        engine::Button* b = nullptr;
        // Each screen is asked for one panel only, in this order. A screen with a StartPanel
        // answers just daily and stats; for close or undo it gives null, and the walk goes on to
        // the next screen.
        if (auto* start = root.GetComponentInChildren<game::StartPanel>())
            b = which == "daily" ? start->dailyButton.get() : which == "stats" ? start->statisticsButton.get() : nullptr;
        else if (auto* stats = root.GetComponentInChildren<game::StatisticsPanel>(); stats && which == "close")
            b = stats->closeButton.get();
        else if (auto* undo = root.GetComponentInChildren<game::UndoPanel>(); undo && which == "undo")
            b = undo->undoButton.get();
        // The activity test sits after the choice, so a hidden button does not end the search. It
        // is also what makes "click undo" report a missing button while there is nothing to undo.
        if (b && b->gameObject().activeInHierarchy()) return b;
    }
    return nullptr;
}

// The button of an open screen, found through its panel: start on the tutorial, next on a result.
engine::Button* FindButton(game::GUIManager& gui, const std::string& which) {
    // The lookups run from the most exact to the most general. A word with an object name is tried
    // by that name first, and finding nothing is no failure yet. So "close" tries the common close
    // name, then the daily screen's own, and last the statistics panel in PlayButton.
    if (const char* name = NamedButton(which))
        if (engine::Button* b = FindNamedButton(gui, name)) return b;
    if (which == "close")
        if (engine::Button* b = FindNamedButton(gui, game::screen_text::kDailyCloseName)) return b;
    // With the daily screen open this answer is final, even when it is null because another page
    // is showing.
    if (which == "today")
        if (game::DailyArchivePanel* archive = OpenArchive(gui)) return DayRowButton(*archive, 0, true);
    // Returns whatever PlayButton finds, null included, so these four words do not reach the loop
    // below.
    if (which == "daily" || which == "stats" || which == "close" || which == "undo") return PlayButton(gui, which);
    for (const auto& screen : gui.AllOpenedUIScreens) {
        game::GUIScreen* s = screen.get();
        if (!s) continue;
        engine::GameObject& root = s->gameObject();
        if (which == "start") {
            // An empty button reference does not end the search; the next open screen is tried.
            if (auto* panel = root.GetComponentInChildren<game::StartPanel>())
                if (engine::Button* b = panel->tapToStartButton.get()) return b;
        } else if (auto* panel = root.GetComponentInChildren<game::GameOverPanel>()) {
            if (engine::Button* b = panel->nextBtn.get()) return b;
        }
    }
    return nullptr;
}

// Whether the element is the button's object or lies inside it.
bool Within(const engine::GameObject* element, const engine::GameObject& button) {
    // Climbs from the element through its parents and compares addresses. A ray often hits the
    // caption lying inside a button, which has to count as the button. A null element, when the
    // ray hit nothing, gives false.
    for (const engine::Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &button) return true;
    return false;
}

// The number a label shows, or null when it shows none.
nlohmann::ordered_json ShownNumber(const engine::Ref<engine::TextLabel>& label) {
    if (!label || label->text.empty()) return nullptr;
    // Scores are shown with their thousands grouped the language's way; the number is what they
    // stand for.
    std::string digits = label->text;
    const std::string_view mark = label->scene().context().Get<game::Localization>().language().digitGroupSeparator;
    // The search resumes where the mark was removed. With a comma as the mark, "1,234,567" loses
    // the one at index 1 and becomes "1234,567", then the one at index 4 and becomes "1234567".
    // The erased length is the mark's own, so a mark of several bytes goes as a whole.
    for (std::size_t at = digits.find(mark); at != std::string::npos; at = digits.find(mark, at)) digits.erase(at, mark.size());
    try {
        std::size_t used = 0;
        const long long value = std::stoll(digits, &used);
        // stoll stops at the first character that is not a digit, so a text such as "12 pts" has
        // used = 2 against a size of 6 and falls through to null. Both exceptions stoll throws,
        // for no number and for one out of range, derive from logic_error and end in null as well.
        if (used == digits.size()) return value;
    } catch (const std::logic_error&) {
    }
    return nullptr;
}

// Every setting by its name: a switch as a bool, a choice by its name.
nlohmann::ordered_json SettingsJson(const game::SettingsManager& settings) {
    // Made an object from the start, so that having no entries would give {} and not null. An
    // entry of any other kind than these two adds no key.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const game::SettingEntry& entry : game::SettingEntries()) {
        if (entry.kind == game::SettingEntry::Kind::Switch)
            j[entry.name] = settings.On(entry.name);
        else if (entry.kind == game::SettingEntry::Kind::Choice)
            j[entry.name] = settings.ChoiceName(entry.name);
    }
    return j;
}

// The effects played since the last state line: the clip's name and the pitch it played at.
nlohmann::ordered_json SoundsJson(engine::Scene& scene) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    engine::RecordingAudioDevice* recorder = scene.System<engine::AudioOutput>().recorder();
    // Without a recorder the list is empty, which looks the same as a stretch without sounds.
    if (!recorder) return j;
    for (const engine::PlayRequest& request : recorder->played()) {
        nlohmann::ordered_json sound;
        sound["clip"] = request.clip ? request.clip->name() : std::string();
        sound["pitch"] = request.pitch;
        j.push_back(sound);
    }
    // Reading empties the record, so each effect is reported once. Two state lines without a frame
    // between them show the sounds only in the first.
    recorder->Clear();
    return j;
}

// The looping channel as the game set it: its clip (null for none) and whether it sounds.
nlohmann::ordered_json MusicJson(engine::Scene& scene) {
    const engine::LoopRequest& loop = scene.System<engine::AudioOutput>().loop();
    nlohmann::ordered_json j;
    j["clip"] = loop.clip ? nlohmann::ordered_json(loop.clip->name()) : nlohmann::ordered_json(nullptr);
    // The flag alone is not enough: with no clip set this reads false even if the loop is marked
    // as playing.
    j["playing"] = loop.clip != nullptr && loop.playing;
    return j;
}

// Loads the stored record anew on each call, so it reports what has been saved. What the open
// statistics screen shows comes from StatisticsScreenJson, and the two can be compared.
nlohmann::ordered_json StatisticsJson() {
    const game::Statistics s = game::Statistics::Load(engine::PreferenceStore());
    nlohmann::ordered_json j;
    j["played"] = s.roundsPlayed;
    j["won"] = s.roundsWon;
    j["winRate"] = s.WinRate();
    j["bestScore"] = s.bestScore;
    j["highestBlock"] = s.highestBlock;
    j["streak"] = s.currentStreak;
    j["bestStreak"] = s.bestStreak;
    j["daily"] = s.dailyPlayed;
    j["recentHighest"] = s.recentHighest;
    return j;
}

// Reads the widgets and not the game's own numbers. The score here is what the label shows, while
// the top-level score in GameStateJson comes from the grid, so a script can tell when the two
// differ. The first open screen with a GameplayPanel answers; with none the result is null.
nlohmann::ordered_json HudJson(game::GUIManager& gui) {
    for (const auto& screen : gui.AllOpenedUIScreens) {
        game::GUIScreen* s = screen.get();
        if (!s) continue;
        auto* panel = s->gameObject().GetComponentInChildren<game::GameplayPanel>(true);
        if (!panel) continue;
        nlohmann::ordered_json hud;
        hud["level"] = panel->levelTMP ? panel->levelTMP->text : std::string();
        hud["progress"] = panel->progressBar ? panel->progressBar->value() : 0.0f;
        hud["predicted"] = panel->predictedProgressBar ? panel->predictedProgressBar->fillAmount() : 0.0f;
        // ShownNumber gives null for an empty label, which keeps a blank score apart from a shown
        // 0.
        hud["score"] = ShownNumber(panel->scoreTMP);
        hud["best"] = ShownNumber(panel->bestScoreTMP);
        const auto* daily = s->gameObject().GetComponentInChildren<game::DailyHudPanel>(true);
        hud["daily"] = daily && daily->tagTMP ? daily->tagTMP->text : std::string();
        const engine::Button* back = daily ? daily->mainGameButton.get() : nullptr;
        // True only while the button can be seen; a button that exists under a hidden parent gives
        // false.
        hud["mainGame"] = back && back->gameObject().activeInHierarchy();
        const auto* difficulty = s->gameObject().GetComponentInChildren<game::DifficultyTag>(true);
        hud["difficulty"] = difficulty && difficulty->tagTMP ? difficulty->tagTMP->text : std::string();
        return hud;
    }
    return nullptr;
}

// What an open result screen shows: the level number and its caption, the round's score and the best.
nlohmann::ordered_json ResultJson(game::GUIManager& gui) {
    for (const auto& screen : gui.AllOpenedUIScreens) {
        game::GUIScreen* s = screen.get();
        if (!s) continue;
        auto* panel = s->gameObject().GetComponentInChildren<game::GameOverPanel>(true);
        if (!panel) continue;
        nlohmann::ordered_json result;
        result["levelCaption"] = panel->levelCaptionTMP ? panel->levelCaptionTMP->text : std::string();
        // The level number stands in the label called scoreTMP on this panel; the round's points
        // are in roundScoreTMP. Swapping them by name would mix up the two values.
        result["level"] = ShownNumber(panel->scoreTMP);
        result["score"] = ShownNumber(panel->roundScoreTMP);
        result["best"] = ShownNumber(panel->bestScoreTMP);
        result["streak"] = panel->streakTMP ? panel->streakTMP->text : std::string();
        const engine::GameObject* badge = panel->newBestBadge.get();
        // Asks for the badge's own switch and not for its parents', unlike the share button and
        // the copy note below, which must be active all the way up.
        result["newBest"] = badge != nullptr && badge->activeSelf();
        result["note"] = panel->resetNoteTMP ? panel->resetNoteTMP->text : std::string();
        const engine::Button* share = panel->shareButton.get();
        const engine::TextLabel* caption =
            share && share->gameObject().activeInHierarchy() ? share->gameObject().GetComponentInChildren<engine::TextLabel>() : nullptr;
        // Null means that no share button is on show, or that it has no label.
        result["share"] = caption ? nlohmann::ordered_json(caption->text) : nlohmann::ordered_json(nullptr);
        const engine::GameObject* note = panel->copyNote.get();
        // The note's text counts only while the note is visible. Otherwise this is empty, even if
        // the label still holds words from an earlier copy.
        result["copy"] = note && note->activeInHierarchy() && panel->copyNoteTMP ? panel->copyNoteTMP->text : std::string();
        return result;
    }
    return nullptr;
}

// What an open statistics screen shows, row name to text.
nlohmann::ordered_json StatisticsScreenJson(game::GUIManager& gui) {
    for (const auto& screen : gui.AllOpenedUIScreens) {
        game::GUIScreen* s = screen.get();
        if (!s) continue;
        auto* panel = s->gameObject().GetComponentInChildren<game::StatisticsPanel>(true);
        if (!panel) continue;
        nlohmann::ordered_json rows;
        const auto& names = game::StatisticsPanel::StatisticsRows();
        // Names and labels are paired by position alone, so StatisticsRows and valueLabels must
        // stay in the same order. The loop ends at the shorter of the two, and a missing label
        // gives an empty text under its name.
        for (std::size_t i = 0; i < names.size() && i < panel->valueLabels.size(); ++i)
            rows[names[i]] = panel->valueLabels[i] ? panel->valueLabels[i]->text : std::string();
        return rows;
    }
    return nullptr;
}

}  // namespace

// The display gets its size before the scene is built, so whatever the build reads from it is
// already the size asked for. dt must be above 0: Frame steps by it, and Key and Press divide by
// it.
GameSession::GameSession(double dt, int screenWidth, int screenHeight, const game::MainSceneSettings& settings)
    : dt_(dt) {
    scene_.display().SetSize(screenWidth, screenHeight);
    parts_ = game::BuildMainScene(scene_, settings);
}

// The clipboard is shared by the whole process, so a refusing hook would outlive this session and
// fail the copies of the next. Only a session that set the hook removes it.
GameSession::~GameSession() {
    if (refusingCopies_) engine::Clipboard::instance().SetHook({});
}

// Each frame moves the scene by the same fixed step, however long it takes to run. Tap, Key and
// Press run their frames through here too, so these commands move game time on by themselves.
void GameSession::Frame() { scene_.Step(dt_); }

bool GameSession::Busy() const {
    const game::Grid* grid = parts_.grid.get();
    const game::ReplayViewer* viewer = parts_.replayViewer.get();
    // Comes before the other tests and overrides them: a viewer holding still counts as idle even
    // if the board or a system has work left. A caller waiting for the end of Busy therefore does
    // not wait for the replay to be resumed.
    if (viewer && viewer->holdingStill()) return false;
    return scene_.StartsPending() || scene_.SystemsBusy() || (grid && grid->isBusy()) || (viewer && viewer->playing());
}

// As with the other commands here, the string returned is the error, and an empty one means
// success. It says only that a game manager took the code; replay and replayMessage in the state
// line tell more.
std::string GameSession::Replay(const std::string& code) {
    game::GameManager* gm = parts_.gameManager.get();
    if (!gm) return "replay: the scene has no game manager";
    gm->StartReplay(code);
    return {};
}

// Works only while a replay is being watched. Pausing here stops the viewer, while Pause below
// stops the whole scene. No frame is run.
std::string GameSession::Watch(const std::string& control) {
    game::ReplayViewer* viewer = parts_.replayViewer.get();
    if (!viewer || !viewer->watching()) return "watch " + control + ": no replay is playing";
    if (control == "pause") viewer->SetPaused(true);
    if (control == "resume") viewer->SetPaused(false);
    if (control == "step") viewer->Step();
    if (control == "1x") viewer->SetSpeed(1);
    if (control == "4x") viewer->SetSpeed(4);
    return {};
}

// Puts into words what Busy answers with yes or no, for telling what a wait is still waiting for.
// With new components and a busy board it gives "starts of new components, the board's turn or
// refill"; with nothing to name it is empty.
std::string GameSession::PendingWork() const {
    std::vector<std::string> lines;
    if (scene_.StartsPending()) lines.emplace_back("starts of new components");
    if (const game::Grid* grid = parts_.grid.get(); grid && grid->isBusy()) lines.emplace_back("the board's turn or refill");
    // The list is a temporary that lives as long as the loop, so its strings can be moved out
    // instead of copied.
    for (std::string& line : scene_.PendingWork()) lines.push_back(std::move(line));
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : ", ") + line;
    return joined;
}

// Asks whether there is a point on the screen at which a tap would reach the tile. It presses
// nothing and runs no frame. A missing board, camera or tile gives false.
bool GameSession::TileInSight(int column, int row) {
    const game::Grid* grid = parts_.grid.get();
    const engine::Camera* camera = parts_.camera.get();
    const game::Tile* tile = grid ? grid->TileAt(column, row) : nullptr;
    if (!tile || !camera) return false;
    return game::TapScreenPoint(scene_, *camera, *tile, game::TapMask(scene_)).has_value();
}

std::string GameSession::Tap(int column, int row) {
    game::Grid* grid = parts_.grid.get();
    engine::Camera* camera = parts_.camera.get();
    if (!grid || !camera) return "tap: the scene has no board or camera";
    game::Tile* tile = grid->TileAt(column, row);
    // A wrong place is reported before any input is set, so a refused tap leaves the pointer and
    // the clock as they were.
    if (!tile) return "tap: no tile at " + std::to_string(column) + " " + std::to_string(row);
    const engine::Vec2 point = game::TileScreenPoint(scene_, *camera, *tile);
    scene_.input().SetPointer(true, point);
    // The pointer must be down while a frame runs, or the scene would step without having seen the
    // press. The release below is only set; the next frame, whoever runs it, is the first with the
    // pointer up.
    Frame();
    scene_.input().SetPointer(false, point);
    return {};
}

std::string GameSession::Key(engine::Key key) {
    // As for a click: right after a press UI input is locked for a moment, and a player's next
    // key comes once it takes keys again (a second of frames at most).
    const int lockFrames = static_cast<int>(std::ceil(1.0 / dt_));
    // Each turn asks again whether the event system is there, since a frame may take it away. Once
    // the wait is over the key is pressed even if input is still locked; Press, by contrast,
    // reports that.
    for (int i = 0; i < lockFrames && parts_.eventSystem && !parts_.eventSystem->isActiveAndEnabled(); ++i) Frame();
    scene_.input().PressKey(key);
    Frame();
    return {};
}

// Finds the button at once and leaves the waiting and the checks to Press. The second argument is
// the command's name, which Press puts before its messages.
std::string GameSession::Click(const std::string& button) {
    game::GUIManager* gui = parts_.guiManager.get();
    engine::UIEventSystem* events = parts_.eventSystem.get();
    if (!gui || !events) return "click: the scene has no screens";
    engine::Button* target = FindButton(*gui, button);
    if (!target) return "click " + button + ": no open screen carries that button";
    return Press(*target, "click " + button);
}

// The hook keeps its own copy of the text, because it is called long after this function has
// returned. It stays in place, so each later paste gets the same text until another one is set.
std::string GameSession::Paste(const std::string& text) {
    engine::Clipboard::instance().SetPasteHook([text] { return text; });
    return {};
}

// The refusal comes with the copy itself, as a browser's older copy command gives it.
std::string GameSession::RefuseCopies(bool refused) {
    // Remembered for the destructor, which has to know whether a hook of this session is still
    // set. Passing an empty hook takes the refusal away again.
    refusingCopies_ = refused;
    engine::Clipboard::instance().SetHook(
        refused ? engine::Clipboard::Hook([](const std::string&) { engine::Clipboard::instance().ReportCopyFailed(); })
                : engine::Clipboard::Hook());
    return {};
}

// Fails a copy that has already been made, where RefuseCopies makes each coming copy fail as it
// happens. It sets no hook, so the destructor has nothing to undo.
std::string GameSession::RefuseLastCopy() {
    engine::Clipboard::instance().ReportCopyFailed();
    return {};
}

std::string GameSession::Pick(const std::string& date) {
    game::GUIManager* gui = parts_.guiManager.get();
    game::DailyArchivePanel* archive = gui ? OpenArchive(*gui) : nullptr;
    if (!archive) return "pick: the daily screen is not open (click daily first)";
    const auto shown = archive->DaysShown();
    // The days shown and the row buttons share their index: the third day on the page has i = 2
    // and is pressed through rows[2]. The date is compared as text, so it must be written just as
    // the panel holds it.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].date == date)
            if (engine::Button* b = DayRowButton(*archive, i)) return Press(*b, "pick " + date);
    return "pick " + date + ": the daily screen's page shows no such day";
}

std::string GameSession::SetDate(const std::string& date) {
    game::GameManager* gm = parts_.gameManager.get();
    if (!gm) return "date: the scene has no game manager";
    // Replaces the game manager's source of the date with one that gives this fixed day, held as
    // its own copy. The day then stays put however many frames run, until the next call.
    gm->utcDate = [date] { return date; };
    return {};
}

// The settings must be open, because the row's real button is pressed and not the stored value
// changed. An unknown name is answered with the names of all settings, taken from the same table
// SettingsJson reads.
std::string GameSession::Toggle(const std::string& name) {
    game::GUIManager* gui = parts_.guiManager.get();
    if (!gui) return "toggle: the scene has no screens";
    game::SettingsPanel* panel = OpenSettings(*gui);
    if (!panel) return "toggle " + name + ": the settings are not open (click settings first)";
    engine::Button* target = panel->ButtonFor(name);
    if (!target) {
        std::string known;
        for (const game::SettingEntry& entry : game::SettingEntries()) known += " " + entry.name;
        return "toggle " + name + ": no such setting; the settings are" + known;
    }
    return Press(*target, "toggle " + name);
}

std::string GameSession::Press(engine::Button& target, const std::string& what) {
    if (!parts_.eventSystem) return what + ": the scene has no event system";
    // Checked before the wait, so that a button without a rectangle costs no frames. Up to here no
    // frame has run and target is still valid; after the wait only the weak reference may be used.
    if (!target.gameObject().GetComponent<engine::RectTransform>()) return what + ": the button has no rectangle";
    // Right after a press UI input is locked for a moment; a finger would press again once it
    // takes presses, so the script waits for that (a second of frames at most). A screen may
    // close and go meanwhile, so the button is held weakly across the wait.
    const engine::Ref<engine::Button> button(target);
    // Rounded up so that the wait covers at least a full second: a step of 0.3 gives 3.33 and so 4
    // frames. The loop ends sooner when the event system takes input again or is gone.
    const int lockFrames = static_cast<int>(std::ceil(1.0 / dt_));
    for (int i = 0; i < lockFrames && parts_.eventSystem && !parts_.eventSystem->isActiveAndEnabled(); ++i) Frame();
    // Fetched after the wait and not before, since one of its frames may have removed the event
    // system.
    engine::UIEventSystem* events = parts_.eventSystem.get();
    if (!events) return what + ": the scene has no event system";
    if (!button) return what + ": the button went away";
    // Measured after the wait too, so a button that moved in the meantime is pressed where it is
    // now.
    const engine::Vec2 centre = button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    // A press that cannot reach the button would do nothing; a script must hear of that
    // rather than go on as if it had clicked.
    if (!events->isActiveAndEnabled()) return what + ": UI input stays locked";
    if (!button->IsInteractable()) return what + ": the button does not take presses now";
    // The topmost element at the centre must be the button or lie inside it, such as its caption.
    // Anything else there, or nothing at all, is reported, because the press would land elsewhere.
    if (!Within(events->RaycastTop(centre), button->gameObject())) return what + ": another element covers the button";
    // Through the event system, as a finger would.
    scene_.input().SetPointer(true, centre);
    // The press takes one frame with the pointer down, as in Tap; the release waits for the next
    // frame.
    Frame();
    scene_.input().SetPointer(false, centre);
    return {};
}

void GameSession::Pause(bool paused) { scene_.SetPaused(paused); }

std::string GameSession::Resize(int width, int height) {
    scene_.display().SetSize(width, height);
    return {};
}

void GameSession::Quit() { scene_.Quit(); }

// More than a plain read: SoundsJson empties the sound record on the way, so the result should be
// kept and not asked for twice.
std::string GameSession::StateJson() { return GameStateJson(scene_, parts_); }

// Without a feed this gives the text null and not an empty string, so the answer is valid JSON
// either way.
std::string GameSession::ReaderJson() {
    const game::ScreenReaderFeed* feed = parts_.screenReader.get();
    return feed ? feed->Describe().dump() : std::string("null");
}

// Finds a button by the words Click and Toggle use but presses nothing and runs no frame. For
// "toggle NAME" rfind at position 0 tests only the start of the text, and the name is what follows
// those seven characters. A button that is missing or has no rectangle gives nothing.
std::optional<engine::Vec2> ButtonCentre(const game::MainSceneParts& parts, const std::string& which) {
    game::GUIManager* gui = parts.guiManager.get();
    engine::Button* button = gui ? FindButton(*gui, which) : nullptr;
    // "toggle NAME": the open settings' row of that name, as the toggle command presses it.
    if (constexpr std::string_view kToggle = "toggle "; gui && which.rfind(kToggle, 0) == 0)
        if (game::SettingsPanel* panel = OpenSettings(*gui)) button = panel->ButtonFor(which.substr(kToggle.size()));
    auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->screenRect().center();
}

// The start button's caption while the start screen is open.
nlohmann::ordered_json StartCaptionJson(game::GUIManager& gui) {
    // The caption comes from the first open screen that has a StartPanel; once there is none this
    // is null.
    for (const auto& screen : gui.AllOpenedUIScreens)
        if (game::GUIScreen* s = screen.get())
            if (const auto* panel = s->gameObject().GetComponentInChildren<game::StartPanel>()) return panel->shownCaption();
    return nullptr;
}

// The guided round: the board it shows (of how many), the one tap it waits for and its line.
nlohmann::ordered_json GuidedJson(const game::GameManager& gm) {
    const game::GuidedBoard* board = gm.guidedBoard();
    if (!board) return nullptr;
    nlohmann::ordered_json j;
    // Counts as 0 when the game manager names no step, so the key holds a number whenever a guided
    // board is shown.
    j["step"] = gm.guidedStep().value_or(0);
    j["boards"] = gm.guidedBoardCount();
    // Two numbers in braces become an array, column first, in the order the tap command takes
    // them. Null means that the board names no tap to wait for.
    j["target"] = board->target ? nlohmann::ordered_json{board->target->column, board->target->row} : nlohmann::ordered_json(nullptr);
    j["line"] = board->line;
    return j;
}

// Builds the whole state line, its keys in the order they are added here, with the helpers above
// and below filling in their parts. A missing part of the scene does not stop it: the key gets
// null, 0 or an empty list instead. It changes one thing as it reads, the sound record, which
// SoundsJson clears.
std::string GameStateJson(engine::Scene& scene, const game::MainSceneParts& parts) {
    nlohmann::ordered_json j;
    j["frame"] = scene.time().frameCount();
    j["time"] = scene.time().time();
    game::GameManager* gm = parts.gameManager.get();
    j["state"] = gm ? std::string(game::ToString(gm->GameState())) : std::string("none");
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    if (game::GUIManager* gui = parts.guiManager.get())
        for (const auto& screen : gui->AllOpenedUIScreens)
            if (game::GUIScreen* s = screen.get()) screens.push_back(game::ToString(s->GUIScreenType));
    j["screens"] = screens;
    game::Grid* grid = parts.grid.get();
    // Without a grid the board counts as blocked, so a script that waits for a free board does not
    // start tapping.
    j["blocked"] = grid ? grid->isGridBlocked() : true;
    j["score"] = grid ? grid->score() : 0;
    j["level"] = gm ? gm->Progress.Level : 0;
    j["levelScore"] = gm ? gm->Progress.score : 0;
    j["bestScore"] = gm ? gm->Progress.bestScore : 0;
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    nlohmann::ordered_json empty = nlohmann::ordered_json::array();
    if (grid) {
        // The outer list holds the columns, so board[2][0] is the first tile of the third column.
        // The two lists are filled side by side and have the same shape: empty[2][0] speaks of
        // that same tile.
        for (const auto& column : grid->Tiles()) {
            nlohmann::ordered_json values = nlohmann::ordered_json::array();
            nlohmann::ordered_json flags = nlohmann::ordered_json::array();
            for (const auto& tile : column) {
                const game::Tile* t = tile;
                // A place without a tile is written as -1 and marked empty, so it still takes up
                // its position and the tiles after it keep theirs.
                values.push_back(t ? t->TileValue() : -1);
                flags.push_back(t ? t->IsTileEmpty() : true);
            }
            board.push_back(values);
            empty.push_back(flags);
        }
    }
    j["board"] = board;
    j["empty"] = empty;
    game::LinkManager* links = parts.linkManager.get();
    j["links"] = links ? links->connectionCount() : 0;
    j["linkView"] = LinkViewJson(scene, links);
    j["blockView"] = BlockViewJson(scene);
    j["hud"] = parts.guiManager ? HudJson(*parts.guiManager) : nlohmann::ordered_json(nullptr);
    j["result"] = parts.guiManager ? ResultJson(*parts.guiManager) : nlohmann::ordered_json(nullptr);
    j["statsScreen"] = parts.guiManager ? StatisticsScreenJson(*parts.guiManager) : nlohmann::ordered_json(nullptr);
    j["archive"] = parts.guiManager ? ArchiveJson(*parts.guiManager) : nlohmann::ordered_json(nullptr);
    // Looked up in the scene, since it is not taken from parts as most of the objects above are.
    const game::SettingsManager* settings = scene.FindObjectOfType<game::SettingsManager>();
    j["settings"] = settings ? SettingsJson(*settings) : nlohmann::ordered_json(nullptr);
    j["language"] = std::string(scene.context().Get<game::Localization>().language().code);
    j["transfer"] = parts.guiManager ? TransferJson(*parts.guiManager) : nlohmann::ordered_json(nullptr);
    j["sounds"] = SoundsJson(scene);
    j["music"] = MusicJson(scene);
    // Adds its keys to the same object, so they stand between music and guided; moving the call
    // moves them in the output.
    AddPlayJson(parts, j);
    j["guided"] = gm ? GuidedJson(*gm) : nlohmann::ordered_json(nullptr);
    j["start"] = parts.guiManager ? StartCaptionJson(*parts.guiManager) : nlohmann::ordered_json(nullptr);
    AddReplayJson(parts, j);
    j["feedback"] = FeedbackJson(scene, parts);
    // Without an indent dump writes no line breaks, so the whole state is one line.
    return j.dump();
}

nlohmann::ordered_json FeedbackJson(engine::Scene& scene, const game::MainSceneParts& parts) {
    nlohmann::ordered_json j;
    const game::MergeFeedback* feedback = scene.FindObjectOfType<game::MergeFeedback>();
    // Without a MergeFeedback in the scene the gains are an empty list and the word is null, the
    // same as when nothing is on show.
    j["gains"] = feedback ? nlohmann::ordered_json(feedback->floatingGains()) : nlohmann::ordered_json::array();
    const std::string word = feedback ? feedback->shownWord() : std::string();
    j["word"] = word.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(word);
    const engine::Camera* camera = parts.camera.get();
    const game::CameraPunch* punch = camera ? camera->gameObject().GetComponent<game::CameraPunch>() : nullptr;
    j["punch"] = punch && punch->punching();
    nlohmann::ordered_json wobbling = nlohmann::ordered_json::array();
    int dimmed = 0;
    if (const game::Grid* grid = parts.grid.get())
        for (const auto& column : grid->Tiles())
            for (const game::Tile* tile : column)
                if (const game::Block* block = tile ? tile->GetBlock() : nullptr) {
                    // Wobbling blocks are listed by their tile's index, x then y, while dimmed
                    // ones are only counted. A tile without a block adds to neither.
                    if (block->IsWobbling()) wobbling.push_back({tile->TileIndex().x, tile->TileIndex().y});
                    if (block->dimmed() > 0.0f) ++dimmed;
                }
    j["wobble"] = wobbling;
    j["dimmed"] = dimmed;
    return j;
}

void AddPlayJson(const game::MainSceneParts& parts, nlohmann::ordered_json& j) {
    game::GameManager* gm = parts.gameManager.get();
    const game::Grid* grid = parts.grid.get();
    const game::BlockSpawner* spawner = grid ? grid->blockSpawner.get() : nullptr;
    // Without a game manager this reads "normal", so the key is a difficulty's name in either
    // case.
    j["difficulty"] = gm ? std::string(game::ToString(gm->roundDifficulty())) : std::string("normal");
    // With no spawner the key is left out altogether and not set to null, so a reader has to test
    // that it is there. The same holds for dailyStreak below.
    if (spawner) j["spawn"] = {spawner->spawnRange().min, spawner->spawnRange().max};
    if (gm && gm->isDailyRound()) {
        const std::string date = gm->dailyDate();
        j["daily"] = {{"date", date},
                      {"best", game::daily::BestScore(engine::PreferenceStore(), date)},
                      {"try", gm->isScoredTry() ? "scored" : "practice"}};
    } else {
        j["daily"] = nullptr;
    }
    if (gm) {
        const game::daily::Streak streak = gm->DailyStreak();
        j["dailyStreak"] = {{"current", streak.current}, {"best", streak.best}};
    }
    j["share"] = gm && !gm->shareLine().empty() ? nlohmann::ordered_json(gm->shareLine()) : nlohmann::ordered_json(nullptr);
    // The clipboard and the share sheet belong to the process and not to the scene, so what they
    // hold can come from before this session.
    j["clipboard"] = engine::Clipboard::instance().lastCopied();
    j["shared"] = engine::ShareSheet::instance().lastShared();
    const game::UndoMove* undo = parts.undo.get();
    j["undo"] = undo && undo->CanUndo();
    const game::HintController* hint = parts.hint.get();
    const auto shown = hint ? hint->shownTile() : std::nullopt;
    // The tile is written as [x, y]. Null covers both a missing hint controller and one that shows
    // no tile.
    j["hint"] = shown ? nlohmann::ordered_json{shown->x, shown->y} : nlohmann::ordered_json(nullptr);
    j["stats"] = StatisticsJson();
    nlohmann::ordered_json best;
    // BestScore is asked for each difficulty without a game manager object, so all three bests are
    // given even when the scene has none.
    for (game::Difficulty d : {game::Difficulty::Easy, game::Difficulty::Normal, game::Difficulty::Hard})
        best[std::string(game::ToString(d))] = game::GameManager::BestScore(d);
    j["best"] = best;
    // The keyboard's marks, where a player sees them: the board's cursor and the focused button.
    const game::KeyboardCursor* cursor = parts.cursor.get();
    j["cursor"] = cursor && cursor->shown() ? nlohmann::ordered_json{cursor->column(), cursor->row()}
                                            : nlohmann::ordered_json(nullptr);
    const engine::UIEventSystem* events = parts.eventSystem.get();
    const engine::Button* focus = events ? events->focused() : nullptr;
    // Two things must agree: the event system names the button, and the button itself is marked as
    // focused. A button that is named but not marked is given as null.
    j["focus"] = focus && focus->focused ? nlohmann::ordered_json(focus->gameObject().name()) : nlohmann::ordered_json(nullptr);
}

}  // namespace frontends::headless

namespace frontends::headless {

// Writes watching on both paths, as null when no replay is being watched, so a reader can count on
// the key.
void AddReplayJson(const game::MainSceneParts& parts, nlohmann::ordered_json& j) {
    const game::GameManager* gm = parts.gameManager.get();
    // An empty code is passed on as an empty string, while an empty message in the next lines
    // becomes null; null here means that there is no game manager.
    j["replay"] = gm ? nlohmann::ordered_json(gm->replayCode()) : nlohmann::ordered_json(nullptr);
    j["replayMessage"] = gm && !gm->replayMessage().empty() ? nlohmann::ordered_json(gm->replayMessage())
                                                             : nlohmann::ordered_json(nullptr);
    const game::ReplayViewer* viewer = parts.replayViewer.get();
    if (!viewer || !viewer->watching()) {
        j["watching"] = nullptr;
        return;
    }
    // With played at 3 and taps at 10, three of the replay's ten taps have been made.
    j["watching"] = {{"played", viewer->played()},
                     {"taps", viewer->total()},
                     {"paused", viewer->paused()},
                     {"speed", viewer->speed()}};
}

}  // namespace frontends::headless
