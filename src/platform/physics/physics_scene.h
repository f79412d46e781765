#pragma once
// One physics world: bodies, ray and sphere casts, trigger overlaps and
// character capsules. Bullet does the work behind a pimpl, so this header (and
// everything that includes it) sees glm only.
//
// Contract the engine layer builds on:
// - Ids stay valid until removed; calls with an unknown or removed id do
//   nothing and getters return defaults. Sizes are clamped to at least 1 mm,
//   layers to 0..31, non-finite positions and rotations become zero/identity.
// - Layer masks are one-way: bit i of a cast's mask picks layer i, nothing on
//   the body's side filters the cast.
// - Casts ignore disabled bodies and the colliders they start in (a look ray
//   from inside the player's capsule or a trigger volume does not report it).
// - Same calls in the same order give the same results, bit for bit.
// - Bullet's sweeps (sphere casts, the character mover) lose accuracy against
//   boxes longer than about 40 m: build big floors and walls from pieces.
// - Room for kContactPairRoom touching pairs is made once; pairs past it
//   collide all the same, each taking a heap allocation when it appears.
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/physics_types.h"

namespace platform::physics {

// The levels keep a few dozen pairs in contact at most (the level's static
// pieces never pair with each other; characters move by sweeps).
inline constexpr int kContactPairRoom = 256;

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void SetGravity(glm::vec3 gravity);  // default (0, -9.81, 0)
  glm::vec3 Gravity() const;

  // --- Bodies ---
  BodyId AddBody(const BodyDesc& desc);
  void RemoveBody(BodyId id);
  bool HasBody(BodyId id) const;
  std::uint64_t Payload(BodyId id) const;

  // The owner's pose (the body's centre offset is applied inside). Dynamic
  // bodies are teleported and keep their velocity; a kinematic body is swept
  // there during the next step, so it pushes what lies in its way.
  void SetPose(BodyId id, glm::vec3 position, glm::quat rotation);
  Pose GetPose(BodyId id) const;

  // A disabled body is out of the world: not simulated, not cast against,
  // and its trigger overlaps end with exit events at the next step.
  void SetEnabled(BodyId id, bool enabled);
  bool IsEnabled(BodyId id) const;
  void SetLayer(BodyId id, int layer);
  int Layer(BodyId id) const;

  // Switches a body between kinematic and dynamic; static bodies stay static.
  void SetKinematic(BodyId id, bool kinematic);
  // A static body that code starts moving becomes kinematic from where it
  // stands, so its moves sweep and push from then on. Static bodies cost
  // nothing per step; kinematic ones are visited every step.
  void MakeKinematic(BodyId id);
  Motion GetMotion(BodyId id) const;
  void SetDynamics(BodyId id, const Dynamics& dynamics);

  // Dynamic bodies only; wakes the body.
  void ApplyImpulse(BodyId id, glm::vec3 impulse, glm::vec3 worldPoint);
  void SetVelocity(BodyId id, glm::vec3 velocity);
  // Dynamic: simulated; kinematic: derived from its last move; static: zero.
  glm::vec3 GetVelocity(BodyId id) const;

  // --- Queries ---
  // Nearest hit within maxDistance on the mask's layers; triggers count when
  // hitTriggers is set. A zero direction hits nothing. `ignore` (a body
  // asking about itself) is left out before any test is made.
  std::optional<Hit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                             std::uint32_t layerMask, bool hitTriggers, BodyId ignore = {}) const;
  // Nearest hit of a sphere swept from origin. A collider the sphere already
  // touches at the start is not reported.
  std::optional<Hit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask, bool hitTriggers, BodyId ignore = {}) const;
  // Triangles of every enabled, non-trigger static body (not characters), in
  // body order, for baking the navigation mesh.
  void CollectStaticTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

  // --- Stepping ---
  // One simulation step of dt (the caller's fixed step), then the trigger
  // overlaps of the new positions. dt <= 0 only refreshes the overlaps.
  void Step(float dt);
  // Events of the last Step: one per overlapping (or just separated) pair,
  // sorted by trigger id then other id. Enter on the first step of an
  // overlap, Stay on each later one, Exit on the first step without it. Any
  // enabled body counts as "other", characters included, except that two
  // scenery bodies never pair; a pair of triggers is reported once, with the
  // lower id as trigger.
  const std::vector<OverlapEvent>& TriggerEvents() const;
  // Exact overlap tests the trigger pass has made since the scene was made.
  std::uint64_t OverlapTests() const;

  // --- Character capsules ---
  // A character is also a body (see CharacterBody): rays, sphere casts and
  // triggers see its capsule, dynamic bodies bump into it without moving it.
  CharacterId AddCharacter(const CharacterDesc& desc);
  void RemoveCharacter(CharacterId id);
  BodyId CharacterBody(CharacterId id) const;

  // Collide-and-slide by displacement against every enabled non-trigger body:
  // slides along walls, steps onto ledges up to stepOffset (when grounded and
  // not moving up), does not climb slopes steeper than the limit, and keeps
  // skinWidth away from what it touches. It never pushes dynamic bodies: do
  // that from the returned hits. A disabled character does not move.
  MoveResult Move(CharacterId id, glm::vec3 displacement);
  // The same into `result`, reusing the room its hit list already has.
  void Move(CharacterId id, glm::vec3 displacement, MoveResult& result);
  void SetCharacterShape(CharacterId id, const CharacterShape& shape);  // e.g. crouching
  CharacterShape GetCharacterShape(CharacterId id) const;
  void SetCharacterPosition(CharacterId id, glm::vec3 position);  // teleport
  glm::vec3 GetCharacterPosition(CharacterId id) const;
  bool IsGrounded(CharacterId id) const;  // as of the last Move

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::physics
