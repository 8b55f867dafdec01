// The font files the UI's text is drawn with: the one place that names them.
#pragma once

#include <array>

namespace frontends::gl {

// Under the assets folder, first choice first: each character is drawn from the first file
// that has it, and the lines are set by the first one's metrics. The rounded face gives the
// game its look; DejaVu stands behind it for the symbols it lacks (the settings' gear). The
// web page's build reads this list, to subset each file to the characters it draws there.
inline constexpr std::array<const char*, 2> kFontFiles = {"fonts/Quicksand-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"};

}  // namespace frontends::gl
