// The persistent data folder.
#include "engine/io/DataFolder.h"

#include <system_error>

namespace engine {

namespace {
std::filesystem::path& FolderPath() {
    static std::filesystem::path folder = "data";
    return folder;
}
}  // namespace

void DataFolder::Set(std::filesystem::path folder) { FolderPath() = std::move(folder); }

const std::filesystem::path& DataFolder::Path() { return FolderPath(); }

std::filesystem::path DataFolder::File(const std::filesystem::path& name) {
    std::error_code ec;
    std::filesystem::create_directories(FolderPath(), ec);
    return FolderPath() / name;
}

}  // namespace engine
