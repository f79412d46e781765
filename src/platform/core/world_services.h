#pragma once
// The services a world owns, as core sees them: pointers to each one and the
// places in the frame where the world hands over to them. core/ only
// declares them; the engine's assembly (platform/engine_services.cpp), which
// stands outside core and may include every room, builds them and runs them.
#include <memory>

namespace platform {

class World;
class Prefs;
class Input;
class Physics;
class Navigation;
class SceneManager;
class Application;
class AudioSystem;
class Animation;
class Tweens;
class Ui;
class Ads;

// Where the world's frame hands over to its services.
enum class FramePhase {
  RealTime,      // 1: first, with the frame's real seconds (the ad service)
  PhysicsStep,   // 2: after each step's OnPhysicsStep hooks, with the step's seconds
  Navigation,    // 3: agents advance, with the frame's scaled seconds
  AfterScripts,  // 6: after OnAfterFrame: tweens, clips and graphs, sound
  EndOfFrame,    // 7: after destroyed objects went: a pending scene, preferences, input edges
};

struct ServiceSet {
  Prefs* prefs = nullptr;
  Input* input = nullptr;
  Physics* physics = nullptr;
  Navigation* navigation = nullptr;
  SceneManager* scenes = nullptr;
  Application* app = nullptr;
  AudioSystem* audio = nullptr;
  Animation* animation = nullptr;
  Tweens* tweens = nullptr;
  Ui* ui = nullptr;
  Ads* ads = nullptr;
};

class WorldServices {
 public:
  virtual ~WorldServices() = default;  // the services go, in the reverse order of their making
  virtual void Run(FramePhase phase, float seconds) = 0;
};

// Builds every service of `world`, each written into `set` as soon as it
// exists, since later ones may reach earlier ones while they are made.
std::unique_ptr<WorldServices> MakeWorldServices(World& world, ServiceSet& set);

}  // namespace platform
