// Whole-file reads and crash-safe whole-file writes: a reader sees the old content or the new
// one, never a mixture, an empty file or a truncated one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // The whole content, or none when nothing exists at path. Other failures (no permission,
    // a folder at path, a read error) throw std::system_error.
    static std::optional<std::string> ReadIfExists(const std::string& path);

    // Writes content to path + ".tmp" in the same folder, flushes it to the device, renames it
    // over path and flushes the folder. On failure throws std::system_error naming the step;
    // the file at path is then untouched and the temporary file removed.
    static void Write(const std::string& path, std::string_view content);

    // Moves the file at path to the first free name path + suffix + "1", "2", ... and returns
    // that name. Never replaces an existing file; throws std::system_error on failure.
    static std::string MoveAside(const std::string& path, const std::string& suffix);

    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace engine
