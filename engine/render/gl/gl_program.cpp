/*
 * Compiles a vertex and a fragment shader, links them into one GL program and looks up its
 * uniforms by name. A failed step logs the driver's message and leaves the handle at 0, which the
 * destructor and the lookup both check. The GL calls need the program's context to be current.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::render::gl {

namespace {

GLuint Compile(const std::string& name, GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 without a log; at least one byte is kept,
  // so data() is a terminated string either way.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  LogError("GL: " + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
           " shader does not compile: " + log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex == 0 || fragment == 0) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // While still attached, the shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    LogError("GL: " + name + " program does not link: " + log.data());
    glDeleteProgram(program);
    return;
  }
  _program = program;
}

GlProgram::~GlProgram() {
  if (_program) glDeleteProgram(_program);
}

GLint GlProgram::Uniform(const char* name) {
  const auto found = _uniforms.find(name);
  if (found != _uniforms.end()) return found->second;
  const GLint location = _program ? glGetUniformLocation(_program, name) : -1;
  // A miss is stored as -1 too, so a name the program lacks costs one GL query and then only a map
  // lookup.
  _uniforms.emplace(name, location);
  return location;
}

}  // namespace engine::render::gl
