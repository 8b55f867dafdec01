// The desktop's wishes for reduced motion and high contrast, read from GTK's settings files as GNOME and KDE write them.
#include "frontends/app/DesktopPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using frontends::app::HighContrastInGtkSettings;
using frontends::app::ReadDesktopPreferences;
using frontends::app::ReducedMotionInGtkSettings;

// Settings text is checked first, then the files that hold it, then the session's overrides. The
// text parsers answer with an optional: true, false, or nothing when the text does not settle the
// question. That third answer lets ReadDesktopPreferences go on to another file, and its own
// result is a plain yes or no. The file tests build a configuration folder of their own under the
// temporary directory, so the machine's real settings play no part.
struct GtkSettingsCase {
    const char* name;
    const char* ini;
    std::optional<bool> reduced;
};

class GtkSettingsText : public ::testing::TestWithParam<GtkSettingsCase> {};

// The answer is the reverse of the key: animations=false gives reduced motion true, and
// animations=true gives false.
TEST_P(GtkSettingsText, SaysWhetherAnimationsAreOff) {
    EXPECT_EQ(ReducedMotionInGtkSettings(GetParam().ini), GetParam().reduced);
}

// Spaces around the key and value and a carriage return are ignored, so "  gtk-enable-animations =
// 0 \r\n" reads as off. An unreadable value such as "nope" counts as silence, not as false. The
// case names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Cases, GtkSettingsText,
    ::testing::Values(GtkSettingsCase{"Off", "[Settings]\ngtk-enable-animations=false\n", true},
                      GtkSettingsCase{"OffAsZeroWithSpacesAndCrLf", "[Settings]\r\n  gtk-enable-animations = 0 \r\n", true},
                      GtkSettingsCase{"On", "[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=true\n", false},
                      GtkSettingsCase{"TheLastLineWins", "[Settings]\ngtk-enable-animations=0\ngtk-enable-animations=1\n", false},
                      GtkSettingsCase{"Silent", "[Settings]\ngtk-theme-name=Adwaita\n", std::nullopt},
                      GtkSettingsCase{"InAnotherGroup", "[Other]\ngtk-enable-animations=false\n", std::nullopt},
                      GtkSettingsCase{"CommentedOut", "[Settings]\n# gtk-enable-animations=false\n", std::nullopt},
                      GtkSettingsCase{"AValueGtkDoesNotRead", "[Settings]\ngtk-enable-animations=nope\n", std::nullopt},
                      GtkSettingsCase{"NoNewlineAtTheEnd", "[Settings]\ngtk-enable-animations=false", true},
                      GtkSettingsCase{"Empty", "", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

class DesktopPreferencesFiles : public ::testing::Test {
protected:
    // The test's name and the process id keep tests that run at the same time out of each other's
    // folders. Leftovers under the same name are removed first, since the first check may rely on
    // there being no files.
    void SetUp() override {
        home = std::filesystem::temp_directory_path() /
               ("wobbly-desktop-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(home);
    }
    void TearDown() override { std::filesystem::remove_all(home); }
    // Writing to the same folder again replaces the earlier text. The stream is a temporary, so
    // the file is flushed and closed when the statement ends, before the test reads it.
    void Write(const char* folder, const char* text) {
        std::filesystem::create_directories(home / folder);
        std::ofstream(home / folder / "settings.ini") << text;
    }
    std::filesystem::path home;
};

TEST_F(DesktopPreferencesFiles, GtkFourSpeaksFirstAndASilentFileLetsTheOtherSpeak) {
    EXPECT_FALSE(ReadDesktopPreferences(home).reducedMotion) << "no files";
    Write("gtk-3.0", "[Settings]\ngtk-enable-animations=false\n");
    EXPECT_TRUE(ReadDesktopPreferences(home).reducedMotion);
    // The GTK 4 file now exists but has no animation line, so the answer still comes from the GTK
    // 3 file, which says off.
    Write("gtk-4.0", "[Settings]\ngtk-theme-name=Adwaita\n");
    EXPECT_TRUE(ReadDesktopPreferences(home).reducedMotion) << "GTK 4's file does not say";
    // Now both files speak and disagree: GTK 3 says off, GTK 4 says on, and GTK 4 wins.
    Write("gtk-4.0", "[Settings]\ngtk-enable-animations=true\n");
    EXPECT_FALSE(ReadDesktopPreferences(home).reducedMotion);
    EXPECT_FALSE(ReadDesktopPreferences({}).reducedMotion) << "no configuration folder known";
}

// A theme line with another name is a definite no, while a missing line, or one in another group,
// gives no answer.
TEST(GtkThemeText, AHighContrastThemeAsksForContrast) {
    struct Theme {
        const char* ini;
        std::optional<bool> contrast;
    };
    const Theme themes[] = {
        {"[Settings]\ngtk-theme-name=HighContrast\n", true},
        {"[Settings]\ngtk-theme-name = HighContrastInverse\n", true},
        {"[Settings]\ngtk-theme-name=Adwaita\n", false},
        {"[Settings]\ngtk-enable-animations=false\n", std::nullopt},
        {"[Other]\ngtk-theme-name=HighContrast\n", std::nullopt},
    };
    for (const Theme& t : themes) EXPECT_EQ(HighContrastInGtkSettings(t.ini), t.contrast) << t.ini;
}

TEST_F(DesktopPreferencesFiles, TheSessionsThemeOverridesTheFilesForContrastOnly) {
    Write("gtk-4.0", "[Settings]\ngtk-theme-name=HighContrast\ngtk-enable-animations=false\n");
    EXPECT_TRUE(ReadDesktopPreferences(home).highContrast);
    // The second argument stands for the session's theme. It outweighs the file's HighContrast,
    // yet the file's animations=false still counts.
    const auto plain = ReadDesktopPreferences(home, "Adwaita:dark");
    EXPECT_FALSE(plain.highContrast) << "GTK_THEME names the theme in use";
    EXPECT_TRUE(plain.reducedMotion) << "and says nothing of motion";
    EXPECT_TRUE(ReadDesktopPreferences({}, "HighContrast").highContrast) << "without a configuration folder too";
    EXPECT_FALSE(ReadDesktopPreferences({}).highContrast);
}

// The environment is handed in by the test, never read from the machine's.
TEST(LocaleEnvironment, LcAllThenLcMessagesThenLangNameTheLanguage) {
    // A null pointer stands for a variable that is not set, and an empty string is passed over in
    // the same way: "", "", "es_ES.UTF-8" gives the Spanish entry. The first variable with text
    // wins alone, so the list has at most one entry, encoding suffix included.
    struct Environment {
        const char *lcAll, *lcMessages, *lang;
        std::vector<std::string> languages;
    };
    const Environment cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", {"fr_FR.UTF-8"}},
        {nullptr, "de_DE.UTF-8", "es_ES.UTF-8", {"de_DE.UTF-8"}},
        {"", "", "es_ES.UTF-8", {"es_ES.UTF-8"}},
        {nullptr, nullptr, "C.UTF-8", {"C.UTF-8"}},
        {nullptr, nullptr, nullptr, {}},
        {"", "", "", {}},
    };
    for (const Environment& c : cases)
        EXPECT_EQ(frontends::app::LocaleLanguages(c.lcAll, c.lcMessages, c.lang), c.languages)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

}  // namespace
