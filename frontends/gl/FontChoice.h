// Which fonts draw each language: the UI's own (FontFiles.h) for every language, and for
// Japanese and Chinese a face of their script behind them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontends/gl/Font.h"

namespace frontends::gl {

// One face of a font file (a collection holds several: the index says which).
struct FontFace {
    std::string path;
    int index = 0;
};

// The faces that may add a language's own script, tried in turn until one loads: the page's
// subset made for the language first, then the system's installed font. Empty for the
// languages the UI's fonts cover.
std::vector<FontFace> ScriptFacesFor(std::string_view language, const std::string& assetsDir);

// The file name of the subset the web page fetches for a language, or "" for none.
std::string ScriptSubsetName(std::string_view language);

// Loads the UI's fonts in their order; false with a message when one cannot be read.
bool LoadUiFonts(Font& font, const std::string& assetsDir, std::string& error);
// Adds the language's script face behind them; false (with the last message) when the
// language has one and none of its files could be read.
bool AddScriptFace(Font& font, std::string_view language, const std::string& assetsDir, std::string& error);

}  // namespace frontends::gl
