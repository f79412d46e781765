/*
 * Feeds three ink colours and their levels to a shader and redraws the camera's picture through
 * it. OnStart must run first, since it finds the shader that OnRenderImage tests on each drawn
 * frame. The material is built lazily and dropped on disable, while the shader is kept, so
 * enabling again needs no second lookup.
 */
#include "camera/regular_post.h"

#include "platform/core/registry.h"

namespace game {

platform::Material& RegularPost::material() {
  if (!curMaterial) curMaterial = std::make_shared<platform::Material>(curShader);
  return *curMaterial;
}

void RegularPost::OnStart() {
  if (!platform::ImageEffectsSupported(world())) {
    SetEnabled(false);
    return;
  }
  curShader = platform::FindShader(world(), "Custom/Vintage");
}

void RegularPost::OnRenderImage(platform::RenderImage& image) {
  // Tested before material() is called, so no material is made from a null shader.
  if (!curShader) return image.Copy();
  platform::Material& m = material();
  // Sent on each draw: a material made afresh after a disable has none of these values yet.
  m.SetFloat("_YellowLevel", YellowLevel);
  m.SetFloat("_CyanLevel", CyanLevel);
  m.SetFloat("_MagentaLevel", MagentaLevel);
  m.SetColor("_Yellow", Yellow);
  m.SetColor("_Cyan", Cyan);
  m.SetColor("_Magenta", Magenta);
  image.Blit(m);
}

void RegularPost::OnDisable() { curMaterial.reset(); }

void RegularPost::Describe(platform::TypeBuilder<RegularPost>& t) {
  using R = RegularPost;
  t.Doc("Colour filter on a camera: the picture through the \"Custom/Vintage\" shader's three inks.");
  t.Field("curShader", &R::curShader, "Set at the first frame: the \"Custom/Vintage\" shader, or null when not found.").State();
  t.Field("Yellow", &R::Yellow, "The yellow ink.");
  t.Field("Cyan", &R::Cyan, "The cyan ink.");
  t.Field("Magenta", &R::Magenta, "The magenta ink.");
  t.Field("YellowLevel", &R::YellowLevel, "How strongly the yellow ink is laid on.");
  t.Field("CyanLevel", &R::CyanLevel, "How strongly the cyan ink is laid on.");
  t.Field("MagentaLevel", &R::MagentaLevel, "How strongly the magenta ink is laid on.");
  t.Field("curMaterial", &R::curMaterial, "Set by code: the filter's material, made at its first drawn frame.").State();
}

}  // namespace game
