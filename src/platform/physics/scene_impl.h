#pragma once
// The inside of PhysicsScene, shared by the physics .cpp files only. This is
// the one header that may name Bullet types; never include it from a public
// header.
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_scene.h"

namespace platform::physics {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) {
  return {float(q.w()), float(q.x()), float(q.y()), float(q.z())};
}

inline bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline glm::vec3 UnitOr(const btVector3& v, glm::vec3 fallback) {
  const btScalar length = v.length();
  return length > btScalar(1e-6) ? ToGlm(v / length) : fallback;
}

// Vertex and index arrays a triangle-mesh shape reads from; they must outlive it.
struct MeshStorage {
  std::vector<btScalar> positions;  // x, y, z per vertex, scale applied
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

struct BodyRecord {
  BodyId id;
  std::uint64_t payload = 0;
  std::unique_ptr<MeshStorage> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
  glm::vec3 offset{0.0f};  // centre offset in the owner's frame, scale applied
  Motion motion = Motion::Static;
  Dynamics dynamics;
  int layer = 0;
  bool trigger = false;
  bool enabled = true;
  bool inWorld = false;
  CharacterId character;  // set when this body is a character's capsule
};

struct CharacterRecord {
  CharacterId id;
  BodyId body;
  CharacterShape shape;
  glm::vec3 position{0.0f};
  bool grounded = false;
  // The capsule grown by the skin width: the mover sweeps and depenetrates
  // with it, so the real capsule keeps that gap.
  std::unique_ptr<btCapsuleShape> sweepShape;
};

struct OverlapPair {
  BodyId trigger;
  BodyId other;
  std::uint64_t triggerPayload = 0;
  std::uint64_t otherPayload = 0;
  bool SamePair(const OverlapPair& o) const { return trigger == o.trigger && other == o.other; }
  bool Before(const OverlapPair& o) const {
    return trigger != o.trigger ? trigger < o.trigger : other < o.other;
  }
};

// The body record behind a Bullet object (null for our own probe objects).
inline BodyRecord* RecordOf(const btCollisionObject* object) {
  return static_cast<BodyRecord*>(object->getUserPointer());
}

struct PhysicsScene::Impl {
  Impl();
  ~Impl();

  BodyRecord* Find(BodyId id) const;
  CharacterRecord* Find(CharacterId id) const;
  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId id);

  // Adds the body to / takes it out of the Bullet world with the flags,
  // filters and mass its record asks for.
  void Insert(BodyRecord& record);
  void Extract(BodyRecord& record);
  void ApplyDamping(BodyRecord& record);
  // Sleeping bodies do not notice support vanishing under them; wake the
  // dynamic ones around a body that moves or leaves.
  void WakeAround(const BodyRecord& record);
  void PlaceCharacterBody(const CharacterRecord& character);

  void UpdateOverlaps();  // trigger_overlaps.cpp
  MoveResult MoveCharacter(CharacterRecord& character, glm::vec3 displacement);  // character_mover.cpp

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float dampingStep = 0.02f;  // the step length drag was last converted for
  // Bullet grows its broadphase tree one insertion at a time, which leaves it
  // lopsided after a level loads; rebuild it at the next step.
  bool treeNeedsRebuild = false;

  std::vector<std::unique_ptr<BodyRecord>> bodies;  // index = id - 1; null once removed
  std::vector<std::unique_ptr<CharacterRecord>> characters;
  std::vector<OverlapPair> overlaps;  // sorted, as of the last step
  std::vector<OverlapEvent> events;
};

}  // namespace platform::physics
