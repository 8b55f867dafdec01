// Command-line options of the headless driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/settings/SystemPreferences.h"

namespace frontends::headless {

struct DriverOptions {
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    double dt = 1.0 / 60.0;
    bool twoSidedGravity = false;
    int gridSize = 5;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The UTC date the daily board plays (YYYY-MM-DD); without it, today's.
    std::string date;
    // A day whose daily board opens once the game has started, as a link to it opens it.
    std::string linkDate;
    // Player preferences written before the game starts; none leaves the stored ones.
    std::optional<std::string> difficulty;
    std::optional<bool> undo;
    std::optional<bool> hint;
    bool clearData = false;
    // Whether the first start of a fresh record plays the guided round (it does unless off).
    std::optional<bool> firstRound;
    // Run even when another copy of the game holds the data folder's lock.
    bool sharedDataDir = false;
    // Stands in for the device's wishes, as a phone's system settings would give them.
    game::SystemPreferences system;
    bool help = false;
};

// Parses argv (without the program name). On a bad option returns nothing and sets error.
std::optional<DriverOptions> ParseDriverOptions(const std::vector<std::string>& args, std::string& error);

const char* DriverUsage();

}  // namespace frontends::headless
