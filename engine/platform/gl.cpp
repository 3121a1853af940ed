/*
 * Builds shader programs from source and wraps a few OpenGL calls that depend on what is current
 * or bound. A program compiles its two stages in turn and then links them, and the driver's log
 * becomes the text of the exception when a stage or the link fails.
 */
#include "engine/platform/gl.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace vx {
namespace {

// Medium precision costs a software renderer twice the time.
constexpr const char* kPreamble = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";

void attachShader(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // The preamble goes first because GLSL accepts a version line only ahead of all other code.
    const std::array parts{kPreamble, source.c_str()};
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // An attached shader is merely marked here; OpenGL frees it once the program that holds it is
    // deleted.
    glDeleteShader(shader);
    if (!compiled) throw std::runtime_error(std::string("a shader does not compile: ") + log.data());
}

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) : name_(glCreateProgram()) {
    attachShader(name_, GL_VERTEX_SHADER, vertexSource);
    attachShader(name_, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(name_);
    GLint linked = 0;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 1024> log{};
    glGetProgramInfoLog(name_, log.size(), nullptr, log.data());
    throw std::runtime_error(std::string("a shader does not link: ") + log.data());
}

void setGlFeature(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

void setFloatAttribute(GLuint index, int floats, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // With an array buffer bound, OpenGL reads this pointer as a byte offset into the buffer,
    // hence the cast.
    glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void setTextureSampling(GLint minifying, GLint wrapping) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying);
    // Magnifying has no mipmap modes, so the caller's choice applies to minifying alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapping);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapping);
}

bool drawsInSoftware() {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

}  // namespace vx
