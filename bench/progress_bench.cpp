// Saving and loading the progress file with a full 5 x 5 board, as on every pause and at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"

namespace {

namespace fs = std::filesystem;

// Times writing one fixed record to a file, reading it back, and the JSON and Base64 work of each
// direction alone. The record is built the same way every time, so all four benchmarks handle
// equal data. The two file benchmarks each keep a temporary folder alive for their whole run, and
// the loading one has to save once before its loop so that there is a file to read.
game::PlayerProgress FullRecord() {
    game::PlayerProgress p;
    p.Level = 17;
    p.currentScore = 1789;
    p.score = 89;
    p.appQuitTime = 1064437365.25;
    // Positions run from -2.2 to 2.2 in steps of 1.1, centred on zero. The number cycles through 1
    // to 9: column 1, row 4 gives 1 + 9 % 9 = 1.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            p.tiles.emplace_back(engine::Vec3{c * 1.1f - 2.2f, 0.0f, r * 1.1f - 2.2f}, false, 1 + (c * 5 + r) % 9,
                                 engine::IVec2{c, r});
    return p;
}

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "wobbly-progress-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's in this buffer, so the path is taken from it
        // only afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the benchmark");
        path_ = pattern;
    }
    ~Folder() { fs::remove_all(path_); }
    std::string file() const { return (path_ / game::PlayerProgressHelper::kFileName).string(); }

private:
    fs::path path_;
};

void BM_SaveFullBoard(benchmark::State& state) {
    Folder folder;
    const game::PlayerProgress record = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(game::PlayerProgressHelper::SavePlayerProgress(record, folder.file()));
}
BENCHMARK(BM_SaveFullBoard)->Unit(benchmark::kMicrosecond);

void BM_LoadFullBoard(benchmark::State& state) {
    Folder folder;
    game::PlayerProgressHelper::SavePlayerProgress(FullRecord(), folder.file());
    for (auto _ : state)
        benchmark::DoNotOptimize(game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(folder.file()));
}
BENCHMARK(BM_LoadFullBoard)->Unit(benchmark::kMicrosecond);

// The same two steps without the disk: JSON and Base64 only, to tell them from the file system.
void BM_EncodeFullBoard(benchmark::State& state) {
    const game::PlayerProgress record = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(game::Encryptor::EncryptBase64(nlohmann::ordered_json(record).dump()));
}
BENCHMARK(BM_EncodeFullBoard)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullBoard(benchmark::State& state) {
    const std::string text = game::Encryptor::EncryptBase64(nlohmann::ordered_json(FullRecord()).dump());
    for (auto _ : state) {
        // A new record each pass, so none starts with the tiles of the pass before.
        game::PlayerProgress read;
        from_json(nlohmann::ordered_json::parse(game::Encryptor::DecryptBase64(text)), read);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_DecodeFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
