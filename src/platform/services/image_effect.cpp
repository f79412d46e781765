/*
 * Connects image effects to the renderer held by the application services, gathers the main
 * camera's effect components for a frame, and gives shaders and materials a one-way scene format:
 * they are written as a name or a description, but only null is read back.
 */
#include "platform/services/image_effect.h"

#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/render.h"

namespace platform {

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::Black() : it->second;
}

bool ImageEffectsSupported(World& world) { return world.app().ImageEffects() != nullptr; }

std::shared_ptr<const Shader> FindShader(World& world, const std::string& name) {
  // The local shared_ptr keeps the renderer alive through the lookup.
  std::shared_ptr<ImageEffectRenderer> renderer = world.app().ImageEffects();
  return renderer ? renderer->FindShader(name) : nullptr;
}

std::vector<CameraEffect> CameraImageEffects(World& world) {
  std::vector<CameraEffect> out;
  Camera* camera = MainCamera(world);
  if (!camera) return out;
  // ImageEffectHandler does not derive from Component, so a cross-cast finds it. Both pointers go
  // out raw and hold only as long as the component lives.
  for (const auto& c : camera->entity().GetComponents<Component>())
    if (auto* handler = dynamic_cast<ImageEffectHandler*>(c.get()); handler && c->Enabled())
      out.push_back({c.get(), handler});
  return out;
}

namespace {
// Refuses even the text or object that Write produces, so a value written from a live shader or
// material does not load again. On refusal the caller's pointer stays as it was.
bool OnlyEmpty(const Value& v, const char* what, std::string& err) {
  if (v.IsNull()) return true;
  err = std::string("a ") + what + " is made by the code at run time; leave it null";
  return false;
}
}  // namespace

Value Codec<std::shared_ptr<const Shader>>::Write(const std::shared_ptr<const Shader>& s) {
  return s ? Value(s->name) : Value();
}

bool Codec<std::shared_ptr<const Shader>>::Read(const Value& v, const RefResolver&, std::shared_ptr<const Shader>& out,
                                               std::string& err) {
  if (!OnlyEmpty(v, "shader", err)) return false;
  out.reset();
  return true;
}

Value Codec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m) {
  if (!m) return {};
  Value::Object floats, colors;
  for (const auto& [name, x] : m->Floats()) floats[name] = x;
  // Reads four floats starting at r, so Color must keep its components adjacent with r first.
  for (const auto& [name, c] : m->Colors()) colors[name] = WriteFloats(&c.r, 4);
  return Value::Object{{"shader", m->shader() ? Value(m->shader()->name) : Value()},
                       {"floats", floats},
                       {"colors", colors}};
}

bool Codec<std::shared_ptr<Material>>::Read(const Value& v, const RefResolver&, std::shared_ptr<Material>& out,
                                            std::string& err) {
  if (!OnlyEmpty(v, "material", err)) return false;
  out.reset();
  return true;
}

}  // namespace platform
