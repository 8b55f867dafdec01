// flock() on a file in the folder: the kernel drops the lock when the process ends in any way,
// so a crashed copy never leaves the folder locked.
#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::string path = (folder / kFileName).string();
    // A link planted at the name would lock, and create, a file elsewhere.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        problem_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        status_ = Status::Held;
        return;
    }
    const int code = errno;
    status_ = code == EWOULDBLOCK ? Status::Busy : Status::Failed;
    problem_ = code == EWOULDBLOCK ? "another copy of the game is using " + folder.string()
                                   : "cannot lock " + path + ": " + std::strerror(code);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), status_(std::exchange(other.status_, Status::Failed)), problem_(std::move(other.problem_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        status_ = std::exchange(other.status_, Status::Failed);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

// Closing the descriptor releases the lock.
void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
