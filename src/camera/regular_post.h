#pragma once
// RegularPost: the colour filter on a camera's object. After the camera has
// drawn, it redraws the picture through a material of the "Custom/Vintage"
// shader, which lays the three inks over it at their levels. Where the
// platform draws no full-screen effects (headless) it switches itself off at
// its first frame; where the shader is not found every frame goes through
// unchanged. Field changes show from the next drawn frame.
#include <memory>

#include "platform/core/script.h"
#include "platform/services/image_effect.h"

namespace game {

class RegularPost : public platform::Script, public platform::ImageEffectHandler {
 public:
  std::shared_ptr<const platform::Shader> curShader;
  platform::Color Yellow{1, 235.f / 255.f, 4.f / 255.f, 1};
  platform::Color Cyan{0, 1, 1, 1};
  platform::Color Magenta{1, 0, 1, 1};
  float YellowLevel = 0.01f;
  float CyanLevel = 0.03f;
  float MagentaLevel = 0.04f;
  std::shared_ptr<platform::Material> curMaterial;

  // The filter's material, made from curShader on first use.
  platform::Material& material();

  void OnStart() override;
  void OnRenderImage(platform::RenderImage& image) override;
  // Releases the material at once; enabled again, the filter makes a fresh one.
  void OnDisable() override;

  static void Describe(platform::TypeBuilder<RegularPost>& t);
};

}  // namespace game
