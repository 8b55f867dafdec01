// The assets root and folder listing.
#include "engine/io/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/StableSort.h"

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    // Created on first call, so the root can be set or read even while other static objects are
    // being initialised.
    static std::filesystem::path root = "assets";
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::vector<std::filesystem::path> Resources::ListJson(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(Root() / folder, ec);
    // A folder that cannot be opened, not just a missing one, ends here with an empty list.
    if (ec) return files;
    for (const auto& entry : it) {
        // The comparison is case-sensitive, so "a.JSON" is passed over.
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
    }
    StableSort(files, [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

std::vector<Resources::JsonAsset> Resources::LoadAllJson(const std::string& folder) {
    std::vector<JsonAsset> assets;
    for (auto& file : ListJson(folder)) {
        // Read before the path is moved into the asset on the next line; the other order would
        // hand over an emptied path.
        Json value = ReadJsonFile(file);
        assets.push_back(JsonAsset{std::move(file), std::move(value)});
    }
    return assets;
}

}  // namespace engine
