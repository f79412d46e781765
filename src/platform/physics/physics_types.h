#pragma once
// Plain value types of the physics backend (see physics_scene.h). glm only:
// nothing here names the library underneath.
#include <compare>
#include <cstdint>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform::physics {

// A small typed number: 0 is "none"; numbers are never reused within a scene.
template <class Tag>
struct Handle {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend auto operator<=>(Handle, Handle) = default;
};
using BodyId = Handle<struct BodyTag>;
using CharacterId = Handle<struct CharacterTag>;

// Shapes, in the body's local frame before its scale. Scale is baked into the
// dimensions the way artists expect: a box and a mesh scale per axis, a sphere
// by its largest axis, a capsule's length by its own axis and its radius by
// the larger of the other two.
struct Box {
  glm::vec3 halfExtents{0.5f};
};
struct Sphere {
  float radius = 0.5f;
};
enum class Axis : std::uint8_t { X, Y, Z };
struct Capsule {
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  Axis axis = Axis::Y;
};
// Level geometry. Two-sided for every query. Static or kinematic only: a mesh
// body asked to be dynamic is kept kinematic.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};
using Shape = std::variant<Box, Sphere, Capsule, TriangleMesh>;

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What the simulation does with a body that has mass (dynamic, or kinematic
// that may be switched to dynamic). Drag follows the usual game-engine meaning:
// each step the velocity is divided by (1 + drag * dt).
struct Dynamics {
  float mass = 1.0f;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;
};

struct BodyDesc {
  Shape shape = Box{};
  Pose pose;                  // the owner's world pose
  glm::vec3 center{0.0f};     // shape centre in the owner's local frame, before scale
  glm::vec3 scale{1.0f};
  Motion motion = Motion::Static;
  Dynamics dynamics;
  int layer = 0;              // 0..31
  bool isTrigger = false;     // overlaps only: no contact response, ignored by the character mover
  bool enabled = true;
  // Scenery never makes a trigger pair with other scenery: two such bodies
  // are not tested against each other at all (walls inside a static volume).
  bool scenery = false;
  std::uint64_t payload = 0;  // the owner's own reference, handed back in hits and events
};

struct Hit {
  BodyId body;
  std::uint64_t payload = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // surface normal at the hit, facing the caster
  float distance = 0.0f;
};

enum class OverlapPhase : std::uint8_t { Enter, Stay, Exit };

struct OverlapEvent {
  OverlapPhase phase = OverlapPhase::Enter;
  BodyId trigger;
  BodyId other;
  std::uint64_t triggerPayload = 0;
  std::uint64_t otherPayload = 0;
  friend bool operator==(const OverlapEvent&, const OverlapEvent&) = default;
};

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(std::uint8_t(a) | std::uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(std::uint8_t(a) & std::uint8_t(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) == flag; }

// The character capsule: always upright (along world Y), centred at
// position + center in world axes, whatever the owner's rotation.
struct CharacterShape {
  float radius = 0.5f;
  float height = 2.0f;  // end to end
  glm::vec3 center{0.0f};
  float stepOffset = 0.3f;          // highest ledge walked onto without jumping
  float slopeLimitDegrees = 45.0f;  // steeper ground is not climbed
  float skinWidth = 0.08f;          // gap kept between the capsule and what it touches
};

struct CharacterDesc {
  CharacterShape shape;
  glm::vec3 position{0.0f};
  int layer = 0;
  std::uint64_t payload = 0;
};

struct CharacterHit {
  BodyId body;
  std::uint64_t payload = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 moveDirection{0.0f};  // direction of the sweep that touched it
  float moveLength = 0.0f;        // how far that sweep went before touching
};

struct MoveResult {
  CollisionFlags flags = CollisionFlags::None;
  bool grounded = false;      // flags include Below
  glm::vec3 moved{0.0f};      // the displacement actually made
  std::vector<CharacterHit> hits;
};

}  // namespace platform::physics
