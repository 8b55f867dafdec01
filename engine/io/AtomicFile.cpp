// POSIX file steps for the crash-safe write: temp file, fsync, rename, fsync of the folder.
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

std::optional<std::string> AtomicFile::ReadIfExists(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        ThrowErrno("cannot open", path);
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot read", path);
        }
        if (count == 0) break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

void AtomicFile::Write(const std::string& path, std::string_view content) {
    const std::string temporary = TemporaryPath(path);
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) ThrowErrno("cannot create", temporary);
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

std::string AtomicFile::MoveAside(const std::string& path, const std::string& suffix) {
    for (unsigned n = 1;; ++n) {
        const std::string target = path + suffix + std::to_string(n);
        if (Exists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) != 0) ThrowErrno("cannot move aside", path);
        return target;
    }
}

}  // namespace engine
