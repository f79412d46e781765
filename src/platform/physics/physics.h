#pragma once
// Room physics/ — this header is its public face; the Bullet backend files
// beside it are internal to the room. May include core/ and content/ meshes.
//
// Physics components and queries, backed by Bullet (hidden in the .cpp files).
// Colliders follow their object's transform; a RigidBody's object is moved by
// the simulation (unless kinematic). Everything advances in the physics step
// of the frame (0.02 s of scaled time), and trigger enter/stay/exit reach the
// scripts on both objects right after each step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/object.h"

namespace platform {

class World;
class RigidBody;
namespace physics {
struct Hit;
}
class CharacterCapsule;

class Collider : public Component {
 public:
  bool isTrigger = false;
  vec3 center{0};
  // The enabled rigid body on this object, if any.
  RigidBody* AttachedRigidBody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::uint32_t BodyId() const { return body_; }

 protected:
  friend class Physics;
  std::uint32_t body_ = 0;  // 0: not in the simulation
  std::uint64_t payload_ = 0;
  unsigned long long syncedVersion_ = 0;
  int syncedLayer_ = 0;
  unsigned long long order_ = 0;      // registration order: syncs run in it
  std::size_t liveIndex_ = 0;         // place in the physics' list of colliders
  CharacterCapsule* character_ = nullptr;  // this, when it is a character capsule
  Ref<RigidBody> rigid_;              // the rigid body on this object, found at registration
  bool fixed_ = false;                // a mesh collider: static even when moved
  bool refusalLogged_ = false;        // told once that it lies outside the world
};

class BoxCollider : public Collider {
 public:
  vec3 size{1};
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 = X, 1 = Y, 2 = Z
};

// A static collider made of a primitive mesh's triangles ("box", "plane",
// "cylinder"...), scaled by the transform. Never moves.
class MeshCollider : public Collider {
 public:
  std::string mesh = "box";
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class RigidBody : public Component {
 public:
  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0;
  float angularDrag = 0.05f;

  vec3 Velocity() const;
  void SetVelocity(const vec3& v);
  void SetKinematic(bool on);
  void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
};

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

struct CapsuleHit {
  CharacterCapsule* controller = nullptr;
  Collider* collider = nullptr;
  Entity* entity = nullptr;
  RigidBody* rigidbody = nullptr;
  vec3 point{0};
  vec3 normal{0};
  vec3 moveDirection{0};
  float moveLength = 0;
};

// Scripts on the controller's object that want capsule hits derive from this.
class CapsuleHitReceiver {
 public:
  virtual ~CapsuleHitReceiver() = default;
  virtual void OnCapsuleHit(const CapsuleHit& hit) = 0;
};

// The character capsule mover: collide-and-slide, stays upright whatever its
// object's rotation.
class CharacterCapsule : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  float stepOffset = 0.3f;
  float slopeLimit = 45;
  float skinWidth = 0.08f;

  // Moves by a world displacement; returns CollisionFlags bits. Capsule hits
  // go to CapsuleHitReceiver scripts on this object during the call.
  int Move(const vec3& displacement);
  bool IsGrounded() const { return grounded_; }
  vec3 Velocity() const { return velocity_; }
  int Flags() const { return flags_; }

  void OnEnable() override;

 private:
  friend class Physics;
  std::uint32_t characterId_ = 0;
  bool grounded_ = false;
  vec3 velocity_{0};
  int flags_ = 0;
  // The receivers of capsule hits on this object, found once for each set
  // of the world's components (receiversVersion_), not at every hit.
  std::vector<std::pair<Component*, CapsuleHitReceiver*>> receivers_;
  unsigned long long receiversVersion_ = 0;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  Entity* entity = nullptr;
  RigidBody* rigidbody = nullptr;
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;
};

class Physics {
 public:
  explicit Physics(World& world);
  ~Physics();

  vec3 gravity{0, -9.81f, 0};

  // Nearest hit along the ray within maxDistance on the mask's layers.
  // `ignore` is the asker's own collider (a body casting from inside its
  // capsule): it is left out up front, which is also far cheaper than
  // finding that the cast starts inside it.
  bool Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance = 1e6f,
               LayerMask mask = LayerMask::DefaultRaycast(), bool hitTriggers = true,
               const Collider* ignore = nullptr);
  bool SphereCast(const vec3& origin, float radius, const vec3& direction, RaycastHit& hit,
                  float maxDistance = 1e6f, LayerMask mask = LayerMask::DefaultRaycast(),
                  bool hitTriggers = false, const Collider* ignore = nullptr);

  // How the simulation treats a collider now: walls start static and turn
  // kinematic the first time something moves them. None when it has no body.
  enum class Motion { None, Static, Kinematic, Dynamic };
  Motion MotionOf(const Collider& c) const;
  vec3 VelocityOf(const Collider& c) const;  // a kinematic body's from its last move

  // Triangles of the level's fixed geometry for the navigation bake: enabled
  // solid box and mesh colliders without a rigid body, less those on the
  // "NavIgnored" layer or under an object on it.
  void CollectStaticTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const;

  struct Impl;

 private:
  // The world's frame (through the engine's assembly) and the physics
  // components drive these; scripts do not.
  friend class EngineServices;
  friend class Collider;
  friend class RigidBody;
  friend class CharacterCapsule;
  void Step(float dt);
  void Register(Collider& c);
  void Unregister(Collider& c, bool destroy);
  void Rebuild(Entity& o);  // a rigid body came or went: colliders change motion
  void Sync(Collider& c);
  void Refuse(Collider& c, const char* what);  // logged once per collider
  Impl& impl() { return *impl_; }
  void DeliverTriggers();
  void SyncAll();
  bool Fill(const std::optional<physics::Hit>& h, RaycastHit& hit) const;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
