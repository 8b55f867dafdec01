// Which font files draw each language: the one place where a font is chosen for a language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frontends::gl {

// One face of a font file (a collection holds several: the index says which).
struct FontFace {
    std::string path;
    int index = 0;
};

struct FontChoice {
    // Draws the Latin letters and the digits in every language, so the numbers look alike.
    FontFace latin;
    // The faces that may add the language's own script, tried in turn until one loads: the
    // page's subset made for the language first, then the system's installed font. Empty for
    // the languages the Latin font covers.
    std::vector<FontFace> script;
};

// The file name of the subset the web page fetches for a language, or "" for none.
std::string ScriptSubsetName(std::string_view language);

FontChoice FontsFor(std::string_view language, const std::string& assetsDir);

}  // namespace frontends::gl
