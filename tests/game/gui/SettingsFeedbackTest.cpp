// What the settings popup tells the player: a switch's ON and OFF at a glance, a difficulty
// chosen during a round said to wait for the next one (with its own best), and "clear all data"
// quieter than the buttons meant to be pressed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameManager.h"
#include "game/gui/SettingsPanel.h"
#include "game/scene/ScreenTemplates.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"

namespace {

float Distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

float Lightness(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class SettingsFeedbackTest : public ::testing::Test {
protected:
    game::SettingsPanel& Open() {
        game::RegisterScreenTemplates();
        gm = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        settings = &scene.CreateObject("SettingsManager").AddComponent<game::SettingsManager>();
        scene.display().SetSize(1080, 1920);
        root = &scene.Instantiate(*game::MakeSettingsScreen());
        scene.Step(0.016);
        return *root->GetComponentInChildren<game::SettingsPanel>();
    }
    engine::Image& Face(const std::string& name) {
        return *panel().ButtonFor(name)->gameObject().GetComponent<engine::Image>();
    }
    game::SettingsPanel& panel() { return *root->GetComponentInChildren<game::SettingsPanel>(); }
    std::string Note() { return panel().note ? panel().note->text : std::string("(no note)"); }

    void TearDown() override {
        for (const engine::Log::Line& line : log.lines()) {
            if (line.error) {
                EXPECT_EQ(line.text, "No GUIScreen prefab with _panelType: Tutorial");
            }
        }
    }

    flowtest::GameEnvironment env{"settings-feedback"};
    engine::Log::Capture log;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    game::GameManager* gm = nullptr;
    game::SettingsManager* settings = nullptr;
};

TEST_F(SettingsFeedbackTest, EverySwitchLooksClearlyDifferentOnAndOff) {
    game::SettingsPanel& p = Open();
    for (const game::SettingEntry& entry : game::SettingEntries()) {
        if (entry.kind != game::SettingEntry::Kind::Switch) continue;
        SCOPED_TRACE(entry.name);
        const bool wasOn = settings->On(entry.name);
        const engine::Color before = Face(entry.name).color;
        p.Press(entry.name);
        scene.Step(0.016);
        ASSERT_NE(settings->On(entry.name), wasOn);
        const engine::Color after = Face(entry.name).color;
        EXPECT_GT(Distance(before, after), 0.3f) << "ON and OFF share a face";
        const engine::Color on = wasOn ? before : after, off = wasOn ? after : before;
        EXPECT_GT(Lightness(on), Lightness(off) + 0.15f) << "ON is not the lit one";
        p.Press(entry.name);
        scene.Step(0.016);
    }
}

// Not by colour alone: OFF is an outline round an empty inside, ON a filled face, whichever look
// the player has chosen for telling blocks apart (the popup must not depend on telling hues).
TEST_F(SettingsFeedbackTest, OffIsAnOutlineAndOnAFillInEveryLook) {
    game::SettingsPanel& p = Open();
    const char* const looks[] = {"", game::setting::kColorBlind, game::setting::kHighContrast};
    for (const char* look : looks) {
        SCOPED_TRACE(*look ? look : "the usual look");
        if (*look && !settings->On(look)) p.Press(look);
        scene.Step(0.016);
        for (const game::SettingsPanel::Row& row : p.rows) {
            const game::SettingEntry* entry = game::FindSettingEntry(row.name);
            if (!entry || entry->kind != game::SettingEntry::Kind::Switch) continue;
            SCOPED_TRACE(row.name);
            ASSERT_TRUE(row.hollow) << "a switch without an outline";
            for (int turn = 0; turn < 2; ++turn) {
                const bool on = settings->On(row.name);
                EXPECT_EQ(row.hollow->activeInHierarchy(), !on) << (on ? "ON" : "OFF");
                if (!on) {
                    const engine::Color rim = row.hollow->GetComponent<engine::Image>()->color;
                    ASSERT_EQ(row.hollow->transform().childCount(), 1);
                    const engine::Color inside = row.hollow->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->color;
                    EXPECT_GT(Lightness(rim), Lightness(inside) + 0.3f) << "no outline to see";
                    EXPECT_GT(Lightness(p.onColor), Lightness(inside) + 0.3f) << "ON and OFF's inside alike in lightness";
                }
                p.Press(row.name);
                scene.Step(0.016);
            }
        }
    }
}

// CLEAR ALL DATA is drawn as a red outline with a smaller caption than its neighbour's, and
// stands a gap apart from it.
TEST_F(SettingsFeedbackTest, ClearAllDataIsARedOutlineSetApart) {
    game::SettingsPanel& p = Open();
    engine::Button* clear = p.ButtonFor(game::setting::kClearData);
    engine::Button* lesson = p.ButtonFor(game::setting::kFirstRound);
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(lesson, nullptr);
    engine::Transform* hollow = clear->transform().Find("Hollow");
    ASSERT_NE(hollow, nullptr) << "a filled button";
    const engine::Color rim = hollow->gameObject().GetComponent<engine::Image>()->color;
    EXPECT_GT(rim.r, rim.g + 0.4f) << "the outline is not red";
    const engine::Color inside = hollow->GetChild(0)->gameObject().GetComponent<engine::Image>()->color;
    EXPECT_LT(Lightness(inside), 0.2f) << "its inside is not empty";
    const auto caption = [](engine::Button& b) { return b.gameObject().GetComponentInChildren<engine::TextLabel>(); };
    EXPECT_EQ(caption(*clear)->color.r, rim.r) << "the caption is not red";
    EXPECT_LT(caption(*clear)->fontSize, caption(*lesson)->fontSize);
    const engine::Rect a = lesson->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect b = clear->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect row = p.rows.front().frame->screenRect();
    EXPECT_GT(b.x - (a.x + a.width), 0.1f * row.width) << "pressed on the way to its neighbour";
    EXPECT_LT(b.width, a.width);
}

TEST_F(SettingsFeedbackTest, ADifficultyChosenDuringARoundIsSaidToWaitForTheNextOne) {
    game::SettingsPanel& p = Open();
    EXPECT_EQ(Note(), "");
    p.Press(game::setting::kDifficulty);
    scene.Step(0.016);
    EXPECT_EQ(Note(), "") << "no round is on the board: the next round is the first";

    gm->isGameplayStarted = true;
    scene.Step(0.016);
    const std::string note = Note();
    EXPECT_NE(note.find("next round"), std::string::npos) << note;
    EXPECT_NE(note.find("BEST"), std::string::npos) << "the best shown will change too: " << note;

    // Back to the round's own difficulty: nothing waits.
    while (settings->ChoiceName(game::setting::kDifficulty) != "normal") p.Press(game::setting::kDifficulty);
    scene.Step(0.016);
    EXPECT_EQ(Note(), "");
}

TEST_F(SettingsFeedbackTest, ClearAllDataIsQuieterAndNarrowerThanTheMainButtons) {
    Open();
    engine::Button* clear = panel().ButtonFor(game::setting::kClearData);
    ASSERT_NE(clear, nullptr);
    const engine::Image& face = *clear->gameObject().GetComponent<engine::Image>();
    const engine::Image& done = *scene.Find(game::screen_text::kCloseName)->GetComponent<engine::Image>();
    EXPECT_LT(Lightness(face.color), Lightness(done.color) - 0.15f) << "as loud as DONE";
    const engine::Rect r = clear->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect row = panel().rows.front().frame->screenRect();
    EXPECT_LT(r.width, 0.8f * row.width) << "a full-width button";
    EXPECT_GE(r.height, 48.0f) << "still a finger high";
}

}  // namespace

namespace {

// However long the code, every character of it shows once, in order, on some page; no line or
// page runs past what the notice has room for.
TEST(SettingsCodePages, CarryEveryCharacterInLinesThatFit) {
    constexpr std::size_t kLine = game::SettingsPanel::kCodeLineLength;
    constexpr std::size_t kPage = kLine * game::SettingsPanel::kCodeLines;
    const std::size_t lengths[] = {0, 1, kLine, kLine + 1, kPage, kPage + 1, 900, 5000};
    for (const std::size_t length : lengths) {
        std::string code;
        for (std::size_t i = 0; i < length; ++i) code += static_cast<char>('A' + i % 26);
        const std::vector<std::string> pages = game::SettingsPanel::CodePages(code);
        EXPECT_EQ(pages.size(), (length + kPage - 1) / kPage) << length;
        std::string joined;
        for (const std::string& page : pages) {
            std::size_t lines = 0;
            for (std::size_t from = 0; from <= page.size();) {
                const std::size_t end = std::min(page.find('\n', from), page.size());
                EXPECT_LE(end - from, kLine) << length;
                joined += page.substr(from, end - from);
                ++lines;
                from = end + 1;
            }
            EXPECT_LE(lines, game::SettingsPanel::kCodeLines) << length;
        }
        EXPECT_EQ(joined, code) << length;
    }
}

// TRANSFER PROGRESS shows the code as a QR code and its text page by page; NEXT goes round the
// pages, and OK takes the QR code away with the notice.
TEST_F(SettingsFeedbackTest, TheTransferCodeShowsAsAQrCodeAndPageByPage) {
    game::SettingsPanel& p = Open();
    p.Press(game::setting::kTransfer);
    ASSERT_TRUE(p.showingTransfer());
    ASSERT_TRUE(p.shownQr());
    const std::vector<std::string> pages = game::SettingsPanel::CodePages(p.shownCode());
    ASSERT_FALSE(pages.empty());
    for (std::size_t turn = 0; turn <= pages.size(); ++turn) {
        EXPECT_EQ(p.transferCode->text, pages[turn % pages.size()]) << turn;
        EXPECT_EQ(p.transferNext->gameObject().activeSelf(), pages.size() > 1);
        p.NextCodePage();
    }
    const engine::Ref<engine::GameObject> qr = p.shownQr();
    p.CloseTransfer();
    EXPECT_FALSE(p.showingTransfer());
    EXPECT_FALSE(qr) << "the QR code's modules outlive the notice";
}

}  // namespace

namespace {

// A browser that refuses the copy answers after the notice shows: the notice then stops
// claiming the code is copied, and the next copy starts out saying it is again.
TEST_F(SettingsFeedbackTest, ATransferCodeTheDeviceWouldNotCopyIsNotSaidToBeCopied) {
    game::SettingsPanel& p = Open();
    p.Press(game::setting::kTransfer);
    scene.Step(0.016);
    const std::string copied = p.transferText->text;
    engine::Clipboard::instance().ReportCopyFailed();
    scene.Step(0.016);
    EXPECT_NE(p.transferText->text, copied);
    EXPECT_NE(p.transferText->text.find("could not be copied"), std::string::npos) << p.transferText->text;
    p.CloseTransfer();
    p.Press(game::setting::kTransfer);
    scene.Step(0.016);
    EXPECT_EQ(p.transferText->text, copied);
    engine::Clipboard::instance().Reset();
}

}  // namespace
