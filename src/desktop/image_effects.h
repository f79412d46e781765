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
//
// A step may be asked to smooth the picture as it reads it (FXAA, see
// finish_pass.h), which saves the frame a full-screen pass of its own: the
// shader is then built a second time with its reads of the picture going
// through the smoothing. That takes a shader with one sampler, read with
// texture(sampler, uv); for any other the step draws unsmoothed and says so.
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
  // unchanged when `material` is null or its shader is not found, smoothing
  // it as it is read when `smooth` is set and the shader allows.
  struct Drawn {
    bool shaded = false;    // the material's shader drew it
    bool smoothed = false;  // the picture went through the smoothing
  };
  Drawn Draw(const platform::Material* material, unsigned sourceTexture, int width, int height, bool smooth);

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
    std::string source;
    int samplers = 0;
    std::unique_ptr<GlProgram> smoothed;  // built when first asked for
    bool smoothingTried = false;
  };
  Program& Load(const std::string& shader);
  // The program's variant that smooths the picture it reads; null when the
  // shader cannot take it.
  GlProgram* Smoothed(Program& program);
  void SetParameters(GlProgram& gl, Program& program, const platform::Material& material);

  std::filesystem::path shaderDir_;
  platform::Log& log_;
  std::map<std::string, Program> programs_;
  Program copy_;
  unsigned vao_ = 0;
};

// One effect's step of a frame: its source picture and where the result goes
// (a framebuffer of the given size). Drawing nothing counts as a copy.
class EffectStage : public platform::RenderImage {
 public:
  EffectStage(ImageEffects& effects, unsigned sourceTexture, unsigned destinationFbo, int width, int height,
              bool smooth = false)
      : effects_(effects), source_(sourceTexture), fbo_(destinationFbo), width_(width), height_(height), smooth_(smooth) {}
  void Blit(const platform::Material& material) override { Draw(&material); }
  void Copy() override { Draw(nullptr); }
  // After the hook: copies when it drew nothing.
  void Finish() {
    if (!drawn_) Copy();
  }
  bool Shaded() const { return shaded_; }
  // Whether the picture was smoothed as asked (every draw of the step was).
  bool Smoothed() const { return smoothed_; }

 private:
  void Draw(const platform::Material* material);
  ImageEffects& effects_;
  unsigned source_, fbo_;
  int width_, height_;
  bool smooth_;
  bool drawn_ = false, shaded_ = false, smoothed_ = false;
};

}  // namespace desktop
