// Japanese and Chinese share one font family; each takes the face drawn for its own writing.
#include "frontends/gl/FontChoice.h"

#include "frontends/gl/FontFiles.h"

namespace frontends::gl {

namespace {

// Debian's fonts-noto-cjk, whose collection holds the Japanese face first and the Simplified
// Chinese one third. The web page's build subsets the same faces (frontends/web/CMakeLists.txt).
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

std::vector<FontFace> ScriptFacesFor(std::string_view language, const std::string& assetsDir) {
    const ScriptFace* face = ScriptFaceOf(language);
    if (face == nullptr) return {};
    return {{assetsDir + "/fonts/" + ScriptSubsetName(language), 0}, {kInstalledCjk, face->installedIndex}};
}

bool LoadUiFonts(Font& font, const std::string& assetsDir, std::string& error) {
    for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
        const std::string path = assetsDir + "/" + kFontFiles[i];
        if (!(i == 0 ? font.Load(path, error) : font.AddFallback(path, error))) return false;
    }
    return true;
}

bool AddScriptFace(Font& font, std::string_view language, const std::string& assetsDir, std::string& error) {
    const std::vector<FontFace> faces = ScriptFacesFor(language, assetsDir);
    for (const FontFace& face : faces)
        if (font.AddFallback(face.path, error, face.index)) return true;
    return faces.empty();
}

}  // namespace frontends::gl
