// FNV-1a over the frame's values, field by field (never over padding).
#include "frontends/gl/FrameFingerprint.h"

#include <cstring>
#include <string>

namespace frontends::gl {

namespace {

// Folds a frame's values and the framebuffer size into one 64-bit number, which
// Renderer::DrawIfChanged compares with that of the last frame it drew. Fingerprint feeds a Hasher
// through its Add overloads, which break compound values down to runs of bytes for Bytes. They all
// update one running hash, so the order of the calls is part of the result.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    // Takes the bit pattern, not the numeric value: 0.0f and -0.0f compare equal yet hash
    // differently, which costs at most a redraw.
    void Add(float v) { Bytes(&v, sizeof v); }
    void Add(int v) { Bytes(&v, sizeof v); }
    void Add(bool v) { Add(v ? 1 : 0); }
    void Add(const engine::Vec2& v) { Add(v.x), Add(v.y); }
    void Add(const engine::Vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const engine::Vec4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
    void Add(const engine::Mat4& m) {
        for (int c = 0; c < 4; ++c) Add(m[c]);
    }
    void Add(const engine::Rect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    // The length goes in first to keep neighbouring strings apart: "ab" then "c" would otherwise
    // feed the same bytes as "a" then "bc".
    void Add(const std::string& s) {
        Add(int(s.size()));
        Bytes(s.data(), s.size());
    }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t Fingerprint(const RenderFrame& frame, int framebufferWidth, int framebufferHeight) {
    Hasher h;
    h.Add(framebufferWidth), h.Add(framebufferHeight);
    h.Add(frame.hasCamera);
    h.Add(frame.camera.view), h.Add(frame.camera.projection), h.Add(frame.camera.position);
    h.Add(frame.camera.background);
    // Hashed even when there is no rectangle, so that no area and an all-zero area feed different
    // data.
    h.Add(frame.camera.drawArea.has_value());
    if (frame.camera.drawArea) h.Add(*frame.camera.drawArea);
    h.Add(frame.light.towardsLight), h.Add(frame.light.color);
    h.Add(frame.light.ambientSky), h.Add(frame.light.ambientGround);
    // Each list's count goes in before its items, to mark where one list ends and the next begins.
    h.Add(int(frame.meshes.size()));
    for (const MeshItem& m : frame.meshes) {
        h.Add(m.mesh), h.Add(m.model), h.Add(m.color), h.Add(m.jelly);
        h.Add(m.params.angle), h.Add(m.params.rotationAxis), h.Add(m.params.offset);
        h.Add(m.baseY), h.Add(m.clipBelowBase), h.Add(m.castsShadow), h.Add(m.gloss), h.Add(m.precious);
    }
    h.Add(int(frame.particles.size()));
    for (const ParticleItem& p : frame.particles) h.Add(p.position), h.Add(p.size), h.Add(p.color);
    h.Add(int(frame.ui.size()));
    for (const UiItem& u : frame.ui) {
        h.Add(int(u.kind)), h.Add(u.rect), h.Add(u.color), h.Add(u.cornerRadius), h.Add(u.softness), h.Add(u.fill);
        h.Add(u.text), h.Add(u.fontSize), h.Add(int(u.align)), h.Add(int(u.valign));
    }
    return h.hash();
}

}  // namespace frontends::gl
