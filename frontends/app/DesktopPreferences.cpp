// Reading the desktop's wish for reduced motion from GTK's settings files.
#include "frontends/app/DesktopPreferences.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace frontends::app {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// GTK reads a boolean as true/false or 1/0; anything else says nothing.
std::optional<bool> Boolean(std::string_view value) {
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<bool> ReducedMotionInGtkSettings(std::string_view ini) {
    std::optional<bool> animations;
    bool inSettings = false;
    while (!ini.empty()) {
        const auto end = ini.find('\n');
        const std::string_view line = Trimmed(ini.substr(0, end));
        ini = end == std::string_view::npos ? std::string_view{} : ini.substr(end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            inSettings = line == "[Settings]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inSettings || equals == std::string_view::npos) continue;
        if (Trimmed(line.substr(0, equals)) != "gtk-enable-animations") continue;
        // As in GTK, the last line that says wins.
        if (const auto value = Boolean(Trimmed(line.substr(equals + 1)))) animations = *value;
    }
    if (!animations) return std::nullopt;
    return !*animations;
}

game::SystemPreferences ReadDesktopPreferences(const std::filesystem::path& configHome) {
    game::SystemPreferences preferences;
    if (configHome.empty()) return preferences;
    for (const char* folder : {"gtk-4.0", "gtk-3.0"}) {
        const auto text = ReadFile(configHome / folder / "settings.ini");
        if (!text) continue;
        if (const auto reduced = ReducedMotionInGtkSettings(*text)) {
            preferences.reducedMotion = *reduced;
            break;
        }
    }
    return preferences;
}

std::filesystem::path ConfigHome() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return {};
}

}  // namespace frontends::app
