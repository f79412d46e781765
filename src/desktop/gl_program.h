#pragma once
// A linked GLSL program with cached uniform locations. Compile and link errors
// throw std::runtime_error with the driver's log, so a broken shader is named
// at start-up instead of drawing nothing.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace desktop {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);  // -1 when the shader has no such uniform
  bool Valid() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace desktop
