// Shader compilation and uniform lookup.
#include "frontends/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>
#include <vector>

namespace frontends::gl {

namespace {

// Builds shader programs and writes their uniforms. Start compiles both stages and links them
// without querying any result; Finish then reads the link status and either drops the shaders or
// turns the failing stage's log into an error message. The shader names therefore have to live
// from Start to Finish. Afterwards Set writes values through Location, which caches what it looks
// up until Release clears it.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    // A null length array means the text is null-terminated. The GL copies it during the call, so
    // the source need not outlive it.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

bool Compiled(GLuint shader) {
    // Asking for the status waits for the compiler, so only Finish does it, and only after a
    // failed link.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      vertex_(std::exchange(other.vertex_, 0)),
      fragment_(std::exchange(other.fragment_, 0)),
      locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
        vertex_ = std::exchange(other.vertex_, 0);
        fragment_ = std::exchange(other.fragment_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

// A shader still attached to a program is only flagged here and goes when the program does, so
// this may run before glDeleteProgram.
void GlProgram::ReleaseStages() {
    if (vertex_ != 0) glDeleteShader(vertex_);
    if (fragment_ != 0) glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
}

void GlProgram::Release() {
    ReleaseStages();
    if (id_ != 0) glDeleteProgram(id_);
    id_ = 0;
    // Locations belong to one linked program; kept over a rebuild, they could point at other
    // uniforms.
    locations_.clear();
}

bool GlProgram::Build(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string& error) {
    Start(vertexSource, fragmentSource);
    return Finish(name, error);
}

void GlProgram::Start(const std::string& vertexSource, const std::string& fragmentSource) {
    // Lets the same object be started again without leaking its earlier program and shaders.
    Release();
    vertex_ = Compile(GL_VERTEX_SHADER, vertexSource);
    fragment_ = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex_);
    glAttachShader(id_, fragment_);
    glLinkProgram(id_);
}

bool GlProgram::Finish(const std::string& name, std::string& error) {
    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        // A linked program runs without its shader objects, which were kept only for their logs.
        ReleaseStages();
        return true;
    }
    // A stage that did not compile says more than the link that failed for it.
    if (!Compiled(vertex_))
        error = name + ": vertex shader: " + InfoLog(vertex_, false);
    else if (!Compiled(fragment_))
        error = name + ": fragment shader: " + InfoLog(fragment_, false);
    else
        error = name + ": link: " + InfoLog(id_, true);
    // Comes after the logs are read, as it deletes the objects that hold them; id() is 0 from here
    // on.
    Release();
    return false;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, uniform);
    // A result of -1 is cached too, so a missing uniform is also looked up only once.
    locations_.emplace(uniform, location);
    return location;
}

// glUniform calls write to the program in use, so Use must come before any Set. GL_FALSE means no
// transposing: glm already stores matrices by column, as the GL expects.
void GlProgram::Set(const char* uniform, const engine::Mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(const char* uniform, const glm::mat3& m) {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace frontends::gl
