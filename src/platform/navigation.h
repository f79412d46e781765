#pragma once
// Navigation mesh and agents, backed by Recast/Detour (hidden in the .cpp).
// The mesh is baked from the scene's static colliders when a scene finishes
// loading; an agent's object follows it at its position plus baseOffset.
#include <memory>

#include "platform/object.h"

namespace platform {

class World;

struct NavBakeSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float agentSlope = 45;
};

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;
  float stoppingDistance = 0;
  float baseOffset = 0;
  float radius = 0.5f;
  float height = 2;
  bool updateRotation = true;

  // False when no point of the mesh is near (the caller decides what to do).
  bool SetDestination(const vec3& target);
  vec3 Destination() const;
  vec3 NextPosition() const;
  float RemainingDistance() const;
  bool HasPath() const;
  vec3 Velocity() const;
  bool IsOnNavMesh() const;
  bool Warp(const vec3& position);
  void ResetPath();
  bool isStopped = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  int agent_ = -1;
};

class Navigation {
 public:
  explicit Navigation(World& world);
  ~Navigation();
  // Bakes from the physics world's static colliders.
  bool Bake(const NavBakeSettings& settings);
  void Update(float dt);  // frame step 3
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
