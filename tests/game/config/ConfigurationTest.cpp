// Configuration assets: the shipped ones load and make sense; damaged ones fail with one
// message naming the file and field; instances load once, reload after a reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <iterator>
#include <random>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "game/config/AssetsConfiguration.h"
#include "game/config/AudioConfiguration.h"
#include "game/config/GUIConfiguration.h"
#include "game/config/GameplayConfiguration.h"
#include "game/config/LevelsConfiguration.h"
#include "game/config/ScreenTemplateRegistry.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::Configuration;
using game::ConfigurationError;
using game::GameplayConfiguration;

// Source of the copies the fixture makes. The tests that damage files do so in a copy, so this
// folder is read and never written.
const fs::path kShipped = fs::path(WOBBLY_ASSETS_DIR) / Configuration::kFolder;

// A copy of the shipped assets in a temporary root, for damaging one file at a time.
class ConfigurationFolderTest : public testing::Test {
protected:
    // Order matters: the folder is filled before the root points at it, and the reset comes last
    // so that the next instance() reads the copy instead of an asset cached by an earlier test.
    void SetUp() override {
        // The random number keeps test processes that run side by side from sharing, and then
        // deleting, one folder.
        root_ = fs::temp_directory_path() / ("wobbly_config_" + std::to_string(std::random_device{}()));
        fs::create_directories(Folder());
        // Without the recursive option this copies the files directly in the folder and not those
        // in subfolders.
        fs::copy(kShipped, Folder());
        oldRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
        Configuration::ResetInstances();
    }
    // The root and the cached instances are shared by the whole process, so both are put back
    // before the next test: the old root returns, and the reset drops whatever was loaded from the
    // damaged copy. The folder goes last, when nothing points at it any more.
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot_);
        Configuration::ResetInstances();
        fs::remove_all(root_);
    }
    fs::path Folder() const { return root_ / Configuration::kFolder; }
    // Parses the file, lets the callback change the value in place and writes the whole file
    // again. The callback may replace the top-level value too, as the "top level list" case does.
    // An instance already loaded does not notice the edit; that takes a reset.
    void Edit(const std::string& file, const std::function<void(Json&)>& change) {
        Json value = engine::ReadJsonFile(Folder() / file);
        change(value);
        WriteText(file, value.dump(2));
    }
    // Opening the stream empties the file first, and the temporary stream is flushed and closed at
    // the end of the statement, so a read on the next line sees the full text.
    void WriteText(const std::string& file, const std::string& text) { std::ofstream(Folder() / file) << text; }
    // Stream-buffer iterators skip no whitespace, so the text comes back as it was written and can
    // be searched and patched in place.
    std::string ReadText(const std::string& file) const {
        std::ifstream in(Folder() / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // root_ is the parent of the configuration folder, which leaves room beside that folder to
    // park a file out of the loader's sight. oldRoot_ holds the root to restore.
    fs::path root_, oldRoot_;
};

// Runs without the fixture, directly on the shipped assets, so it sets the root and resets the
// instances itself. Without the reset, an asset cached by an earlier test could be checked
// instead.
TEST(ShippedConfigurationTest, LoadsWithTenDistinctColoursTheLastGold) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    Configuration::ResetInstances();
    ASSERT_NO_THROW(Configuration::LoadAll());

    const auto& gameplay = GameplayConfiguration::instance();
    // An assertion that stops the test, because the loops below index up to 9 and back() must be
    // the colour of value 10.
    ASSERT_EQ(gameplay.blockColors.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        // Starting at i + 1 visits each pair once, 45 pairs for ten colours, and never compares a
        // colour with itself.
        for (std::size_t j = i + 1; j < 10; ++j) {
            const auto d = gameplay.blockColors[i] - gameplay.blockColors[j];
            // The conversion to three components drops alpha, so two colours that differ only in
            // opacity count as alike. The length is the straight distance in RGB: a difference of
            // 0.2 in one channel alone gives 0.2 and fails, while 0.2 in two channels gives about
            // 0.28 and passes.
            EXPECT_GT(glm::length(engine::Vec3(d)), 0.25f) << "colours " << i << " and " << j << " look alike";
        }
    }
    // Gold is recognised by its channels: strong red, fairly strong green, little blue.
    const auto gold = gameplay.blockColors.back();
    EXPECT_GT(gold.r, 0.9f);
    EXPECT_GT(gold.g, 0.6f);
    EXPECT_LT(gold.b, 0.4f);
    EXPECT_GT(gameplay.blockMovementTime, 0.0f);
    EXPECT_LE(gameplay.blockMovementTime, 0.2f);
    EXPECT_GT(gameplay.scorePerLevel, 0);
    EXPECT_GE(gameplay.minSpawnValue, 1);
    // Strictly less, the same rule the loader enforces: a range with equal ends is refused.
    EXPECT_LT(gameplay.minSpawnValue, gameplay.maxSpawnValue);
    EXPECT_LT(gameplay.maxSpawnValue, 10);  // a spawned block never wins by itself
    EXPECT_TRUE(game::GUIConfiguration::instance().GuiVisible);
    EXPECT_EQ(game::LevelsConfiguration::instance().NumberOfTutorialLevels, 2);
}

// One way to spoil the assets, and what the error must then say. The test tries three ways in a
// fixed order: a non-empty member selects the raw text replacement, otherwise change is applied,
// and with neither the file is removed. Rows that use member therefore pass nullptr for change.
struct Damage {
    const char* name;
    const char* file;
    std::function<void(Json&)> change;  // none, and no member: the file is deleted
    std::vector<std::string> expected;  // parts of the one message
    // Text that no JSON value can hold (1e400): the member's value is replaced in the file's text.
    std::string member = {};
    // Put into the file as it stands, without quotes, so it can be a bare number or a whole list,
    // as in the blockColors case.
    std::string rawValue = {};
};
// GoogleTest finds this by its name and argument type and uses it to print the parameter;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The fixture's SetUp runs anew for each parameter, so every case starts from an undamaged copy
// and damages never add up.
class DamagedConfigurationTest : public ConfigurationFolderTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedConfigurationTest, FailsWithOneMessageNamingFileAndField) {
    const Damage& damage = GetParam();
    if (!damage.member.empty()) {
        // A placeholder string marks the spot, since the value has to pass through a Json object
        // before it is written, and that object could not carry 1e400.
        Edit(damage.file, [&](Json& v) { v[damage.member] = "@RAW@"; });
        std::string text = ReadText(damage.file);
        // The 7 characters are the five of @RAW@ and its two quotes. Taking the quotes out as well
        // turns the string into a bare number: "blockMovementTime": "@RAW@" becomes
        // "blockMovementTime": 1e400.
        text.replace(text.find("\"@RAW@\""), 7, damage.rawValue);
        WriteText(damage.file, text);
    } else if (damage.change) {
        Edit(damage.file, damage.change);
    } else {
        fs::remove(Folder() / damage.file);
    }
    // Only a ConfigurationError counts as the right failure. Loading without an error reaches
    // FAIL, and an exception of another type escapes the handler, which GoogleTest reports as a
    // failure.
    try {
        Configuration::LoadAll();
        FAIL() << "loaded despite " << damage.name;
    } catch (const ConfigurationError& e) {
        // Each part is looked for on its own, so a row may give the full message or just the piece
        // it cares about, and the real message is printed on a mismatch.
        for (const auto& part : damage.expected) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
}

// Builds a row for Gameplay.json and assembles the expected text from field and problem.
// "scorePerLevel" with "must be greater than 0" gives: Gameplay.json: field "scorePerLevel": must
// be greater than 0. The raw text members stay empty, so change is what gets applied.
Damage Gameplay(const char* name, std::function<void(Json&)> change, std::string field, std::string what) {
    return Damage{name, "Gameplay.json", std::move(change), {"Gameplay.json: field \"" + field + "\": " + what}};
}

// Several rows address entries of the shipped lists by position. Erasing blockColors[9] leaves
// nine colours, and erasing AllGUIScreens[2] must remove the only template for GameoverLose, so
// reordering or extending the shipped files can mean changing these rows. A row that tests one
// bound against another, such as "max spawn below min", sets both fields so as not to depend on
// the shipped values.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedConfigurationTest,
    testing::Values(
        Damage{"missing gameplay file", "Gameplay.json", nullptr,
               {"_Configuration: no asset of type GameplayConfiguration"}},
        Damage{"missing audio file", "Audio.json", nullptr, {"no asset of type AudioConfiguration"}},
        Damage{"missing type", "GUI.json", [](Json& v) { v.erase("type"); }, {"GUI.json: field \"type\": missing"}},
        Gameplay("colours not a list", [](Json& v) { v["blockColors"] = "red"; }, "blockColors", "expected an array"),
        Gameplay("colour channel text", [](Json& v) { v["blockColors"][3]["g"] = "high"; }, "blockColors[3].g",
                 "expected a number"),
        Gameplay("nine colours", [](Json& v) { v["blockColors"].erase(9); }, "blockColors",
                 "needs at least 10 colours, has 9"),
        Gameplay("no colours", [](Json& v) { v.erase("blockColors"); }, "blockColors", "missing"),
        Gameplay("score per level zero", [](Json& v) { v["scorePerLevel"] = 0; }, "scorePerLevel",
                 "must be greater than 0"),
        Gameplay("score per level negative", [](Json& v) { v["scorePerLevel"] = -100; }, "scorePerLevel",
                 "must be greater than 0"),
        Gameplay("score per level fractional", [](Json& v) { v["scorePerLevel"] = 2.5; }, "scorePerLevel",
                 "expected a whole number"),
        Gameplay("min spawn zero", [](Json& v) { v["minSpawnValue"] = 0; }, "minSpawnValue", "must be at least 1"),
        Gameplay("max spawn equal to min", [](Json& v) { v["maxSpawnValue"] = v["minSpawnValue"]; },
                 "maxSpawnValue", "must be greater than minSpawnValue"),
        Gameplay("max spawn below min", [](Json& v) { v["minSpawnValue"] = 4, v["maxSpawnValue"] = 2; },
                 "maxSpawnValue", "must be greater than minSpawnValue"),
        Gameplay("easy range empty", [](Json& v) { v["easyMaxSpawnValue"] = v["easyMinSpawnValue"]; },
                 "easyMaxSpawnValue", "must be greater than easyMinSpawnValue"),
        Gameplay("hard spawn of zero", [](Json& v) { v["hardMinSpawnValue"] = 0; }, "hardMinSpawnValue",
                 "must be at least 1"),
        Gameplay("negative move time", [](Json& v) { v["blockMovementTime"] = -0.1; }, "blockMovementTime",
                 "must not be negative"),
        Gameplay("negative win delay", [](Json& v) { v["winScreenShowDelay"] = -1; }, "winScreenShowDelay",
                 "must not be negative"),
        Gameplay("move time as text", [](Json& v) { v["blockMovementTime"] = "fast"; }, "blockMovementTime",
                 "expected a number, got a string"),
        Gameplay("board size fractional", [](Json& v) { v["BoardSize"]["x"] = 5.5; }, "BoardSize.x",
                 "expected a whole number"),
        Damage{"gui switch as text", "GUI.json", [](Json& v) { v["GuiVisible"] = "yes"; },
               {"GUI.json: field \"GuiVisible\": expected true or false"}},
        Damage{"padding not a record", "GUI.json", [](Json& v) { v["SafeAreaPadding"] = 4; },
               {"GUI.json: field \"SafeAreaPadding\": expected an object"}},
        Damage{"clip not a path", "Audio.json", [](Json& v) { v["_clipsArray_3"] = Json::array({7}); },
               {"Audio.json: field \"_clipsArray_3[0]\": expected a string"}},
        Damage{"screen type as text", "Assets.json",
               [](Json& v) { v["AllGUIScreens"] = Json::parse(R"([{"screenTemplate": "T", "GUIScreenType": "Menu"}])"); },
               {"Assets.json: field \"AllGUIScreens[0].GUIScreenType\": expected a whole number"}},
        Damage{"top level list", "Levels.json", [](Json& v) { v = Json::array(); },
               {"Levels.json: expected a JSON object"}},
        // Numbers that fit no type, or not the field's, and values that would spoil every round.
        Damage{"move time beyond a double", "Gameplay.json", nullptr,
               {"Gameplay.json: field \"blockMovementTime\": a number that does not fit"}, "blockMovementTime", "1e400"},
        Damage{"colour channel beyond a double", "Gameplay.json", nullptr,
               {"Gameplay.json: field \"blockColors[2].g\": a number that does not fit"}, "blockColors", "[{\"r\":1,\"g\":1,\"b\":1},{\"r\":1,\"g\":1,\"b\":1},{\"r\":1,\"g\":-1e999}]"},
        Gameplay("move time beyond a float", [](Json& v) { v["blockMovementTime"] = 1e39; }, "blockMovementTime",
                 "number out of the range of a 32-bit float"),
        Gameplay("score per level beyond 32 bits", [](Json& v) { v["scorePerLevel"] = 4294967296LL; }, "scorePerLevel",
                 "number out of the 32-bit range"),
        Gameplay("move time of a billion seconds", [](Json& v) { v["blockMovementTime"] = 1e9; }, "blockMovementTime",
                 "must be at most 5 s"),
        Gameplay("win delay of an hour", [](Json& v) { v["winScreenShowDelay"] = 3600; }, "winScreenShowDelay",
                 "must be at most 60 s"),
        Gameplay("score factor zero", [](Json& v) { v["scoreModifier"] = 0; }, "scoreModifier", "must be at least 1"),
        Gameplay("score factor negative", [](Json& v) { v["scoreModifier"] = -5; }, "scoreModifier", "must be at least 1"),
        Gameplay("spawns above 10", [](Json& v) { v["maxSpawnValue"] = 12; }, "maxSpawnValue", "must be at most 11"),
        Gameplay("no score factor", [](Json& v) { v.erase("scoreModifier"); }, "scoreModifier", "missing"),
        Gameplay("no move time", [](Json& v) { v.erase("blockMovementTime"); }, "blockMovementTime", "missing"),
        Gameplay("no level size", [](Json& v) { v.erase("scorePerLevel"); }, "scorePerLevel", "missing"),
        Gameplay("no spawn bound", [](Json& v) { v.erase("maxSpawnValue"); }, "maxSpawnValue", "missing"),
        Gameplay("group words out of order", [](Json& v) { v["groupWords"] = Json::parse(R"([{"size": 6, "word": "A"}, {"size": 4, "word": "B"}])"); },
                 "groupWords", "sizes must rise"),
        Gameplay("group word for a lone block", [](Json& v) { v["groupWords"] = Json::parse(R"([{"size": 1, "word": "A"}])"); },
                 "groupWords", "sizes must rise"),
        Gameplay("empty group word", [](Json& v) { v["groupWords"] = Json::parse(R"([{"size": 4, "word": ""}])"); },
                 "groupWords", "each word needs 1 to 12 characters"),
        Gameplay("group word too long", [](Json& v) { v["perfectWord"] = "EXTRAORDINARILY"; }, "perfectWord",
                 "must be at most 12 characters"),
        Gameplay("group word size as text", [](Json& v) { v["groupWords"] = Json::parse(R"([{"size": "four", "word": "A"}])"); },
                 "groupWords[0].size", "expected a whole number"),
        Damage{"screen type past the list", "Assets.json", [](Json& v) { v["AllGUIScreens"][1]["GUIScreenType"] = 1000; },
               {"Assets.json: field \"AllGUIScreens[1].GUIScreenType\": 1000 names no screen type"}},
        Damage{"negative screen type", "Assets.json", [](Json& v) { v["AllGUIScreens"][0]["GUIScreenType"] = -1; },
               {"field \"AllGUIScreens[0].GUIScreenType\": -1 names no screen type"}},
        Damage{"no lose screen", "Assets.json", [](Json& v) { v["AllGUIScreens"].erase(2); },
               {"Assets.json: field \"AllGUIScreens\": has no template for the screen GameoverLose"}},
        Damage{"no screens", "Assets.json", [](Json& v) { v["AllGUIScreens"] = Json::array(); },
               {"field \"AllGUIScreens\": has no template for the screen Gameplay"}},
        Damage{"screen list missing", "Assets.json", [](Json& v) { v.erase("AllGUIScreens"); },
               {"Assets.json: field \"AllGUIScreens\": missing"}},
        Damage{"screen without a template name", "Assets.json", [](Json& v) { v["AllGUIScreens"][3]["screenTemplate"] = ""; },
               {"field \"AllGUIScreens[3].screenTemplate\": must name a screen template"}}),
    [](const testing::TestParamInfo<Damage>& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "missing
        // audio file" becomes missing_audio_file. Names must still differ after the replacement,
        // so two rows may not differ in punctuation alone.
        std::string name = param.param.name;
        // Taken by reference, so the name is changed in place. The cast below is needed because
        // isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(ConfigurationFolderTest, MalformedFileIsNamed) {
    // The text breaks off after a comma with the object still open, so parsing fails even though
    // the type was already written.
    WriteText("Gameplay.json", "{ \"type\": \"GameplayConfiguration\", ");
    try {
        // Asks for one type rather than LoadAll, which shows that a single read also reports the
        // file by name.
        GameplayConfiguration::instance();
        FAIL();
    } catch (const ConfigurationError& e) {
        EXPECT_NE(std::string(e.what()).find("Gameplay.json: malformed JSON"), std::string::npos) << e.what();
    }
}

// The counterpart to the "missing" rows above: those fields are required, while the ones erased
// here fall back to the value the constructor gives them.
TEST_F(ConfigurationFolderTest, AbsentFieldsKeepDefaultsAndUnknownMembersAreIgnored) {
    Edit("Gameplay.json", [](Json& v) {
        v.erase("ReshufflePrize");
        v.erase("MaxNumberOfDrinks");
        v["somethingNew"] = Json::array({1, "x"});
    });
    // Only the type is left, because without it the file itself would be refused. Every GUI field
    // checked below then comes from its default.
    Edit("GUI.json", [](Json& v) { v = Json{{"type", "GUIConfiguration"}}; });
    const auto& gameplay = GameplayConfiguration::instance();
    EXPECT_EQ(gameplay.ReshufflePrize, 50);
    EXPECT_EQ(gameplay.MaxNumberOfDrinks, 3);
    const auto& gui = game::GUIConfiguration::instance();
    EXPECT_FLOAT_EQ(gui.WinPanelWaitTime, 1.0f);
    EXPECT_FLOAT_EQ(gui.winPanelDelay, 1.5f);
    EXPECT_TRUE(gui.GuiVisible);
    EXPECT_TRUE(gui.physicalBackButtonEnable);
    EXPECT_FLOAT_EQ(gui.hidePopusTime, 0.7f);
}

// The address shows that the second read returns the same object, and the unchanged score shows
// that the edit on disk did not reach it. The check needs a shipped scorePerLevel other than 777.
// The pointer is not used again after the reset.
TEST_F(ConfigurationFolderTest, InstanceLoadsOnceAndReloadsOnlyAfterAReset) {
    const GameplayConfiguration* first = &GameplayConfiguration::instance();
    Edit("Gameplay.json", [](Json& v) { v["scorePerLevel"] = 777; });
    EXPECT_EQ(&GameplayConfiguration::instance(), first);
    EXPECT_NE(first->scorePerLevel, 777);

    Configuration::ResetInstances();
    EXPECT_EQ(GameplayConfiguration::instance().scorePerLevel, 777);
}

TEST_F(ConfigurationFolderTest, FailedLoadIsTriedAgainOnTheNextRead) {
    // Moved to the parent folder, outside the one that is searched but inside the same temporary
    // root, so the rename stays on one file system and can be undone below.
    fs::rename(Folder() / "Gameplay.json", root_ / "Gameplay.json");
    EXPECT_THROW(GameplayConfiguration::instance(), ConfigurationError);
    fs::rename(root_ / "Gameplay.json", Folder() / "Gameplay.json");
    // No reset in between: the failed read must not have left anything behind that counts as
    // loaded.
    EXPECT_NO_THROW(GameplayConfiguration::instance());
}

TEST_F(ConfigurationFolderTest, TwoAssetsOfATypeGiveTheFirstInNameOrder) {
    // Both files get a value of their own, so the result tells which one was taken. The copy keeps
    // its type member, and it is that member, not the file name, that makes it a second asset of
    // the type. AGameplay.json sorts before Gameplay.json, so 222 wins over 111.
    Edit("Gameplay.json", [](Json& v) { v["scorePerLevel"] = 111; });
    fs::copy(Folder() / "Gameplay.json", Folder() / "AGameplay.json");
    Edit("AGameplay.json", [](Json& v) { v["scorePerLevel"] = 222; });
    EXPECT_EQ(GameplayConfiguration::instance().scorePerLevel, 222);
}

TEST_F(ConfigurationFolderTest, SetInstanceReplacesTheLoadedAsset) {
    // Copies the loaded asset, so the replacement keeps valid values in every field but the one
    // changed.
    auto custom = std::make_shared<GameplayConfiguration>(GameplayConfiguration::instance());
    custom->scoreModifier = 99;
    GameplayConfiguration::SetInstance(custom);
    EXPECT_EQ(GameplayConfiguration::instance().scoreModifier, 99);
    // A reset drops a replaced instance like a loaded one, and the next read goes back to the
    // file. This shows only while the shipped scoreModifier is not 99.
    Configuration::ResetInstances();
    EXPECT_NE(GameplayConfiguration::instance().scoreModifier, 99);
}

TEST(GameplayConfigurationTest, ColoursCycleEveryTenValues) {
    GameplayConfiguration config;
    // Each colour is filled with its own index, so equal colours mean the same entry was picked.
    for (int i = 0; i < 10; ++i) config.blockColors.push_back(engine::Color(static_cast<float>(i)));
    EXPECT_EQ(config.BlockColor(1), config.blockColors[0]);
    EXPECT_EQ(config.BlockColor(10), config.blockColors[9]);
    // Value v takes entry v - 1, wrapped to the ten colours: 11 gives 10, which wraps to 0.
    EXPECT_EQ(config.BlockColor(11), config.BlockColor(1));
    // The wrap must hold below 1 as well. Value 0 gives -1 and must land on 9, and -9 gives -10
    // and must land on 0; a bare % in C++ would leave -1 for the first, an index outside the list.
    EXPECT_EQ(config.BlockColor(0), config.blockColors[9]);
    EXPECT_EQ(config.BlockColor(-9), config.blockColors[0]);
}

// Bigger groups get bigger words, and a perfect wave always gets its own unless a word for a
// still bigger group is reached.
TEST(GameplayConfigurationTest, EachGroupSizeGetsTheWordOfTheLargestSizeItReaches) {
    GameplayConfiguration config;
    // The largest size that is not yet perfect: 5 still gets its group word and 6 is the first
    // perfect wave.
    config.sizeForPerfect = 5;
    // Listed by rising size, the order the loader demands of a file; fields set directly like this
    // do not go through the loader.
    config.groupWords = {{4, "NICE"}, {5, "GREAT"}, {9, "AMAZING"}};
    config.perfectWord = "PERFECT";
    // Sizes on both sides of each limit: 3 is below the smallest entry and gets no word, 8 is
    // perfect but short of 9, and 25 shows that the last entry has no upper end.
    const struct {
        int size;
        const char* word;
    } cases[] = {{2, ""}, {3, ""}, {4, "NICE"}, {5, "GREAT"}, {6, "PERFECT"}, {8, "PERFECT"}, {9, "AMAZING"}, {25, "AMAZING"}};
    for (const auto& c : cases) EXPECT_EQ(config.WordForGroup(c.size), c.word) << c.size;

    // A word set for the first perfect size gives way to the perfect word; one above it does not.
    config.groupWords = {{6, "SIX"}, {7, "SEVEN"}};
    EXPECT_EQ(config.WordForGroup(6), "PERFECT");
    EXPECT_EQ(config.WordForGroup(7), "SEVEN");
    // Without words, a perfect wave still has its word and smaller groups none.
    config.groupWords.clear();
    EXPECT_EQ(config.WordForGroup(5), "");
    EXPECT_EQ(config.WordForGroup(6), "PERFECT");
    // With no words of either kind even a large group gets an empty string, which stands for no
    // word.
    config.perfectWord.clear();
    EXPECT_EQ(config.WordForGroup(20), "");
}

// Built directly, without any file. These are the values a file's optional fields fall back to.
TEST(GameplayConfigurationTest, ConstructorDefaults) {
    GameplayConfiguration config;
    EXPECT_TRUE(config.blockColors.empty());
    // The loader refuses a score per level of 0, so a configuration built by hand must set this
    // field before it is used for levels.
    EXPECT_EQ(config.scorePerLevel, 0);
    EXPECT_EQ(config.ReshufflePrize, 50);
    EXPECT_EQ(config.CoinPerFullGlass, 25);
    EXPECT_EQ(config.SpecialDrinkCapacity, 3);
    EXPECT_EQ(config.OneDrinkToLevel, 6);
    EXPECT_EQ(config.TwoDrinksToLevel, 12);
    EXPECT_EQ(config.MinNumberOfDrinks, 1);
    EXPECT_EQ(config.MaxNumberOfDrinks, 3);
    EXPECT_EQ(game::AssetsConfiguration().ChangeBackgroundAfterLevels, 1);
    EXPECT_EQ(game::LevelsConfiguration().NumberOfTutorialLevels, 2);
}

TEST(AssetsConfigurationTest, GetGUIScreenGivesTheFirstTemplateOfTheType) {
    // Two separate templates, so comparing the returned pointers tells which one was found.
    auto first = engine::MakeTemplate("First", [](engine::GameObject&) {});
    auto second = engine::MakeTemplate("Second", [](engine::GameObject&) {});
    game::ScreenTemplateRegistry::Register("First", first);
    game::ScreenTemplateRegistry::Register("Second", second);
    game::AssetsConfiguration assets;
    // Each entry pairs a registered name with a screen type number. Type 2 appears twice, first
    // with "First", and the entry order decides. The name order is mixed on purpose of the check:
    // type 1 must skip nothing and type 2 must pass over the first entry.
    assets.AllGUIScreens = {{"Second", 1}, {"First", 2}, {"Second", 2}};
    EXPECT_EQ(assets.GetGUIScreen(game::GUIScreenType{2}), first);
    EXPECT_EQ(assets.GetGUIScreen(game::GUIScreenType{1}), second);
    // A type that no entry lists gives null, not the nearest or the first template.
    EXPECT_EQ(assets.GetGUIScreen(game::GUIScreenType{3}), nullptr);
    // The registry is shared by the process, so clearing it also tidies up for later tests. The
    // list still holds type 2 afterwards, yet the lookup gives null: the name is resolved at each
    // call and not remembered.
    game::ScreenTemplateRegistry::Clear();
    EXPECT_EQ(assets.GetGUIScreen(game::GUIScreenType{2}), nullptr);
}

TEST(AudioConfigurationTest, GetSoundArrayByIndex) {
    game::AudioConfiguration audio;
    audio.clipsArrays[7] = {"sounds/pop_a.ogg", "sounds/pop_b.ogg"};
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(audio.GetSoundArray(7), nullptr);
    EXPECT_EQ(*audio.GetSoundArray(7), audio.clipsArrays[7]);
    // The valid indices run from 0 to 19. An array within that range that holds no clips still
    // gives its address, so callers must check for an empty list as well as for null.
    EXPECT_EQ(audio.GetSoundArray(19), &audio.clipsArrays[19]);
    EXPECT_EQ(audio.GetSoundArray(20), nullptr);
    EXPECT_EQ(audio.GetSoundArray(-1), nullptr);
}

TEST(GameplayConfigurationTest, ClearAllGameFilesDeletesProgressAndPreferences) {
    const fs::path data = fs::temp_directory_path() / ("wobbly_clear_" + std::to_string(std::random_device{}()));
    // The data folder is a process-wide setting, so the old one is kept and put back at the end;
    // later tests would otherwise point at a folder that has been removed.
    const fs::path oldData = engine::DataFolder::Path();
    engine::DataFolder::Set(data);
    // Written after the folder was switched, so the progress file lands in the temporary one. Only
    // its existence is checked later, not its content.
    std::ofstream(engine::DataFolder::File("kelopp")) << "c2F2ZQ==";
    // This store object and the one that checks the key below are separate temporaries, so the key
    // has to pass through state they share.
    engine::PreferenceStore().SetInt("x", 1);

    // Capturing has to start before the call, or the message would be missed.
    engine::Log::Capture log;
    GameplayConfiguration::ClearAllGameFiles(engine::DataFolder::File("kelopp").string());
    EXPECT_FALSE(fs::exists(data / "kelopp"));
    EXPECT_FALSE(engine::PreferenceStore().HasKey("x"));
    EXPECT_TRUE(log.Contains("All data cleared!"));

    engine::DataFolder::Set(oldData);
    fs::remove_all(data);
}

}  // namespace
