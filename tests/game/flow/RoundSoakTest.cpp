// Long play: round after round through the game manager, its screens and its reports. What a
// round leaves behind must not pile up, so the memory in use after 10,000 rounds is within a
// small bound of what it was after 100, and the analytics log stays within its size limit.
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime exports this; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/core/Template.h"
#include "engine/services/PublisherAnalytics.h"
#include "game/flow/FlowFixture.h"
#include "game/gui/GUIScreen.h"

namespace {

using flowtest::kFrame;
using game::GameState;
using game::GUIScreenType;

// Bytes the allocator has handed out and not yet taken back. The sanitizer's allocator keeps
// its own books, which the C library's cannot see.
std::size_t BytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Every round end writes the statistics through to the device; in memory those writes cost
// next to nothing, so ten thousand rounds take seconds instead of minutes.
std::filesystem::path MemoryBackedFolder() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    if (!std::filesystem::is_directory(shm, ec)) return {};
    std::string pattern = (shm / "wobbly-soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

class RoundSoak : public ::testing::Test {
protected:
    void SetUp() override {
        if (!folder.empty()) {
            engine::DataFolder::Set(folder);
            engine::PublisherAnalytics::instance().SetDataFolder(folder);
        }
        for (auto type : {GUIScreenType::Tutorial, GUIScreenType::Gameplay, GUIScreenType::GameoverWin,
                          GUIScreenType::GameoverLose})
            game::ScreenTemplateRegistry::Register(game::ToString(type), engine::MakeTemplate(game::ToString(type), [type](engine::GameObject& root) {
                root.AddComponent<game::GUIScreen>().GUIScreenType = type;
            }));
        scene.CreateObject("GUIManager").AddComponent<game::GUIManager>();
        gm = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        scene.Step(kFrame);
        scene.Step(kFrame);
    }

    // One round: it ends (won or lost), the result screen opens, the next round starts.
    void PlayRounds(int count) {
        for (int i = 0; i < count; ++i, ++played) {
            gm->OnLevelDone(played % 3 == 0);
            scene.Step(kFrame);
            // A lost board shows its note before the screen comes (in steps the clock takes whole).
            if (played % 3 != 0)
                for (double shown = 0.0; shown < game::GameManager::kLossNoteSeconds; shown += 0.25) scene.Step(0.25);
            if (played % 3 == 0)
                gm->StartNextLevel();
            else
                gm->StartLevel();
            scene.Step(kFrame);
            ASSERT_EQ(gm->GameState(), GameState::Gameplay) << "round " << played;
        }
    }

    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    flowtest::GameEnvironment env{"soak"};
    const std::filesystem::path folder = MemoryBackedFolder();
    engine::Scene scene;
    game::GameManager* gm = nullptr;
    int played = 0;
};

TEST_F(RoundSoak, TenThousandRoundsUseNoMoreMemoryThanAHundred) {
    auto& analytics = engine::PublisherAnalytics::instance();
    analytics.SetLogLimit(64 * 1024);
    PlayRounds(100);
    const std::size_t afterHundred = BytesInUse();
    PlayRounds(9900);
    const std::size_t afterTenThousand = BytesInUse();

    // Two reports a round, the first round's start included.
    EXPECT_EQ(analytics.reportCount(), 2u * 10000u + 1u);
    EXPECT_LE(analytics.reports().size(), engine::PublisherAnalytics::kMaxReportsKept);
    // Unbounded, the reports alone came to about 2 MB by now; what is left is the allocator's
    // slack and the report buffer filling up to its bound after round 128.
    constexpr std::size_t kBound = 64 * 1024;
    EXPECT_LE(afterTenThousand, afterHundred + kBound) << "after 100 rounds " << afterHundred << " bytes, after 10,000 "
                                                       << afterTenThousand;
    const std::filesystem::path log = analytics.logPath();
    EXPECT_LE(std::filesystem::file_size(log), 64u * 1024u + 256u);
    EXPECT_LE(std::filesystem::file_size(log.parent_path() / engine::PublisherAnalytics::kPreviousLogFileName),
              64u * 1024u + 256u);
    RecordProperty("bytesAfter100", static_cast<int>(afterHundred));
    RecordProperty("bytesAfter10000", static_cast<int>(afterTenThousand));
}

}  // namespace
