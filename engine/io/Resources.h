// Assets shipped with the app: a root folder (set by the front end or a test) and loading
// every asset of a type from a folder under it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace engine {

class Resources {
public:
    // Where the assets live; until set, "assets" under the working directory.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    struct JsonAsset {
        std::filesystem::path file;
        Json value;
    };

    // The *.json files directly in Root()/folder, sorted by file name so every platform
    // lists them in the same order. A missing folder lists nothing.
    static std::vector<std::filesystem::path> ListJson(const std::string& folder);

    // Parses every file ListJson gives, in that order; the first unreadable file throws
    // JsonError naming it.
    static std::vector<JsonAsset> LoadAllJson(const std::string& folder);
};

}  // namespace engine
