// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace frontends::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; on failure returns false and leaves the compiler's log in error.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error);

    // Build in two halves. Start hands both sources to the GL and links them without asking how
    // it went, which would wait for the compiler; Finish asks. Programs all started before the
    // first is finished compile side by side where the driver can (KHR_parallel_shader_compile),
    // and the start waits for the compiler once instead of at every shader.
    void Start(const std::string& vertexSource, const std::string& fragmentSource);
    bool Finish(const std::string& name, std::string& error);

    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    // -1 for a uniform the program does not have (the GL then ignores the write).
    GLint Location(const char* uniform);

    void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
    void Set(const char* uniform, engine::Vec2 v) { glUniform2f(Location(uniform), v.x, v.y); }
    void Set(const char* uniform, engine::Vec3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, engine::Vec4 v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(const char* uniform, const engine::Mat4& m);
    void Set(const char* uniform, const glm::mat3& m);

private:
    void Release();
    void ReleaseStages();

    GLuint id_ = 0;
    // The shaders of a started program until Finish, for its compiler's log.
    GLuint vertex_ = 0, fragment_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace frontends::gl
