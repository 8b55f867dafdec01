// POSIX file steps for the crash-safe write: temp file, fsync, rename, fsync of the folder.
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void ThrowErrno(const char* step, const std::string& path) {
    const int code = errno;
    throw std::system_error(code, std::generic_category(), std::string(step) + " " + path);
}

// Closes on every way out, so that a failing step leaks no descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closing can report a late write error, so the write path checks it.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void WriteAll(int fd, std::string_view content, const std::string& path) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Makes the rename itself survive a power loss. Some file systems cannot sync a folder; the
// new content is already safe on the device then, so that is not an error.
void SyncFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) (void)::fsync(dir.get());
}

bool Exists(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return true;
    if (errno != ENOENT) ThrowErrno("cannot look up", path);
    return false;
}

[[noreturn]] void TooLarge(const std::string& path, std::size_t maxBytes) {
    throw NotAReadableFile(path + " is larger than " + std::to_string(maxBytes) + " bytes");
}

// A name nobody else holds: O_EXCL makes the file ours alone, and with O_CREAT it also
// refuses a link planted at the name, so the content can never land somewhere else.
int CreateTemporary(const std::string& path, std::string& temporary) {
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kAttempts = 64;
    std::random_device source;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = AtomicFile::TemporaryPrefix(path);
        for (std::size_t k = 0; k < AtomicFile::kTemporaryNameLength; ++k) temporary += kLetters[source() % (sizeof kLetters - 1)];
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) ThrowErrno("cannot create", temporary);
    }
    errno = EEXIST;
    ThrowErrno("cannot create a temporary file for", path);
}

}  // namespace

std::optional<std::string> AtomicFile::ReadIfExists(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer for ever.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        // A socket cannot be opened at all; it is no file either.
        if (errno == ENXIO) throw NotAReadableFile(path + " is not a regular file");
        ThrowErrno("cannot open", path);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) ThrowErrno("cannot look up", path);
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        ThrowErrno("cannot read", path);
    }
    if (!S_ISREG(info.st_mode)) throw NotAReadableFile(path + " is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) TooLarge(path, maxBytes);
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot read", path);
        }
        if (count == 0) break;
        // The file may grow while it is read; the limit holds all the same.
        if (content.size() + static_cast<std::size_t>(count) > maxBytes) TooLarge(path, maxBytes);
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

void AtomicFile::Write(const std::string& path, std::string_view content) {
    std::string temporary;
    Descriptor file(CreateTemporary(path, temporary));
    try {
        WriteAll(file.get(), content, temporary);
        if (::fsync(file.get()) != 0) ThrowErrno("cannot flush", temporary);
        if (file.Close() != 0) ThrowErrno("cannot close", temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace", path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(FolderOf(path));
}

int AtomicFile::RemoveLeftTemporaries(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0 || name.size() - mark - 5 != kTemporaryNameLength) continue;
        const bool ours = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + 5), name.end(),
                                      [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
        // unlink removes a link itself and refuses a folder.
        if (ours && ::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::string AtomicFile::MoveAside(const std::string& path, const std::string& suffix) {
    for (unsigned n = 1;; ++n) {
        const std::string target = path + suffix + std::to_string(n);
        if (Exists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) != 0) ThrowErrno("cannot move aside", path);
        return target;
    }
}

}  // namespace engine
