// Asset folder listing and the preference store's values, persistence and clearing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"

namespace {

namespace fs = std::filesystem;

// Checks asset listing and the preference store in a private folder. Resources and DataFolder hold
// process-wide paths, so SetUp saves the old ones and points both into the temporary root, and
// TearDown puts them back. A store built without a path therefore works on root_/data, and the
// tests build a second store to see what the first one left there. Write plants files by a path
// relative to the root, behind the back of the code under test.
class IoFolderTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("wobbly_io_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
        // Both paths must be read before they are replaced, or TearDown would restore the
        // temporary ones.
        oldRoot_ = engine::Resources::Root();
        oldData_ = engine::DataFolder::Path();
        engine::Resources::SetRoot(root_);
        engine::DataFolder::Set(root_ / "data");
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot_);
        engine::DataFolder::Set(oldData_);
        fs::remove_all(root_);
    }
    void Write(const fs::path& relative, const std::string& text) {
        // An output stream does not create folders, so the parents are made first.
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    fs::path root_, oldRoot_, oldData_;
};

TEST_F(IoFolderTest, ListsOnlyJsonFilesSortedByName) {
    // "b" is written before "a" so that the order of creation cannot pass for sorting. "c.txt" is
    // left out for its ending and "sub/d.json" because the listing does not go into subfolders.
    Write("Things/b.json", R"({"n": 2})");
    Write("Things/a.json", R"({"n": 1})");
    Write("Things/c.txt", "not json");
    Write("Things/sub/d.json", R"({"n": 4})");
    auto assets = engine::Resources::LoadAllJson("Things");
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].file.filename(), "a.json");
    EXPECT_EQ(assets[0].value["n"], 1);
    EXPECT_EQ(assets[1].file.filename(), "b.json");
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(engine::Resources::ListJson("Missing").empty());
}

TEST_F(IoFolderTest, PreferencesHoldTheirKindsAndFallBackOnOthers) {
    engine::PreferenceStore prefs;
    prefs.SetInt("level", 7);
    prefs.SetFloat("volume", 0.3f);
    prefs.SetString("name", "jelly");
    EXPECT_EQ(prefs.GetInt("level"), 7);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.3f);
    EXPECT_EQ(prefs.GetString("name"), "jelly");
    // The conversion goes one way: a stored 0.3 is not cut down to an int and the fallback is
    // returned, while the whole number 7 may be read as a float.
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("level"), 7.0f);
    EXPECT_EQ(prefs.GetString("level", "none"), "none");
    EXPECT_EQ(prefs.GetInt("absent", 5), 5);
    prefs.SetInt("level", 8);
    EXPECT_EQ(prefs.GetInt("level"), 8);
}

TEST_F(IoFolderTest, PreferencesPersistAndClearingRemovesThemForGood) {
    {
        engine::PreferenceStore prefs;
        prefs.SetInt("level", 3);
        prefs.SetString("name", "x");
        prefs.DeleteKey("name");
    }
    // The first store is gone by now, so these values can only come from the file.
    engine::PreferenceStore reopened;
    EXPECT_EQ(reopened.file(), root_ / "data" / engine::PreferenceStore::kFileName);
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_FALSE(reopened.HasKey("name"));

    reopened.DeleteAll();
    EXPECT_FALSE(reopened.HasKey("level"));
    // A new store shows that the clearing reached the disk and not only the memory of reopened.
    EXPECT_FALSE(engine::PreferenceStore().HasKey("level"));
}

TEST_F(IoFolderTest, ABatchOfChangesReachesTheFileWhenTheOutermostBatchCloses) {
    engine::PreferenceStore prefs;
    prefs.SetInt("kept", 1);
    {
        // Batches nest: while the outer one is open, changes stay in memory, and closing the inner
        // one must not write them.
        const engine::PreferenceStore::Batch outer(prefs);
        prefs.SetInt("played", 5);
        {
            const engine::PreferenceStore::Batch inner(prefs);
            prefs.SetString("recent", "4,5");
        }
        EXPECT_FALSE(engine::PreferenceStore().HasKey("recent")) << "an inner batch must not write on its own";
        prefs.DeleteKey("kept");
        // The deletion waits as well, so the file still has the 1 saved before the batch began.
        EXPECT_EQ(engine::PreferenceStore().GetInt("kept"), 1);
    }
    engine::PreferenceStore reopened;
    EXPECT_EQ(reopened.GetInt("played"), 5);
    EXPECT_EQ(reopened.GetString("recent"), "4,5");
    EXPECT_FALSE(reopened.HasKey("kept"));

    {
        const engine::PreferenceStore::Batch batch(reopened);
        // This change is still pending when everything is cleared; closing the batch must not
        // bring the file back with it.
        reopened.SetInt("played", 6);
        reopened.DeleteAll();
    }
    EXPECT_FALSE(fs::exists(reopened.file())) << "clearing inside a batch still removes the file";
}

TEST_F(IoFolderTest, DamagedPreferencesFileGivesAnEmptyStoreAndAnErrorLine) {
    Write("data/preferences.json", "{ broken");
    // The capture has to exist before the store, because the damaged file is reported while the
    // store opens.
    engine::Log::Capture log;
    engine::PreferenceStore prefs;
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_TRUE(log.ContainsError("preferences.json"));
    // The store stays usable after the damage, and this change leaves a file that a new store can
    // read.
    prefs.SetInt("level", 1);
    EXPECT_EQ(engine::PreferenceStore().GetInt("level"), 1);
}

// A scene's stores share the values they read once: a later look-up reads no file (the file
// changed behind the game's back is not seen), and every change still reaches the file.
TEST_F(IoFolderTest, AScenesStoresShareOneReadAndWriteEachChangeThrough) {
    Write("data/preferences.json", R"({"level": 2})");
    engine::Scene scene;
    // While this scope is open, stores built without a path belong to the scene and share its
    // values.
    const engine::Scene::Scope scope(scene);
    engine::PreferenceStore first;
    EXPECT_EQ(first.GetInt("level"), 2);
    Write("data/preferences.json", R"({"level": 9})");
    EXPECT_EQ(engine::PreferenceStore().GetInt("level"), 2) << "a second store of the scene read the file again";

    // A temporary store is enough: the change goes into the shared values and to the file at once.
    // The file is written from those values, so the 9 planted above gives way to the 2 read first.
    engine::PreferenceStore().SetInt("played", 4);
    EXPECT_EQ(first.GetInt("played"), 4) << "a change made through one store is seen by the others";
    const engine::PreferenceStore onDisk(root_ / "data" / engine::PreferenceStore::kFileName);
    EXPECT_EQ(onDisk.GetInt("level"), 2);
    EXPECT_EQ(onDisk.GetInt("played"), 4);

    // Clearing through one store empties the values that the others see and removes the file.
    first.DeleteAll();
    EXPECT_FALSE(engine::PreferenceStore().HasKey("played"));
    EXPECT_FALSE(fs::exists(onDisk.file()));

    engine::DataFolder::Set(root_ / "other");
    EXPECT_FALSE(engine::PreferenceStore().HasKey("level")) << "a folder set anew has a store of its own";
}

}  // namespace
