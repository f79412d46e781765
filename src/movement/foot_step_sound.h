#pragma once
// FootStepSound: while a movement key (W, A, S, D) is held, plays random
// step clips of the surface under the player, back to back: a short ray
// from RayGo straight down reads the ground collider's tag ("Metal", "Tree",
// "Grass", "Dirt", "Water"). Stepping onto another surface cuts the old
// sound and starts the new one in the same frame; untagged ground is silent;
// releasing the keys stops the sound at once. Left Shift with W plays at
// PitchRun, anything else at PitchWalk. Keyboard only: the virtual joystick
// does not make steps.
#include <string>
#include <vector>

#include "platform/services/audio.h"
#include "platform/core/codecs.h"
#include "platform/physics/physics.h"
#include "platform/core/script.h"

namespace game {

// The last ground hit, kept through a handle so that a destroyed floor reads
// as none instead of dangling.
struct GroundHit {
  platform::Ref<platform::Collider> collider;
  platform::vec3 point{0};
  platform::vec3 normal{0};
  float distance = 0;
};

class FootStepSound : public platform::Script {
 public:
  GroundHit hit;
  platform::Ref<platform::Entity> RayGo;
  std::vector<std::string> clipsMetal, clipsTree, clipsGrass, clipsDirt, clipsWater;
  float dist = 2;
  std::string tagProv;
  int j = 0;
  int go = 0, go1 = 0, go2 = 0, go3 = 0, go4 = 0;  // latches of Metal, Tree, Grass, Dirt, Water
  platform::Ref<platform::AudioSource> AS;
  float PitchWalk = 0;
  float PitchRun = 0;

  void OnFrame() override;
  // The step clips of a ground tag (null for a tag that has none), for
  // other walkers on the same floors.
  const std::vector<std::string>* ClipsFor(const std::string& tag) const;

  static void Describe(platform::TypeBuilder<FootStepSound>& t);
};

}  // namespace game

namespace platform {

// Read-only in scene files: the game fills it.
template <> struct Codec<game::GroundHit> {
  static std::string Name() { return "ground hit"; }
  static Value Write(const game::GroundHit& h);
  static bool Read(const Value& v, const RefResolver& r, game::GroundHit& out, std::string& err);
};

}  // namespace platform
