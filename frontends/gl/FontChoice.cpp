// Japanese and Chinese share one font family; each takes the face drawn for its own writing.
#include "frontends/gl/FontChoice.h"

namespace frontends::gl {

namespace {

constexpr const char* kLatinFont = "/fonts/DejaVuSans-Bold.ttf";
// Debian's fonts-noto-cjk, whose collection holds the Japanese face first and the Simplified
// Chinese one third.
constexpr const char* kInstalledCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct ScriptFace {
    std::string_view language;
    int installedIndex;
};
constexpr ScriptFace kScriptFaces[] = {{"ja", 0}, {"zh-Hans", 2}};

const ScriptFace* ScriptFaceOf(std::string_view language) {
    for (const ScriptFace& face : kScriptFaces)
        if (face.language == language) return &face;
    return nullptr;
}

}  // namespace

std::string ScriptSubsetName(std::string_view language) {
    return ScriptFaceOf(language) != nullptr ? "NotoSansCJK-Bold-" + std::string(language) + ".otf" : std::string();
}

FontChoice FontsFor(std::string_view language, const std::string& assetsDir) {
    FontChoice choice;
    choice.latin = {assetsDir + kLatinFont, 0};
    if (const ScriptFace* face = ScriptFaceOf(language)) {
        choice.script.push_back({assetsDir + "/fonts/" + ScriptSubsetName(language), 0});
        choice.script.push_back({kInstalledCjk, face->installedIndex});
    }
    return choice;
}

}  // namespace frontends::gl
