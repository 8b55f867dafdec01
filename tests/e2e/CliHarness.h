// Runs the real wobbly-cli program on a script in a data folder of the test's own, and reads
// back its JSON state lines and the progress file it leaves.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/rules/ConfiguredRules.h"

#ifndef WOBBLY_CLI_PATH
#error "the e2e tests need the path of wobbly-cli"
#endif
#ifndef WOBBLY_ASSETS_DIR
#error "the e2e tests need the assets folder"
#endif

namespace e2e {

// values[column][row], as the state line's "board"; 0 marks an empty tile in a saved board.
using Layout = std::vector<std::vector<int>>;
using Json = nlohmann::json;

struct CliRun {
    int status = -1;
    std::vector<Json> states;
    std::string out, err;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Layout BoardOf(const Json& state) { return state.at("board").get<Layout>(); }

inline bool Full(const Json& state) {
    for (const auto& column : state.at("empty"))
        for (const auto& empty : column)
            if (empty.get<bool>()) return false;
    for (const auto& column : state.at("board"))
        for (const auto& value : column)
            if (value.get<int>() < 1) return false;
    return true;
}

// Adjacent pairs of equal value: what a full board's link rebuild stores.
inline int EqualPairs(const Layout& b) {
    int pairs = 0;
    const int n = static_cast<int>(b.size());
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            if (c + 1 < n && b[c][r] == b[c + 1][r]) ++pairs;
            if (r + 1 < n && b[c][r] == b[c][r + 1]) ++pairs;
        }
    return pairs;
}

inline bool HasScreen(const Json& state, const std::string& type) {
    for (const auto& s : state.at("screens"))
        if (s.get<std::string>() == type) return true;
    return false;
}

// The configured spawn range (new blocks take min .. max - 1), as the driver reads it.
inline game::rules::SpawnRange ConfiguredSpawn() {
    static const game::rules::SpawnRange range = [] {
        engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
        return game::rules::ConfiguredSpawnRange();
    }();
    return range;
}

// The lowest value no spawn gives: a dead board is built from it upwards.
inline int High() { return ConfiguredSpawn().max; }

// A board with no two equal neighbours and no value that a spawn can give: High() to High() + 3.
inline Layout DeadHighBoard(int n = 5) {
    EXPECT_LE(High() + 3, 8) << "a dead board must leave room below the winning 9s";
    Layout b(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n)));
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) b[c][r] = High() + (c + 2 * r) % 4;
    return b;
}

// Every value of a fresh board comes from the spawn range.
inline void ExpectFreshValues(const Json& state) {
    for (const auto& column : state.at("board"))
        for (const auto& v : column) {
            EXPECT_GE(v.get<int>(), ConfiguredSpawn().min) << "a fresh board";
            EXPECT_LT(v.get<int>(), ConfiguredSpawn().max) << "a fresh board";
        }
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        // The process id keeps runs of other checkouts on this machine out of each other's way.
        base = std::filesystem::temp_directory_path() / "wobbly-e2e" / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        data = base / "data";
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(base);
    }

    // Runs the driver on the script; "--data-dir" is added. Every line of standard output must
    // be a JSON state line.
    CliRun Run(const std::string& script, std::vector<std::string> args = {"--seed", "7"}) {
        const auto scriptFile = base / ("script-" + std::to_string(runs) + ".txt");
        const auto outFile = base / ("out-" + std::to_string(runs) + ".txt");
        const auto errFile = base / ("err-" + std::to_string(runs) + ".txt");
        ++runs;
        std::ofstream(scriptFile) << script;
        std::string command = Quote(WOBBLY_CLI_PATH) + " --data-dir " + Quote(data.string());
        for (const std::string& a : args) command += " " + Quote(a);
        command += " < " + Quote(scriptFile.string()) + " > " + Quote(outFile.string()) + " 2> " + Quote(errFile.string());
        const int raw = std::system(command.c_str());
        CliRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(outFile);
        run.err = ReadText(errFile);
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            try {
                run.states.push_back(Json::parse(line));
            } catch (const Json::exception& e) {
                ADD_FAILURE() << "not a state line: " << line;
            }
        }
        return run;
    }

    std::filesystem::path SaveFile() const { return data / game::PlayerProgressHelper::kFileName; }

    // A player record with this saved board (0 marks an empty tile) and running score.
    static game::PlayerProgress Record(const Layout& board, int score) {
        game::PlayerProgress p;
        for (int c = 0; c < static_cast<int>(board.size()); ++c)
            for (int r = 0; r < static_cast<int>(board[c].size()); ++r)
                p.tiles.emplace_back(engine::Vec3{static_cast<float>(c), 0.0f, static_cast<float>(r)}, board[c][r] == 0,
                                     board[c][r], engine::IVec2{c, r});
        p.currentScore = score;
        p.Level = score / 500;
        p.score = score % 500;
        return p;
    }
    // Puts the record where the driver reads it.
    void WriteRecord(const game::PlayerProgress& p) {
        std::filesystem::create_directories(data);
        ASSERT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(p, SaveFile().string()));
    }
    void WriteSaved(const Layout& board, int score) { WriteRecord(Record(board, score)); }

    game::PlayerProgress Saved() const {
        EXPECT_TRUE(std::filesystem::exists(SaveFile()));
        return game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(SaveFile().string());
    }

    static Layout SavedLayout(const game::PlayerProgress& p, int n = 5) {
        Layout b(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
        if (p.tiles.size() != static_cast<std::size_t>(n * n)) return {};
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) {
                const game::TileData& t = p.tiles[static_cast<std::size_t>(c * n + r)];
                b[c][r] = t.isTileEmpty ? 0 : t.blockValue;
            }
        return b;
    }

    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char ch : s) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        return q + "'";
    }

    std::filesystem::path base, data;
    int runs = 0;
};

}  // namespace e2e
