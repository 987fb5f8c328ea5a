// A linked GLSL ES 3.00 program and its uniform locations by name. Compile and link errors are logged
// with the program's name and leave the program unusable (IsValid false) rather than stopping the game.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace engine::render::gl {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool IsValid() const { return _program != 0; }
  GLuint GetHandle() const { return _program; }
  void Use() const { glUseProgram(_program); }
  // -1 for a uniform the program does not have (GL ignores those).
  GLint Uniform(const char* name);

 private:
  GLuint _program = 0;
  std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace engine::render::gl
