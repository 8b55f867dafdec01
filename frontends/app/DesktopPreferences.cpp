// The desktop's wishes, read from GTK's settings files and the locale: motion, contrast, language.
#include "frontends/app/DesktopPreferences.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace frontends::app {

namespace {

// Gathers the desktop's wishes for motion and contrast, each held as yes, no or not said until
// ReadDesktopPreferences turns what is still unsaid into false. That function loads each settings
// file whole, GtkSetting scans the text for one key, and the two readers above it turn the value
// into a flag. The parser returns views into the text, so the loaded string must outlive them. The
// locale and folder lookups keep no state and can be called in any order.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // A blank line has no first character to start from, and substr would throw on that position.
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

namespace {

// The value of a key of the [Settings] group; as in GTK, the last line that says wins.
std::optional<std::string_view> GtkSetting(std::string_view ini, std::string_view key) {
    std::optional<std::string_view> found;
    bool inSettings = false;
    while (!ini.empty()) {
        const auto end = ini.find('\n');
        // On a last line without a newline, end is npos and substr takes all that is left.
        const std::string_view line = Trimmed(ini.substr(0, end));
        ini = end == std::string_view::npos ? std::string_view{} : ini.substr(end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            // Any other group header switches this off again, and a second [Settings] group
            // switches it back on.
            inSettings = line == "[Settings]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inSettings || equals == std::string_view::npos) continue;
        // The split is at the first equals sign, so a value may contain more of them. A key with
        // nothing after the sign is still found, with an empty value.
        if (Trimmed(line.substr(0, equals)) == key) found = Trimmed(line.substr(equals + 1));
    }
    return found;
}

}  // namespace

std::optional<bool> ReducedMotionInGtkSettings(std::string_view ini) {
    const auto value = GtkSetting(ini, "gtk-enable-animations");
    const std::optional<bool> animations = value ? Boolean(*value) : std::nullopt;
    if (!animations) return std::nullopt;
    // The key speaks of animations and the result of their absence, so a value of 0 becomes true
    // here.
    return !*animations;
}

// GNOME's and others' high-contrast themes carry it in their name ("HighContrast",
// "HighContrastInverse").
bool HighContrastTheme(std::string_view theme) { return theme.find("HighContrast") != std::string_view::npos; }

std::optional<bool> HighContrastInGtkSettings(std::string_view ini) {
    const auto theme = GtkSetting(ini, "gtk-theme-name");
    // A named theme without the high-contrast mark gives false, not nothing, and so settles the
    // question for the caller.
    if (!theme) return std::nullopt;
    return HighContrastTheme(*theme);
}

game::SystemPreferences ReadDesktopPreferences(const std::filesystem::path& configHome, std::string_view gtkTheme) {
    game::SystemPreferences preferences;
    std::optional<bool> contrast;
    // Filled before the files are read, so the test in the loop leaves it alone, even when it is
    // false.
    if (!gtkTheme.empty()) contrast = HighContrastTheme(gtkTheme);
    // Joining an empty path with the folder names would look for the files in the working
    // directory, so they are skipped.
    if (configHome.empty()) {
        preferences.highContrast = contrast.value_or(false);
        return preferences;
    }
    std::optional<bool> reduced;
    for (const char* folder : {"gtk-4.0", "gtk-3.0"}) {
        const auto text = ReadFile(configHome / folder / "settings.ini");
        if (!text) continue;
        // Each wish is settled separately: the first file can decide motion and the second
        // contrast.
        if (!reduced) reduced = ReducedMotionInGtkSettings(*text);
        if (!contrast) contrast = HighContrastInGtkSettings(*text);
    }
    preferences.reducedMotion = reduced.value_or(false);
    preferences.highContrast = contrast.value_or(false);
    return preferences;
}

std::vector<std::string> LocaleLanguages(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return {value};
    return {};
}

std::filesystem::path ConfigHome() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return {};
}

}  // namespace frontends::app
