// The frame's passes: opaque meshes, the backdrop behind them, see-through meshes, blob
// shadows, particles, then the UI on top.
#include "frontends/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/StableSort.h"
#include "engine/io/AtomicFile.h"
#include "frontends/gl/FontChoice.h"
#include "frontends/gl/FrameFingerprint.h"
#include "frontends/gl/MeshBuilders.h"
#include "frontends/gl/MeshNames.h"
#include "frontends/gl/SceneCollector.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace frontends::gl {

namespace {

// Through the guarded read of every file the game reads: no pipe stalls the start.
bool ReadText(const std::string& path, std::string& text) {
    try {
        std::optional<std::string> content = engine::AtomicFile::ReadIfExists(path);
        if (!content) return false;
        text = std::move(*content);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the program's two sources and starts compiling them (GlProgram::Start).
bool StartProgram(GlProgram& program, const std::string& shaderDir, const std::string& name, std::string& error) {
    std::string vertex, fragment;
    const std::string vertexPath = shaderDir + "/" + name + ".vert";
    const std::string fragmentPath = shaderDir + "/" + name + ".frag";
    if (!ReadText(vertexPath, vertex)) {
        error = "missing shader " + vertexPath;
        return false;
    }
    if (!ReadText(fragmentPath, fragment)) {
        error = "missing shader " + fragmentPath;
        return false;
    }
    program.Start(vertex, fragment);
    return true;
}

// A quad lying flat, from -0.5 to 0.5 in x and z, facing up.
MeshData FlatQuad() {
    MeshData quad;
    const engine::Vec3 up(0.0f, 1.0f, 0.0f);
    quad.vertices = {{{-0.5f, 0, -0.5f}, up}, {{0.5f, 0, -0.5f}, up}, {{0.5f, 0, 0.5f}, up}, {{-0.5f, 0, 0.5f}, up}};
    quad.indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

// The merge wave shows only while _Offset.y lies between these (see lit.vert).
constexpr float kWaveStart = -0.5f;
constexpr float kWaveEnd = 1.0f;

struct ParticleVertex {
    float x, y, z;
    float cornerX, cornerY;
    float size;
    float r, g, b, a;
};

// A rounding of the block's radius spanning fewer pixels than this at the board's centre is cut
// light: two steps then stray from the curve by under two pixels.
constexpr float kLightBelowRoundingPixels = 25.0f;
constexpr float kBlockRounding = 0.17f;

// Colours come as display values; the clear colour has no shading to undo.
void Clear(engine::Color background) {
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (particleBuffer_ != 0) glDeleteBuffers(1, &particleBuffer_);
    if (particleVao_ != 0) glDeleteVertexArrays(1, &particleVao_);
    if (glyphTexture_ != 0) glDeleteTextures(1, &glyphTexture_);
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
}

bool Renderer::Init(const std::string& assetsDir, std::string& error) {
    const std::string shaderDir = assetsDir + "/shaders";
    const std::pair<GlProgram*, const char*> programs[] = {{&lit_, "lit"}, {&shadow_, "shadow"},
                                                           {&particle_, "particle"}, {&ui_, "ui"},
                                                           {&backdrop_, "backdrop"}, {&number_, "number"}};
    // Every program is started before any is asked about, and the font and the meshes are
    // built meanwhile: a browser's GL compiles in another process while this one works on.
    for (auto [program, name] : programs)
        if (!StartProgram(*program, shaderDir, name, error)) return false;
    assetsDir_ = assetsDir;
    if (!LoadUiFonts(font_, assetsDir, error)) return false;

    meshes_.emplace(kMeshJellyBlock, GlMesh(BuildJellyBlock()));
    atRest_.emplace(kMeshJellyBlock, GlMesh(BuildJellyBlockAtRest()));
    meshes_.emplace(kMeshTile, GlMesh(BuildTile()));
    meshes_.emplace(kMeshLink, GlMesh(BuildLinkBridge()));
    atRest_.emplace(kMeshLink, GlMesh(BuildLinkBridgeAtRest()));
    lightMeshes_.emplace(kMeshJellyBlock, GlMesh(BuildJellyBlock(MeshDetail::Light)));
    lightAtRest_.emplace(kMeshJellyBlock, GlMesh(BuildJellyBlockAtRest(MeshDetail::Light)));
    lightMeshes_.emplace(kMeshTile, GlMesh(BuildTile(MeshDetail::Light)));
    lightMeshes_.emplace(kMeshLink, GlMesh(BuildLinkBridge(MeshDetail::Light)));
    lightAtRest_.emplace(kMeshLink, GlMesh(BuildLinkBridgeAtRest(MeshDetail::Light)));
    meshes_.emplace(kMeshBoard, GlMesh(BuildBoardPlate()));
    meshes_.emplace(kMeshCube, GlMesh(BuildRoundedBox({{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0.06f, 0.06f, 0.06f}})));
    shadowQuad_ = GlMesh(FlatQuad());
    for (auto [program, name] : programs)
        if (!program->Finish(name, error)) return false;

    glGenTextures(1, &glyphTexture_);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.atlasWidth(), font_.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.atlas().data());
    uploadedAtlas_ = font_.atlasVersion();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, cornerX)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, size)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, r)));
    glBindVertexArray(0);

    glGenVertexArrays(1, &emptyVao_);
    uiBatch_ = std::make_unique<UiBatch>();
    GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "GL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Judged once a frame at the world's origin, the board's middle: the blocks differ little in
// size on screen, and one cut for all keeps neighbours alike.
MeshDetail Renderer::DetailFor(const CameraView& camera, int height) {
    const float scale = camera.projection[1][1] * 0.5f * float(height);
    const float depth = -(camera.view * engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f)).z;
    const bool perspective = camera.projection[3][3] < 0.5f;
    const float pixelsPerUnit = perspective ? (depth > 1e-4f ? scale / depth : 0.0f) : scale;
    return kBlockRounding * std::abs(pixelsPerUnit) < kLightBelowRoundingPixels ? MeshDetail::Light : MeshDetail::Fine;
}

const GlMesh* Renderer::FindMesh(const std::string& name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second;
}

void Renderer::Draw(engine::Scene& scene, int framebufferWidth, int framebufferHeight) {
    Submit(CollectFrame(scene, framebufferWidth, framebufferHeight), framebufferWidth, framebufferHeight);
}

bool Renderer::DrawIfChanged(engine::Scene& scene, int framebufferWidth, int framebufferHeight) {
    const RenderFrame frame = CollectFrame(scene, framebufferWidth, framebufferHeight);
    const std::uint64_t fingerprint = Fingerprint(frame, framebufferWidth, framebufferHeight);
    if (hasLastFrame_ && fingerprint == lastFrame_) return false;
    Submit(frame, framebufferWidth, framebufferHeight);
    lastFrame_ = fingerprint;
    hasLastFrame_ = true;
    return true;
}

void Renderer::Submit(const RenderFrame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    Clear(frame.camera.background);
    if (frame.hasCamera) {
        viewProj_ = frame.camera.projection * frame.camera.view;
        detail_ = DetailFor(frame.camera, height);
        ClipToDrawArea(frame);
        DrawMeshes(frame);
        DrawShadows(frame);
        DrawNumbers(frame);
        DrawParticles(frame);
        glDisable(GL_SCISSOR_TEST);
    }
    DrawUi(frame, width, height);
#ifndef NDEBUG
    // Whatever a driver rejects shows up here once, long before it shows up in a browser.
    for (GLenum status = glGetError(); status != GL_NO_ERROR; status = glGetError())
        if (reportedErrors_.insert(status).second) engine::Log::Error("GL error " + std::to_string(status));
#endif
}

// The scene stays inside the camera's draw area; the backdrop and the UI cover the display.
void Renderer::ClipToDrawArea(const RenderFrame& frame) {
    const std::optional<engine::Rect>& area = frame.camera.drawArea;
    if (!area) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(area->x), static_cast<GLint>(area->y), static_cast<GLsizei>(std::ceil(area->width)),
              static_cast<GLsizei>(std::ceil(area->height)));
}

// After the opaque meshes and behind them, so that only the pixels they leave open are shaded;
// over the whole display, the part outside the scene's draw area included.
void Renderer::DrawBackdrop(const RenderFrame& frame) {
    const bool clipped = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    backdrop_.Use();
    backdrop_.Set("uBackground", engine::Vec3(frame.camera.background));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (clipped) glEnable(GL_SCISSOR_TEST);
}

void Renderer::UseLit(const RenderFrame& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A view that mirrors the world (the engine's camera does) turns outward faces clockwise.
    glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.0f ? GL_CW : GL_CCW);
    lit_.Use();
    lit_.Set("uViewProj", viewProj_);
    lit_.Set("uLightDir", frame.light.towardsLight);
    lit_.Set("uLightColor", frame.light.color);
    lit_.Set("uAmbientSky", frame.light.ambientSky);
    lit_.Set("uAmbientGround", frame.light.ambientGround);
    lit_.Set("uCameraPos", frame.camera.position);
}

void Renderer::DrawMeshes(const RenderFrame& frame) {
    // Opaque items near to far, so that hidden surfaces fail the depth test before shading:
    // the bodies first (they stand in front of the tiles they cover), the board plate under
    // everything last; see-through items after them, far to near, blended without writing depth.
    auto layer = [](const MeshItem& item) {
        if (item.mesh == kMeshJellyBlock) return 0;
        if (item.mesh == kMeshLink) return 1;
        if (item.mesh == kMeshBoard) return 3;
        return 2;
    };
    struct Entry {
        int layer;
        float depth;
        const MeshItem* item;
    };
    std::vector<Entry> opaque, blended;
    for (const MeshItem& item : frame.meshes) {
        const float depth = glm::length(engine::Vec3(item.model[3]) - frame.camera.position);
        if (item.color.a < 0.999f)
            blended.push_back({0, depth, &item});
        else
            opaque.push_back({layer(item), depth, &item});
    }
    engine::StableSort(opaque,
                       [](const Entry& a, const Entry& b) { return std::tie(a.layer, a.depth) < std::tie(b.layer, b.depth); });
    engine::StableSort(blended, [](const Entry& a, const Entry& b) { return a.depth > b.depth; });

    UseLit(frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const Entry& entry : opaque) DrawMesh(*entry.item);
    DrawBackdrop(frame);
    if (blended.empty()) return;
    UseLit(frame);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Entry& entry : blended) DrawMesh(*entry.item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawMesh(const MeshItem& item) {
    const GlMesh* mesh = FindMesh(item.mesh);
    if (mesh == nullptr) return;
    const bool light = detail_ == MeshDetail::Light;
    const auto& moving = light ? lightMeshes_ : meshes_;
    const auto& still = light ? lightAtRest_ : atRest_;
    lit_.Set("uModel", item.model);
    lit_.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(item.model)));
    lit_.Set("uColor", item.color);
    lit_.Set("uAlbedo", engine::Vec3(item.color) * engine::Vec3(item.color));
    lit_.Set("uGloss", item.gloss);
    lit_.Set("uJelly", item.jelly ? 1.0f : 0.0f);
    lit_.Set("uPrecious", item.precious);
    lit_.Set("uOutline", item.outline ? 1.0f : 0.0f);
    // A body at rest skips the deformation: same shape, far less work per vertex.
    const bool leaning = std::abs(item.params.angle) > 1e-5f;
    const bool waving = item.params.offset.y < kWaveEnd && item.params.offset.y > kWaveStart;
    const bool deforms = item.jelly && (leaning || waving);
    lit_.Set("uDeform", deforms ? 1.0f : 0.0f);
    lit_.Set("uBaseY", item.baseY);
    lit_.Set("uClip", item.clipBelowBase ? 1.0f : 0.0f);
    lit_.Set("uTopY", (item.model * engine::Vec4(0.0f, mesh->boundsMax().y, 0.0f, 1.0f)).y);
    lit_.Set("_Angle", item.params.angle);
    lit_.Set("_RotationAxis", item.params.rotationAxis);
    lit_.Set("_Offset", item.params.offset);
    const auto rest = deforms ? still.end() : still.find(item.mesh);
    const auto cut = moving.find(item.mesh);
    (rest != still.end() ? rest->second : cut != moving.end() ? cut->second : *mesh).Draw();
}

void Renderer::DrawShadows(const RenderFrame& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    shadow_.Use();
    shadow_.Set("uViewProj", viewProj_);
    shadow_.Set("uShadowColor", engine::Vec3(0.05f, 0.04f, 0.12f));
    const engine::Vec3 light = frame.light.towardsLight;
    const engine::Vec2 away = -engine::Vec2(light.x, light.z);
    for (const MeshItem& item : frame.meshes) {
        if (!item.castsShadow) continue;
        const GlMesh* mesh = FindMesh(item.mesh);
        if (mesh == nullptr) continue;
        const engine::Vec3 centre = item.model * engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        const float top = (item.model * engine::Vec4(0.0f, mesh->boundsMax().y, 0.0f, 1.0f)).y;
        const float tall = std::clamp(top - item.baseY, 0.0f, 3.0f);
        const engine::Vec3 size = mesh->boundsMax() - mesh->boundsMin();
        const float footprint = std::max(size.x * glm::length(engine::Vec3(item.model[0])),
                                         size.z * glm::length(engine::Vec3(item.model[2])));
        // A taller body throws its blob a little further away from the light.
        const engine::Vec2 shift = away * (0.16f + 0.12f * tall);
        engine::Mat4 model = glm::translate(engine::Mat4(1.0f), {centre.x + shift.x, item.baseY + 0.002f, centre.z + shift.y});
        model = glm::scale(model, engine::Vec3(footprint * (1.4f + 0.06f * tall)));
        shadow_.Set("uModel", model);
        shadow_.Set("uStrength", 0.6f * item.color.a);
        shadowQuad_.Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The numbers lie on the bodies' top faces and take the depth test like them, so a tall block in
// front hides the number of a short one behind it.
void Renderer::DrawNumbers(const RenderFrame& frame) {
    const GlMesh* body = FindMesh(kMeshJellyBlock);
    if (body == nullptr) return;
    // The text is set in a square of kSide units, which spans the top face's flat part.
    constexpr float kSide = 100.0f;
    constexpr float kLift = 0.02f;
    const float topY = body->boundsMax().y;
    const float faceWidth = (body->boundsMax().x - body->boundsMin().x) * 0.74f;
    bool begun = false;
    for (const MeshItem& item : frame.meshes) {
        if (item.number <= 0) continue;
        if (!begun) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            number_.Use();
            number_.Set("uViewProj", viewProj_);
            number_.Set("uGlyphs", 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, glyphTexture_);
            begun = true;
        }
        // The face's plane: glyph x along the body's x, glyph up along its z (away from the
        // player, so the number reads upright), kSide units across the face.
        const engine::Vec3 top(item.model * engine::Vec4(0.0f, topY + kLift, 0.0f, 1.0f));
        const float scale = faceWidth / kSide;
        engine::Mat4 plane(1.0f);
        plane[0] = engine::Vec4(glm::normalize(engine::Vec3(item.model[0])) * scale, 0.0f);
        plane[1] = engine::Vec4(glm::normalize(engine::Vec3(item.model[2])) * scale, 0.0f);
        plane[2] = engine::Vec4(glm::normalize(engine::Vec3(item.model[1])), 0.0f);
        plane[3] = engine::Vec4(top, 1.0f);
        number_.Set("uModel", plane);
        UiItem text;
        text.kind = UiItem::Kind::Text;
        text.rect = engine::Rect{-kSide * 0.5f, -kSide * 0.5f, kSide, kSide};
        text.text = std::to_string(item.number);
        text.fontSize = kSide * 0.8f;
        // Dark figures on light blocks, light ones on dark blocks.
        const float light = 0.3f * item.color.r + 0.59f * item.color.g + 0.11f * item.color.b;
        text.color = light > 0.55f ? engine::Color(0.08f, 0.08f, 0.14f, 0.92f) : engine::Color(1.0f, 1.0f, 1.0f, 0.95f);
        uiBatch_->Add(text, font_);
        if (font_.atlasVersion() != uploadedAtlas_) UploadAtlas();
        uiBatch_->Flush();
    }
    if (!begun) return;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool Renderer::UseLanguage(std::string_view language) {
    if (language == language_) return false;
    std::string error;
    // The UI's fonts are read again so that another language's script leaves the atlas.
    if (!LoadUiFonts(font_, assetsDir_, error)) {
        engine::Log::Error(error);
        return false;
    }
    language_ = std::string(language);
    scriptFontMissing_ = !ScriptFacesFor(language_, assetsDir_).empty();
    RetryScriptFont();
    return true;
}

bool Renderer::RetryScriptFont() {
    if (!scriptFontMissing_) return false;
    std::string error;
    if (!AddScriptFace(font_, language_, assetsDir_, error)) return false;
    scriptFontMissing_ = false;
    return true;
}

void Renderer::UploadAtlas() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font_.atlasWidth(), font_.atlasHeight(), GL_RED, GL_UNSIGNED_BYTE,
                    font_.atlas().data());
    uploadedAtlas_ = font_.atlasVersion();
}

void Renderer::DrawParticles(const RenderFrame& frame) {
    if (frame.particles.empty()) return;
    std::vector<ParticleVertex> vertices;
    vertices.reserve(frame.particles.size() * 6);
    constexpr float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleItem& p : frame.particles)
        for (const auto& corner : corners)
            vertices.push_back({p.position.x, p.position.y, p.position.z, corner[0], corner[1], p.size, p.color.r,
                                p.color.g, p.color.b, p.color.a});
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    particle_.Use();
    particle_.Set("uView", frame.camera.view);
    particle_.Set("uProj", frame.camera.projection);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawUi(const RenderFrame& frame, int width, int height) {
    if (frame.ui.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    ui_.Use();
    ui_.Set("uScreen", engine::Vec2(float(width), float(height)));
    ui_.Set("uGlyphs", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    for (const UiItem& item : frame.ui) uiBatch_->Add(item, font_);
    // New glyphs were baked for this frame's texts.
    if (font_.atlasVersion() != uploadedAtlas_) UploadAtlas();
    uiBatch_->Flush();
    glDisable(GL_BLEND);
}

std::vector<unsigned char> Renderer::ReadPixels(int width, int height) const {
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // What shows on screen is opaque, whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Renderer::SavePng(const std::string& path, int width, int height, std::string& error) const {
    const std::vector<unsigned char> pixels = ReadPixels(width, height);
    // The GL's rows start at the bottom; a PNG's at the top.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace frontends::gl
