#pragma once
// Full-screen image effects (platform/services/image_effect.h) on OpenGL. The
// shader named "Group/Name" is the fragment shader file
// assets/shaders/Group/Name.frag (so "Custom/Vintage" is
// assets/shaders/Custom/Vintage.frag). It receives the camera's picture as
// `uniform sampler2D _MainTex` at `in vec2 vUv` and writes `out vec4 fragColor`.
//
// A material's floats and colours become uniforms of the same names (float
// and vec4); a float "Name.r" sets one component of the vec4 "Name". Whatever
// a material leaves unset reads as the uniform's initialiser in the shader,
// which carries the defaults, every frame anew. A shader file that is missing
// or does not compile is not found (logged once); drawing through it copies.
#include <filesystem>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/gl_program.h"
#include "platform/services/image_effect.h"

namespace platform {
class Log;
}  // namespace platform

namespace desktop {

class ImageEffects : public platform::ImageEffectRenderer {
 public:
  ImageEffects(std::filesystem::path shaderDir, platform::Log& log);
  ~ImageEffects() override;
  ImageEffects(const ImageEffects&) = delete;

  std::shared_ptr<const platform::Shader> FindShader(const std::string& name) override;
  // Draws `sourceTexture` into the bound framebuffer through the material, or
  // unchanged when `material` is null or its shader is not found. True when a
  // shader drew it.
  bool Draw(const platform::Material* material, unsigned sourceTexture, int width, int height);

 private:
  struct Uniform {
    std::string name;
    GLint location;
    int size;            // 1: float, 4: vec4
    float initial[4];    // the shader's own value
  };
  struct Program {
    std::unique_ptr<GlProgram> gl;  // null: not usable
    std::shared_ptr<const platform::Shader> shader;
    std::vector<Uniform> uniforms;
  };
  Program& Load(const std::string& shader);
  void SetParameters(Program& program, const platform::Material& material);

  std::filesystem::path shaderDir_;
  platform::Log& log_;
  std::map<std::string, Program> programs_;
  GlProgram copy_;
  unsigned vao_ = 0;
};

// One effect's step of a frame: its source picture and where the result goes
// (a framebuffer of the given size). Drawing nothing counts as a copy.
class EffectStage : public platform::RenderImage {
 public:
  EffectStage(ImageEffects& effects, unsigned sourceTexture, unsigned destinationFbo, int width, int height)
      : effects_(effects), source_(sourceTexture), fbo_(destinationFbo), width_(width), height_(height) {}
  void Blit(const platform::Material& material) override { Draw(&material); }
  void Copy() override { Draw(nullptr); }
  // After the hook: copies when it drew nothing.
  void Finish() {
    if (!drawn_) Copy();
  }
  bool Shaded() const { return shaded_; }

 private:
  void Draw(const platform::Material* material);
  ImageEffects& effects_;
  unsigned source_, fbo_;
  int width_, height_;
  bool drawn_ = false, shaded_ = false;
};

}  // namespace desktop
