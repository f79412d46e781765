#pragma once
// Full-screen image effects (platform::ImageEffect on the main camera's
// object). The shader named "Group/Name" is the fragment shader file
// assets/shaders/Group/Name.frag (so "Custom/Vintage" is
// assets/shaders/Custom/Vintage.frag). It receives the camera's picture as
// `uniform sampler2D _MainTex` at `in vec2 vUv` and writes `out vec4 fragColor`.
//
// The effect's float parameters become uniforms of the same name. Colour
// uniforms (vec4) are set through four floats "Name.r", "Name.g", "Name.b",
// "Name.a"; components that are absent keep the uniform's value (its
// initialiser in the shader, which carries the defaults). An effect whose
// shader file is missing or does not compile is skipped (logged once), so the
// picture goes through unchanged.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "desktop/gl_program.h"

namespace platform {
class ImageEffect;
class Log;
}  // namespace platform

namespace desktop {

class ImageEffects {
 public:
  ImageEffects(std::filesystem::path shaderDir, platform::Log& log);
  ~ImageEffects();
  ImageEffects(const ImageEffects&) = delete;

  // Whether a shader of that name can be used (loads it on first ask).
  bool Available(const std::string& shader);
  // Draws `source` through the effect into the bound framebuffer.
  void Apply(const platform::ImageEffect& effect, unsigned sourceTexture, int width, int height);

 private:
  GlProgram* Program(const std::string& shader);

  std::filesystem::path shaderDir_;
  platform::Log& log_;
  std::map<std::string, std::unique_ptr<GlProgram>> programs_;  // null: unusable
  unsigned vao_ = 0;
};

}  // namespace desktop
