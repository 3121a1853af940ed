// Owners for OpenGL's objects. All of them must die before the window's context does.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace vx {

using PixelSize = glm::ivec2;

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlName {
public:
    GlName() { Generate(1, &name_); }
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        std::swap(name_, other.name_);
        return *this;
    }
    ~GlName() { Delete(1, &name_); }

    operator GLuint() const { return name_; }

private:
    GLuint name_ = 0;
};

using GlBuffer = GlName<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlName<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlName<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlName<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlName<glGenVertexArrays, glDeleteVertexArrays>;

class GlProgram {
public:
    /// The sources come without a version line. Throws when they do not compile.
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram() { glDeleteProgram(name_); }
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(name_); }

    // These act on the program in use. A uniform that it lacks is ignored.
    void set(const char* uniform, int value) const { glUniform1i(locate(uniform), value); }
    void set(const char* uniform, float value) const { glUniform1f(locate(uniform), value); }
    void set(const char* uniform, Vec2 value) const { glUniform2fv(locate(uniform), 1, &value.x); }
    void set(const char* uniform, Vec3 value) const { glUniform3fv(locate(uniform), 1, &value.x); }
    void set(const char* uniform, Vec4 value) const { glUniform4fv(locate(uniform), 1, &value.x); }
    void set(const char* uniform, Color rgb) const { set(uniform, Vec3(rgb.r, rgb.g, rgb.b)); }
    void set(const char* uniform, const Mat4& value) const {
        glUniformMatrix4fv(locate(uniform), 1, GL_FALSE, &value[0].x);
    }

private:
    GLint locate(const char* uniform) const { return glGetUniformLocation(name_, uniform); }

    GLuint name_;
};

void setGlFeature(GLenum feature, bool on);
/// Reads an attribute of floats from the bound array buffer.
void setFloatAttribute(GLuint index, int floats, std::size_t stride, std::size_t offset);
/// For the bound texture.
void setTextureSampling(GLint minifying, GLint wrapping);
/// Whether the processor does the drawing, for want of a graphics card.
bool drawsInSoftware();

}  // namespace vx
