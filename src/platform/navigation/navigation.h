#pragma once
// Room navigation/ — this header is its public face; the Recast/Detour files
// beside it are internal to the room. May include core/ and physics.h (the
// mesh is baked from colliders).
//
// Navigation mesh and agents, backed by Recast/Detour (hidden in the .cpp).
// The mesh is baked from the scene's static colliders when a scene finishes
// loading; an agent's object follows it at its position plus baseOffset.
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class World;

struct NavBakeSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float agentSlope = 45;
};

class NavAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;
  float stoppingDistance = 0;
  float baseOffset = 0;
  float radius = 0.5f;
  float height = 2;
  bool updateRotation = true;

  // Plans a path now. A target off the mesh goes to the nearest reachable
  // point. False when the agent is off (or off the mesh) or no mesh is near
  // the target: the caller decides what to do.
  bool SetDestination(const vec3& target);
  vec3 Destination() const;        // the point actually walked to
  vec3 NextPosition() const;       // where the agent puts its object, base offset included
  vec3 SteeringTarget() const;     // the path corner it heads for
  float RemainingDistance() const; // along the path; 0 without one
  bool HasPath() const;
  // The path left fell within the stopping distance (our own rule: full
  // speed until then, velocity zero after).
  bool HasArrived() const;
  vec3 Velocity() const;
  bool IsOnNavMesh() const;
  bool Warp(const vec3& position);
  void ResetPath();
  bool isStopped = false;

  // Switching the agent off takes it out of the crowd; on again puts it on
  // the mesh point nearest its object. Moving the object by script while
  // the agent is on takes the agent there.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  void Place();
  void Turn(float dt);
  int agent_ = -1;
  unsigned long long placedVersion_ = 0;
};

// A mesh baked ahead, in a scratch world of the same scene on a loading
// thread, with the triangles and settings it was baked from.
struct PreparedBake;

class Navigation {
 public:
  explicit Navigation(World& world);
  ~Navigation();
  // Bakes from the physics world's static colliders. A bake offered ahead
  // is used instead when it was made from the very same triangles and
  // settings (so the mesh is the one this bake would make); else it is
  // dropped and the bake runs here.
  bool Bake(const NavBakeSettings& settings);
  // The scene file's settings, recorded at load whether or not it baked, so
  // that a later bake (the content check's) walks the same mesh.
  NavBakeSettings sceneSettings;
  bool HasMesh() const;

  // A path along the mesh, as an agent would plan it, for whoever must walk
  // without an agent (the scenario runner walks the player this way).
  struct Path {
    std::vector<vec3> corners;  // from the mesh point nearest the start to the end
    bool reached = false;       // ends at the mesh point nearest the target
  };
  // False (no corners) when there is no mesh near the start or the target.
  // A target that cannot be reached gives a path to the nearest point that
  // can, with `reached` false.
  bool FindPath(const vec3& from, const vec3& to, Path& path) const;
  void Offer(std::shared_ptr<PreparedBake> bake);
  // For the loading thread's scratch world: the next bakes keep what they
  // were made from, and Take hands the last one over (null without one).
  void KeepBakes();
  std::shared_ptr<PreparedBake> TakeBake();
  struct Impl;

 private:
  // The world's frame (through the engine's assembly) and the agents drive
  // these; scripts do not.
  friend class EngineServices;
  friend class NavAgent;
  friend struct NavBackend;  // the agents' way to the backend (navigation.cpp)
  void Update(float dt);  // frame step 3
  bool Attach(NavAgent& a);
  void Detach(NavAgent& a);
  Impl& impl() { return *impl_; }
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
