// Draws the engine's scene and UI with OpenGL ES 3.0: the board's meshes with the jelly
// deformation, blob shadows, particles, and the canvases over them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/gl/Font.h"
#include "frontends/gl/GlMesh.h"
#include "frontends/gl/GlProgram.h"
#include "frontends/gl/MeshBuilders.h"
#include "frontends/gl/RenderFrame.h"
#include "frontends/gl/UiBatch.h"

namespace engine {
class Scene;
}

namespace frontends::gl {

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GLES 3 context. Reads shaders/ and fonts/ under assetsDir; returns
    // false with one message naming what is missing or broken.
    bool Init(const std::string& assetsDir, std::string& error);

    // Reads the scene's cameras, renderers, particles and canvases and draws them into the
    // current framebuffer of that size in pixels.
    void Draw(engine::Scene& scene, int framebufferWidth, int framebufferHeight);
    // Draws like Draw unless the picture would be exactly the last one drawn by this call;
    // true when it drew. Invalidate() makes the next call draw in any case (the window lost
    // its contents, say).
    bool DrawIfChanged(engine::Scene& scene, int framebufferWidth, int framebufferHeight);
    void Invalidate() { hasLastFrame_ = false; }

    // Draws an already collected frame.
    void Submit(const RenderFrame& frame, int framebufferWidth, int framebufferHeight);

    // The current framebuffer's pixels, RGBA, bottom row first, alpha forced opaque.
    std::vector<unsigned char> ReadPixels(int framebufferWidth, int framebufferHeight) const;
    // Reads the current framebuffer back and writes it as a PNG (top row first).
    bool SavePng(const std::string& path, int framebufferWidth, int framebufferHeight, std::string& error) const;

    // Draws the texts with the fonts of that language (a code such as "ja") from now on;
    // true when that changed the glyphs, so the picture must be drawn again. A script face
    // that cannot be read yet (the page still fetching it) is looked for again by
    // RetryScriptFont; till then its characters draw as '?'.
    bool UseLanguage(std::string_view language);
    bool RetryScriptFont();
    bool scriptFontMissing() const { return scriptFontMissing_; }
    const std::string& language() const { return language_; }

    // How finely the board's meshes are cut for a camera drawing into that many pixels' height.
    static MeshDetail DetailFor(const CameraView& camera, int height);

    const Font& font() const { return font_; }
    // Mesh bounds in their own space, or nullptr for a name the renderer does not know.
    const GlMesh* FindMesh(const std::string& name) const;

private:
    void ClipToDrawArea(const RenderFrame& frame);
    void DrawBackdrop(const RenderFrame& frame);
    void UseLit(const RenderFrame& frame);
    void DrawMeshes(const RenderFrame& frame);
    void DrawMesh(const MeshItem& item);
    void DrawShadows(const RenderFrame& frame);
    void DrawParticles(const RenderFrame& frame);
    void DrawNumbers(const RenderFrame& frame);
    void DrawUi(const RenderFrame& frame, int width, int height);
    void UploadAtlas();

    GlProgram lit_, shadow_, particle_, ui_, backdrop_, number_;
    std::map<std::string, GlMesh, std::less<>> meshes_;
    // What a mesh of meshes_ draws while the jelly does not bend it, by the same name: the same
    // shape with far fewer triangles (the block body, the link).
    std::map<std::string, GlMesh, std::less<>> atRest_;
    // The same two sets cut lighter, for a board drawn small (the frame's detail_ picks).
    std::map<std::string, GlMesh, std::less<>> lightMeshes_, lightAtRest_;
    MeshDetail detail_ = MeshDetail::Fine;
    GlMesh shadowQuad_;
    GLuint particleVao_ = 0, particleBuffer_ = 0;
    GLuint emptyVao_ = 0;
    std::set<GLenum> reportedErrors_;
    GLuint glyphTexture_ = 0;
    std::uint64_t uploadedAtlas_ = 0;
    Font font_;
    std::string assetsDir_;
    std::string language_ = "en";
    bool scriptFontMissing_ = false;
    std::unique_ptr<UiBatch> uiBatch_;
    engine::Mat4 viewProj_{1.0f};
    std::uint64_t lastFrame_ = 0;
    bool hasLastFrame_ = false;
};

}  // namespace frontends::gl
