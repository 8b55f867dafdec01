// Triangle meshes: the CPU form the builders produce and the GPU form the renderer draws.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace frontends::gl {

struct MeshVertex {
    engine::Vec3 position{0.0f};
    engine::Vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // The axis-aligned box around all vertices, in the mesh's own space.
    engine::Vec3 boundsMin() const;
    engine::Vec3 boundsMax() const;
};

// Vertex attribute slots shared by every mesh program.
inline constexpr GLuint kPositionSlot = 0;
inline constexpr GLuint kNormalSlot = 1;

class GlMesh {
public:
    GlMesh() = default;
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&& other) noexcept;

    void Draw() const;
    engine::Vec3 boundsMin() const { return boundsMin_; }
    engine::Vec3 boundsMax() const { return boundsMax_; }

private:
    void Release();

    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    engine::Vec3 boundsMin_{0.0f};
    engine::Vec3 boundsMax_{0.0f};
};

}  // namespace frontends::gl
