#pragma once
// The inside of PhysicsScene, shared by the physics .cpp files only. This is
// the one header that may name Bullet types; never include it from a public
// header.
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/level_broadphase.h"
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
  bool scenery = false;  // see BodyDesc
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
  std::vector<CharacterHit> spareHits;  // room for the hits of a second try
  // The last move ended clear of everything at this centre; while the scene
  // around it is unchanged (`settledAt` == the scene's `changes`), the next
  // move need not push it out again.
  bool settled = false;
  glm::vec3 settledCentre{0.0f};
  std::uint64_t settledAt = 0;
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

// Bullet's world, less two walks over every object each step: only bodies
// that move (listed by the scene) can be awake or kinematic, so bounds and
// kinematic velocities are refreshed from that list, in Bullet's own order.
// The static rest of a level costs nothing there.
// The island bookkeeping likewise: static bodies never join an island, so
// only the movers are numbered and tagged.
class LevelWorld : public btDiscreteDynamicsWorld {
 public:
  LevelWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
             btCollisionConfiguration* config);
  // Every body that may ever be awake or kinematic: kept by the scene.
  std::vector<btRigidBody*> movers;
  // Static bodies added since the last step (their bounds get the contact
  // threshold at that step).
  std::vector<btRigidBody*> fresh;
  // The movers in the order of Bullet's object list.
  const std::vector<btRigidBody*>& MoversInOrder();

  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;

 private:
  std::vector<btRigidBody*> ordered_;  // scratch of MoversInOrder
};

// The body record behind a Bullet object (null for our own probe objects).
inline BodyRecord* RecordOf(const btCollisionObject* object) {
  return static_cast<BodyRecord*>(object->getUserPointer());
}

// Bullet's defaults are pools of 4096 contact manifolds and 4096 collision
// algorithms, 4.3 MB that are all touched to link their free lists.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPairRoom;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPairRoom;
  return info;
}

struct PhysicsScene::Impl {
  Impl();
  ~Impl();

  BodyRecord* Find(BodyId id) const;
  const btCollisionObject* ObjectOf(BodyId id) const {
    const BodyRecord* record = Find(id);
    return record ? record->body.get() : nullptr;
  }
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
  // Something a capsule could be pushed by was added, removed or moved.
  void Changed() { ++changes; }
  // The body moved: capsules settled next to it must push out again.
  void UnsettleNear(const BodyRecord& moved);

  void UpdateOverlaps();  // trigger_overlaps.cpp
  void MoveCharacter(CharacterRecord& character, glm::vec3 displacement, MoveResult& result);  // character_mover.cpp

  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  LevelBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LevelWorld world{&dispatcher, &broadphase, &solver, &config};
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float dampingStep = 0.02f;  // the step length drag was last converted for
  // Bullet grows its tree of moving bodies one insertion at a time, which
  // leaves it lopsided after a level loads; rebuild it at the next step.
  bool treeNeedsRebuild = false;

  std::vector<std::unique_ptr<BodyRecord>> bodies;  // index = id - 1; null once removed
  // Bodies made kinematic or dynamic (gravity reaches them each step) and
  // trigger bodies (their overlaps are measured each step), in id order:
  // a step visits these, never the static rest of the level.
  std::vector<BodyId> movers;
  std::vector<BodyId> triggers;
  std::vector<std::unique_ptr<CharacterRecord>> characters;
  std::vector<OverlapPair> overlaps;  // sorted, as of the last step
  std::vector<OverlapPair> current;   // scratch of UpdateOverlaps
  std::vector<const BodyRecord*> candidateRoom;  // scratch of UpdateOverlaps
  std::vector<OverlapEvent> events;
  std::uint64_t overlapTests = 0;
  std::uint64_t changes = 0;
};

}  // namespace platform::physics
