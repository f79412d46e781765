#pragma once
// A linked GLSL program with cached uniform locations. Compile and link errors
// throw std::runtime_error with the driver's log, so a broken shader is named
// at start-up instead of drawing nothing.
//
// One shader source serves both profiles: its own #version line, if any, is
// replaced by the prelude of the current context's profile, "#version 330
// core" on desktop OpenGL, "#version 300 es" with default precisions on
// OpenGL ES. Sources keep to what both languages share, with one help: a
// uniform's initialiser (`uniform vec4 _Tint = vec4(1.0, 0.5, 0.0, 1.0);`,
// which ES does not have) is taken out of the source and set after linking,
// for float, int and vec2..vec4 uniforms, on both profiles alike.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace desktop {

// The source as the current context's profile compiles it.
std::string WithPrelude(const std::string& source, bool desktop);
// The source without its leading #version line, if it has one.
std::string WithoutVersion(const std::string& source);

// The vertex stage of every full-screen pass: one triangle that covers the
// screen, from the vertex index alone, with the picture's coordinates in vUv.
extern const char* const kFullScreenVertex;
// Draws that triangle over a width x height viewport, reading `picture` on
// texture unit 0, with no depth test or blending (the program is in use).
void DrawFullScreen(GLuint vao, GLuint picture, int width, int height);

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
