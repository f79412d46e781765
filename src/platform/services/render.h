#pragma once
// What the renderer draws: cameras, lights, meshes with simple materials, the
// scene's environment (ambient light, fog) and full-screen image effects.
// Headless runs keep these as plain data.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/environment.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/services/image_effect.h"

namespace platform {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 200;
  bool isMain = true;
  Color background{0.01f, 0.01f, 0.015f, 1};
};

class Light : public Component {
 public:
  std::string kind = "point";  // "point", "spot", "directional"
  Color color;
  float intensity = 1;
  float range = 10;
  float spotAngle = 40;  // full cone angle, degrees
};

// The procedural textures the window paints (a scene naming another has a content fault).
inline constexpr std::string_view kProceduralTextures[] = {"wood", "plaster", "tiles", "grass", "concrete", "metal", "carpet"};

// Built-in meshes: "box", "plane", "cylinder", "sphere", "capsule", "quad".
class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  Color color;
  // Procedural textures: "", "wood", "plaster", "tiles", "grass", "concrete", "metal", "carpet".
  std::string texture;
  vec2 tiling{1};
  float emission = 0;  // glows by itself (0..1), for lamps and screens
};

// A full-screen effect written into the scene: a shader found by name and
// its float parameters ("Name.r" sets a component of a colour uniform, see
// image_effect.h). A shader that is not found passes the picture unchanged.
class ImageEffect : public Component, public ImageEffectHandler {
 public:
  std::string shader = "Custom/Vintage";
  std::map<std::string, float> parameters;
  void SetFloat(const std::string& name, float v) { parameters[name] = v; }
  float GetFloat(const std::string& name) const;
  void OnRenderImage(RenderImage& image) override;
};


// The main camera of a world (first active Camera with isMain), or null.
Camera* MainCamera(World& world);

}  // namespace platform
