// The app's persistent per-device data folder (saves, preferences); the front end sets it.
#pragma once

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // Until set, "data" under the working directory. The folder is made when first needed.
    // Each scene has its own, which starts as the one set before the scene was made.
    static void Set(std::filesystem::path folder);
    static const std::filesystem::path& Path();
    // Path() / name, with the folder created if it is missing.
    static std::filesystem::path File(const std::filesystem::path& name);
};

}  // namespace engine
