// A fresh folder for one fuzz input (removed with it) and a quiet log, for targets whose reader
// takes a path: each input meets an empty folder, as a first start would.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

class FuzzFolder {
public:
    FuzzFolder() {
        // Memory-backed where there is one: every input writes and syncs files.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path parent = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "wobbly-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ::abort();
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path Write(const std::filesystem::path& name, const std::uint8_t* data, std::size_t size) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The readers log every damaged input; millions of lines would only slow the search.
inline void QuietLog() {
    engine::Log::SetSink([](const engine::Log::Line&) {});
}

// A broken promise of the reader: libFuzzer keeps the input that caused it.
inline void Require(bool holds) {
    if (!holds) ::abort();
}

}  // namespace fuzz
