// Whole-file reads and crash-safe whole-file writes: a reader sees the old content or the new
// one, never a mixture, an empty file or a truncated one.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Something sits at the path that is not a file to read whole: a pipe, a device, a socket,
// or a file larger than the reader's limit. Unlike a failing file system, such an entry can
// be moved aside and replaced.
class NotAReadableFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AtomicFile {
public:
    // Far above any record the game writes, far below what would exhaust memory.
    static constexpr std::size_t kDefaultReadLimit = std::size_t{16} << 20;

    // The whole content, or none when nothing exists at path. Only a regular file is read
    // (a link is followed to it); it is opened without blocking, so a pipe planted at path
    // never stalls the caller. Anything else, or a file above maxBytes, throws
    // NotAReadableFile. Other failures (no permission, a folder at path, a read error) throw
    // std::system_error.
    static std::optional<std::string> ReadIfExists(const std::string& path, std::size_t maxBytes = kDefaultReadLimit);

    // Writes content to a temporary file of a fresh, unique name in the same folder (made
    // exclusively, never through a link planted there), flushes it to the device, renames it
    // over path and flushes the folder. Two writers of one path never share a temporary file.
    // On failure throws std::system_error naming the step; the file at path is then untouched
    // and the temporary file removed.
    static void Write(const std::string& path, std::string_view content);

    // Moves the file at path to the first free name path + suffix + "1", "2", ... and returns
    // that name. Never replaces an existing file; throws std::system_error on failure.
    static std::string MoveAside(const std::string& path, const std::string& suffix);

    // Every temporary file of path starts with this name.
    static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }
    static constexpr std::size_t kTemporaryNameLength = 8;

    // Removes the temporary files that writes killed part-way left in the folder (a link of
    // such a name goes, never what it points to) and returns how many. Only for the one
    // process that holds the folder: another's write in progress would lose its file.
    static int RemoveLeftTemporaries(const std::string& folder);
};

}  // namespace engine
