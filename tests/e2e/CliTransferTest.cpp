// Moving progress to another device through wobbly-cli: the code one data folder shows brings
// its record, preferences and statistics into another folder byte for byte, the progress it
// replaces is kept aside, and a damaged code replaces nothing and says why.
#include <filesystem>
#include <map>
#include <string>

#include "e2e/CliHarness.h"

namespace e2e {
namespace {

const char* const kTransferDay = "2026-12-24";

// Every file of the folder by name, with its bytes (the lock file is the running game's).
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != ".lock" && entry.path().filename() != "analytics.log")
            files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
}

class E2eTransfer : public CliTest {
protected:
    CliRun On(const std::filesystem::path& folder, const std::string& script) {
        data = folder;
        return Run(script, {"--seed", "5", "--date", kTransferDay});
    }

    // A device with some history: a finished daily round, a main round under way, settings changed.
    std::string ExportedCode() {
        const std::filesystem::path first = base / "old-phone";
        std::string daily = "settle\nclick daily\nsettle\nclick today\nsettle\n";
        for (int pass = 0; pass < 40; ++pass)
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 5; ++r) daily += "tap " + std::to_string(c) + " " + std::to_string(r) + "\nsettle\n";
        EXPECT_EQ(On(first, daily + "wait 1\nquit\n").status, 0);
        const CliRun shown = On(first, std::string(kPlaying) + "tap 1 1\nsettle\nclick settings\ntoggle music\ntoggle numbers\n"
                                                               "toggle difficulty\ntoggle transfer\nstate\n");
        EXPECT_EQ(shown.status, 0) << shown.err;
        if (shown.states.empty()) return {};
        oldPhone = shown.states.back();
        oldFiles = Files(first);
        const Json& notice = oldPhone["transfer"]["notice"];
        EXPECT_EQ(notice["title"], "TRANSFER PROGRESS");
        EXPECT_EQ(oldPhone["clipboard"], notice["code"]) << "the code is copied as it shows";
        return notice["code"].get<std::string>();
    }

    Json oldPhone;
    std::map<std::string, std::string> oldFiles;
};

TEST_F(E2eTransfer, ACodeBringsRecordPreferencesAndStatisticsToAnotherDevice) {
    const std::string code = ExportedCode();
    ASSERT_FALSE(code.empty());
    ASSERT_GT(oldPhone["stats"]["played"].get<int>(), 0);

    const std::filesystem::path phone = base / "new-phone";
    // Its own progress: a round begun and a setting of its own.
    ASSERT_EQ(On(phone, std::string(kPlaying) + "tap 0 0\nsettle\nclick settings\ntoggle speed\nquit\n").status, 0);
    const std::map<std::string, std::string> before = Files(phone);
    const CliRun moved = On(phone, "settle\nclick settings\npaste " + code + "\ntoggle entercode\nstate\nclick confirm\nsettle\nstate\n");
    ASSERT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(moved.states[0]["transfer"]["question"], "REPLACE PROGRESS?") << "it asks before replacing anything";
    const Json& arrived = moved.states[1];
    EXPECT_EQ(arrived["transfer"]["notice"]["text"], "Your progress is on this device now.");
    EXPECT_EQ(arrived["stats"], oldPhone["stats"]);
    EXPECT_EQ(arrived["dailyStreak"], oldPhone["dailyStreak"]);
    EXPECT_EQ(arrived["bestScore"], oldPhone["bestScore"]);
    EXPECT_EQ(arrived["best"], oldPhone["best"]);
    EXPECT_EQ(arrived["settings"], oldPhone["settings"]);

    const std::map<std::string, std::string> after = Files(phone);
    for (const char* name : {"kelopp", "preferences.json"}) {
        ASSERT_TRUE(after.contains(name)) << name;
        EXPECT_EQ(after.at(name), oldFiles.at(name)) << name << " arrives byte for byte";
        ASSERT_TRUE(after.contains(std::string(name) + ".replaced-1")) << name;
        EXPECT_EQ(after.at(std::string(name) + ".replaced-1"), before.at(name)) << name << " as it was is kept aside";
    }

    // The board the code carried is the one played on.
    const CliRun played = On(phone, std::string(kPlaying) + "state\n");
    EXPECT_EQ(BoardOf(played.states[0]), BoardOf(oldPhone));
    EXPECT_EQ(played.states[0]["score"], oldPhone["score"]);
}

TEST_F(E2eTransfer, ADamagedCodeReplacesNothingAndSaysWhy) {
    const std::string good = ExportedCode();
    ASSERT_GT(good.size(), 40u);
    std::string changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    // Version 2 in the second byte: 0xB8 0x02 starts "uAI" where 0xB8 0x01 starts "uAE".
    std::string later = good;
    later[2] = 'I';
    struct Case {
        const char* what;
        std::string code;
        const char* message;
    };
    const Case cases[] = {
        {"cut", good.substr(0, good.size() - 10), "is cut short"},
        {"one character changed", changed, "is damaged"},
        {"a later version", later, "comes from a later version of the game"},
        {"empty", "", "is empty"},
        {"1 MB of junk", std::string(1024 * 1024, 'j'), "is far too long"},
    };
    const std::filesystem::path phone = base / "new-phone";
    ASSERT_EQ(On(phone, std::string(kPlaying) + "tap 0 0\nsettle\nquit\n").status, 0);
    const std::map<std::string, std::string> before = Files(phone);
    for (const Case& c : cases) {
        const CliRun run = On(phone, "settle\nclick settings\npaste " + c.code + "\ntoggle entercode\nstate\nclick ok\nstate\n");
        ASSERT_EQ(run.status, 0) << c.what << run.err;
        const Json& transfer = run.states[0]["transfer"];
        EXPECT_EQ(transfer["question"], nullptr) << c.what << ": nothing to ask about";
        std::string text = transfer["notice"]["text"].get<std::string>();
        for (char& ch : text)
            if (ch == '\n') ch = ' ';
        EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(run.states[1]["transfer"]["notice"], nullptr) << c.what << ": OK closes the notice";
        EXPECT_EQ(Files(phone), before) << c.what << ": nothing replaced";
    }
    // A sound code whose question is answered no replaces nothing either.
    const CliRun declined = On(phone, "settle\nclick settings\npaste " + good + "\ntoggle entercode\nclick cancel\nstate\nquit\n");
    ASSERT_EQ(declined.status, 0) << declined.err;
    EXPECT_EQ(declined.states[0]["transfer"]["question"], nullptr);
    EXPECT_EQ(Files(phone).count("kelopp.replaced-1"), 0u);
}

}  // namespace
}  // namespace e2e
