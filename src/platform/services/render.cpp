/*
 * Draws a scene-defined effect with a material built anew from its parameters for each picture,
 * and finds the main camera by searching the world.
 */
#include "platform/services/render.h"

#include "platform/core/world.h"

namespace platform {

float ImageEffect::GetFloat(const std::string& name) const {
  auto it = parameters.find(name);
  return it == parameters.end() ? 0.f : it->second;
}

void ImageEffect::OnRenderImage(RenderImage& image) {
  // Looked up at every draw, so a changed name takes effect at the next one.
  std::shared_ptr<const Shader> found = FindShader(world(), shader);
  if (!found) return image.Copy();
  Material material(std::move(found));
  for (const auto& [name, value] : parameters) material.SetFloat(name, value);
  image.Blit(material);
}

Camera* MainCamera(World& world) {
  for (Camera* c : world.FindComponents<Camera>())
    if (c->isMain && c->Enabled()) return c;
  return nullptr;
}

}  // namespace platform
