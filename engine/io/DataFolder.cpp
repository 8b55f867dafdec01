// The persistent data folder.
#include "engine/io/DataFolder.h"

#include <system_error>

#include "engine/core/SceneContext.h"

namespace engine {

namespace {
struct Folder {
    std::filesystem::path path = "data";
};
// Each scene keeps its own, starting from the one set before it was made.
std::filesystem::path& FolderPath() { return SceneContext::Current().GetInherited<Folder>().path; }
}  // namespace

void DataFolder::Set(std::filesystem::path folder) { FolderPath() = std::move(folder); }

const std::filesystem::path& DataFolder::Path() { return FolderPath(); }

std::filesystem::path DataFolder::File(const std::filesystem::path& name) {
    std::error_code ec;
    std::filesystem::create_directories(FolderPath(), ec);
    return FolderPath() / name;
}

}  // namespace engine
