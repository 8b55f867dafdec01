// The Linux desktop's wishes for every program, read where GTK keeps them: the settings file
// that GNOME, KDE Plasma and others write for GTK programs (gtk-enable-animations).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "game/settings/SystemPreferences.h"

namespace frontends::app {

// Whether a GTK settings.ini asks for animations off; nothing when it does not say.
std::optional<bool> ReducedMotionInGtkSettings(std::string_view ini);

// From configHome/gtk-4.0/settings.ini, else configHome/gtk-3.0/settings.ini (the first that
// says); no file, or one that does not say, leaves the defaults.
game::SystemPreferences ReadDesktopPreferences(const std::filesystem::path& configHome);

// $XDG_CONFIG_HOME, else ~/.config; empty when neither is known.
std::filesystem::path ConfigHome();

}  // namespace frontends::app
