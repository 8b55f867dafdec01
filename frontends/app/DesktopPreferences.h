// The Linux desktop's wishes for every program, read where GTK keeps them: the settings file
// that GNOME, KDE Plasma and others write for GTK programs (gtk-enable-animations and the
// theme's name), and the theme a session sets in $GTK_THEME; and the language of its locale.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/settings/SystemPreferences.h"

namespace frontends::app {

// Whether a GTK settings.ini asks for animations off; nothing when it does not say.
std::optional<bool> ReducedMotionInGtkSettings(std::string_view ini);
// Whether its theme (gtk-theme-name) is a high-contrast one; nothing when it names none.
std::optional<bool> HighContrastInGtkSettings(std::string_view ini);

// Each wish from configHome/gtk-4.0/settings.ini, else configHome/gtk-3.0/settings.ini (the
// first that says); no file, or one that does not say, leaves the defaults. A theme given in
// $GTK_THEME (gtkTheme) overrides the files' for contrast, as it does for GTK.
game::SystemPreferences ReadDesktopPreferences(const std::filesystem::path& configHome, std::string_view gtkTheme = {});

// The language texts are read in, as POSIX settles it: $LC_ALL, else $LC_MESSAGES, else $LANG,
// the first that is set and not empty; none when none is.
std::vector<std::string> LocaleLanguages(const char* lcAll, const char* lcMessages, const char* lang);

// $XDG_CONFIG_HOME, else ~/.config; empty when neither is known.
std::filesystem::path ConfigHome();

}  // namespace frontends::app
