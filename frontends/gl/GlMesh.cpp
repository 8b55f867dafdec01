// Mesh upload into vertex array objects and their drawing.
#include "frontends/gl/GlMesh.h"

#include <cstddef>
#include <limits>
#include <utility>

namespace frontends::gl {

// Turns a MeshData into GL buffers and draws them as indexed triangles. The constructor uploads
// vertices and indices once and records their layout in a vertex array object, so Draw only has to
// bind that object. The bounds are computed from the CPU data at the same time and kept, since the
// vertices are not. Each GlMesh owns its three GL names: moves hand them over and Release deletes
// them, so a context must be current for both upload and release.
engine::Vec3 MeshData::boundsMin() const {
    engine::Vec3 low(std::numeric_limits<float>::max());
    for (const MeshVertex& v : vertices) low = glm::min(low, v.position);
    return vertices.empty() ? engine::Vec3(0.0f) : low;
}

engine::Vec3 MeshData::boundsMax() const {
    // lowest(), not min(), which for a float is the smallest positive value and would be wrong for
    // a mesh lying wholly below zero.
    engine::Vec3 high(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : vertices) high = glm::max(high, v.position);
    return vertices.empty() ? engine::Vec3(0.0f) : high;
}

GlMesh::GlMesh(const MeshData& data)
    : indexCount_(static_cast<GLsizei>(data.indices.size())),
      boundsMin_(data.boundsMin()),
      boundsMax_(data.boundsMax()) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array object records this binding, so it must be made while vao_ is bound; Draw
    // relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionSlot);
    // Also latches the buffer now bound to GL_ARRAY_BUFFER as the source of this attribute.
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() { Release(); }

// Zeroed names leave the source empty: its destructor deletes nothing and its Draw returns at
// once.
GlMesh::GlMesh(GlMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vertexBuffer_(std::exchange(other.vertexBuffer_, 0)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)),
      boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
    if (this != &other) {
        // Frees this mesh's own names before they are overwritten; the self check keeps that from
        // destroying the source.
        Release();
        vao_ = std::exchange(other.vao_, 0);
        vertexBuffer_ = std::exchange(other.vertexBuffer_, 0);
        indexBuffer_ = std::exchange(other.indexBuffer_, 0);
        indexCount_ = std::exchange(other.indexCount_, 0);
        boundsMin_ = other.boundsMin_;
        boundsMax_ = other.boundsMax_;
    }
    return *this;
}

void GlMesh::Release() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
    indexCount_ = 0;
}

void GlMesh::Draw() const {
    if (indexCount_ == 0) return;
    glBindVertexArray(vao_);
    // The null pointer is a byte offset of 0 into the bound index buffer.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace frontends::gl
