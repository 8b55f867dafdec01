// Runs the real wobbly-cli program on a script in a data folder of the test's own, and reads
// back its JSON state lines and the progress file it leaves.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Boards.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"

#ifndef WOBBLY_CLI_PATH
#error "the e2e tests need the path of wobbly-cli"
#endif

namespace e2e {

using Json = nlohmann::json;

// How a script starts to play: the start screen comes up, start is pressed, the board comes to rest.
inline constexpr const char* kPlaying = "settle\nclick start\nsettle\n";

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

// Every value of the board comes from the spawn range (min .. max - 1).
inline void ExpectValuesIn(const Json& state, game::rules::SpawnRange range, const std::string& what) {
    for (const auto& column : state.at("board"))
        for (const auto& v : column) {
            EXPECT_GE(v.get<int>(), range.min) << what;
            EXPECT_LT(v.get<int>(), range.max) << what;
        }
}

// Every value of a fresh board comes from the configured spawn range.
inline void ExpectFreshValues(const Json& state) { ExpectValuesIn(state, ConfiguredSpawn(), "a fresh board"); }

// After a win every block is gold, the refilled ones too.
inline bool AllGold(const Json& state) {
    for (const auto& column : state.at("board"))
        for (const auto& v : column)
            if (v.get<int>() != 10) return false;
    return true;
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

    // Runs the driver on the script; "--data-dir" is added, and "--first-round off" unless the
    // test chooses. Every line of standard output must be a JSON state line.
    CliRun Run(const std::string& script, std::vector<std::string> args = {"--seed", "7"}) {
        const auto scriptFile = base / ("script-" + std::to_string(runs) + ".txt");
        std::ofstream(scriptFile) << script;
        args.insert(args.begin(), {"--data-dir", data.string()});
        if (std::find(args.begin(), args.end(), "--first-round") == args.end()) args.insert(args.end(), {"--first-round", "off"});
        CliRun run = Execute(WOBBLY_CLI_PATH, args, scriptFile, "");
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

    // Runs the program with these arguments, reading the input file (none if empty); its standard
    // output and error go to files of this run, named from the prefix, and are read back.
    CliRun Execute(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& input, const std::string& prefix) {
        const auto outFile = base / (prefix + "out-" + std::to_string(runs) + ".txt");
        const auto errFile = base / (prefix + "err-" + std::to_string(runs) + ".txt");
        ++runs;
        std::string command = Quote(program);
        for (const std::string& a : args) command += " " + Quote(a);
        if (!input.empty()) command += " < " + Quote(input.string());
        command += " > " + Quote(outFile.string()) + " 2> " + Quote(errFile.string());
        const int raw = std::system(command.c_str());
        CliRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(outFile);
        run.err = ReadText(errFile);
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
