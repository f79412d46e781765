#pragma once
// Draws the 3D part of a frame: every shown, enabled MeshRenderer through the
// main camera (platform::MainCamera) with its field of view (across the width
// on a portrait screen: projection.h) and clip planes,
// lit by the scene's ambient light and by the enabled point, spot and
// directional lights (a spot light shines along its object's forward axis,
// so the flashlight is a spot light on the camera's object), with the scene's
// distance fog (exponential squared) from World::environment.
//
// Materials: MeshRenderer.color (alpha below 1 draws blended, after the
// opaque objects, farthest first), emission (glow that ignores light), and
// the procedural textures. Textures are mapped by the object's own scaled
// axes, so a stretched box shows square boards instead of stretched ones:
// `tiling` is repeats per metre of the surface.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/gl_program.h"
#include "desktop/procedural_textures.h"
#include "desktop/quality.h"
#include "platform/core/math.h"

namespace platform {
class World;
class Camera;
class MeshRenderer;
}  // namespace platform

namespace desktop {

struct GpuMesh;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;

  void SetQuality(const QualitySettings& q);
  // Draws into the currently bound framebuffer of the given size; clears it
  // to the camera's background (black without a camera).
  void Draw(platform::World& world, int width, int height);
  // What the last Draw saw, for the inspector and the tests.
  struct Stats {
    int drawn = 0;
    int culled = 0;         // meshes outside the view
    int lights = 0;         // lights in use (at most the quality's limit)
    int lightsPerDraw = 0;  // summed over the draws
    bool camera = false;
  };
  const Stats& LastStats() const { return stats_; }
  // Lets go of every cached texture (they are painted again when next seen);
  // returns how many there were.
  int DropTextures();
  int CachedTextures() const { return int(textures_.size()); }

 private:
  GlProgram& Program(int lightCount, int spotCount, bool flat);
  GpuMesh* Mesh(const std::string& name);
  unsigned Texture(const std::string& name);
  void PrepareTextures(const std::vector<platform::MeshRenderer*>& renderers);
  unsigned UploadTexture(const std::string& name, const platform::Picture& image);

  std::map<int, GlProgram> programs_;  // by light and spot count, mesh shape and highlights
  QualitySettings quality_;
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  std::map<std::string, unsigned> textures_;
  Stats stats_;
};

}  // namespace desktop
