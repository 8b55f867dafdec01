// An advisory lock on the persistent data folder, held for as long as the object lives, so
// that a second copy of the app on the same folder can tell and stay out: two copies would
// overwrite each other's saves.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = ".lock";

    enum class Status {
        Held,    // this process holds the lock
        Busy,    // another process holds it
        Failed,  // the lock file could not be made or locked (problem() says why)
    };

    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    const std::string& problem() const { return problem_; }

private:
    void Release();

    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string problem_;
};

}  // namespace engine
