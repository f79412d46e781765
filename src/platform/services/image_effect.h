#pragma once
// Full-screen image effects as scripts see them. A component on the main
// camera's object that implements ImageEffectHandler gets OnRenderImage once
// per drawn frame, after the camera has drawn the scene: it draws the picture
// into the next stage through a Material (a shader found by name with its
// parameter values) or copies it through unchanged. Effects run in component
// order, each one's output being the next one's source; the last one writes
// the screen. A hook that draws nothing passes the picture on unchanged.
//
// The window's renderer implements ImageEffectRenderer and installs itself in
// the application services while it lives. Headless worlds have none: there
// effects are unsupported, shaders are never found and no frame is drawn.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/codecs.h"
#include "platform/core/math.h"

namespace platform {

class Component;
class World;

// A shader the renderer found by its name ("Custom/Vintage") and can draw with.
struct Shader {
  std::string name;
};

// A shader with the values of its parameters. Materials live only in memory:
// scripts make them, and they are never written into a scene file.
class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}
  const std::shared_ptr<const Shader>& shader() const { return shader_; }

  // Float and colour uniforms by name. A float named "Name.r" (".g", ".b",
  // ".a") sets one component of the colour uniform "Name", the others
  // keeping the shader's own values.
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
  float GetFloat(const std::string& name) const;  // 0 when never set
  Color GetColor(const std::string& name) const;  // opaque black when never set
  const std::map<std::string, float>& Floats() const { return floats_; }
  const std::map<std::string, Color>& Colors() const { return colors_; }

 private:
  std::shared_ptr<const Shader> shader_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

// The picture of one frame passing through an effect.
class RenderImage {
 public:
  virtual ~RenderImage() = default;
  // Draws the source into the destination through the material (all of its
  // shader's passes). A material without a shader copies.
  virtual void Blit(const Material& material) = 0;
  // Copies the source into the destination unchanged.
  virtual void Copy() = 0;
};

class ImageEffectHandler {
 public:
  virtual ~ImageEffectHandler() = default;
  virtual void OnRenderImage(RenderImage& image) = 0;
};

// What the window's renderer implements.
class ImageEffectRenderer {
 public:
  virtual ~ImageEffectRenderer() = default;
  // The shader of that name, ready to draw with; null (logged once) when
  // there is no such shader or it does not build. The same name gives the
  // same shader object.
  virtual std::shared_ptr<const Shader> FindShader(const std::string& name) = 0;
};

// Whether this world draws full-screen effects (false headless).
bool ImageEffectsSupported(World& world);
// The shader of that name, or null (always null headless).
std::shared_ptr<const Shader> FindShader(World& world, const std::string& name);

// The main camera's effects that draw this frame: its object's enabled
// components that handle images, in component order.
struct CameraEffect {
  Component* component;
  ImageEffectHandler* handler;
};
std::vector<CameraEffect> CameraImageEffects(World& world);

// Shaders and materials are found and made by code at run time: a scene file
// may only leave them empty (null); they read back as a description.
template <> struct Codec<std::shared_ptr<const Shader>> {
  static std::string Name() { return "shader"; }
  static Value Write(const std::shared_ptr<const Shader>& s);
  static bool Read(const Value& v, const RefResolver&, std::shared_ptr<const Shader>& out, std::string& err);
};
template <> struct Codec<std::shared_ptr<Material>> {
  static std::string Name() { return "material"; }
  static Value Write(const std::shared_ptr<Material>& m);
  static bool Read(const Value& v, const RefResolver&, std::shared_ptr<Material>& out, std::string& err);
};

}  // namespace platform
