#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/scene_impl.h"
#include "platform/physics/shape_builder.h"

namespace platform::physics {
namespace {

// Bullet's own filter bits only decide which pairs the simulation considers;
// layers and triggers are judged by our query callbacks. Triggers pair with
// nothing: their overlaps are measured directly after each step.
constexpr int kSolidGroup = 1;    // static and kinematic bodies, characters
constexpr int kDynamicGroup = 2;
constexpr int kTriggerGroup = 4;

constexpr float kDefaultFriction = 0.6f;

glm::vec3 Finite(glm::vec3 v) { return IsFinite(v) ? v : glm::vec3(0.0f); }

glm::quat Finite(glm::quat q) {
  const float length2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (!std::isfinite(length2) || length2 < 1e-12f) return {1.0f, 0.0f, 0.0f, 0.0f};
  const float inverse = 1.0f / std::sqrt(length2);
  return {q.w * inverse, q.x * inverse, q.y * inverse, q.z * inverse};
}

int ClampLayer(int layer) { return std::clamp(layer, 0, 31); }

btTransform BodyTransform(glm::vec3 position, const glm::quat& rotation, glm::vec3 offset) {
  return btTransform(ToBt(rotation), ToBt(position + rotation * offset));
}

// A game engine's drag divides the velocity by (1 + drag * dt) each step;
// Bullet's damping keeps (1 - d)^dt of it.
btScalar BulletDamping(float drag, float dt) {
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0;
  return std::clamp<btScalar>(1 - std::pow(1 + btScalar(drag) * dt, -1 / btScalar(dt)), 0, 1);
}

}  // namespace

// ---------------------------------------------------------------- LevelWorld

namespace {

// Bullet's island manager as it works (object order, the same tags and
// offsets), walking the level's movers instead of every object. Static
// bodies keep the tag -1 an island manager gives them.
class LevelIslands : public btSimulationIslandManager {
 public:
  explicit LevelIslands(LevelWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    int index = 0;
    for (btRigidBody* body : world_.MoversInOrder()) {
      if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
      body->setCompanionId(-1);
      body->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (btRigidBody* body : world_.MoversInOrder()) {
      if (!body->isStaticOrKinematicObject()) {
        body->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
        body->setCompanionId(-1);
        ++index;
      } else {
        body->setIslandTag(-1);
        body->setCompanionId(-2);
      }
    }
  }

 private:
  LevelWorld& world_;
};

}  // namespace

LevelWorld::LevelWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(LevelIslands), 16)) LevelIslands(*this);
}

const std::vector<btRigidBody*>& LevelWorld::MoversInOrder() {
  ordered_.clear();
  for (btRigidBody* body : movers)
    if (body->getWorldArrayIndex() >= 0) ordered_.push_back(body);
  std::sort(ordered_.begin(), ordered_.end(),
            [](const btRigidBody* a, const btRigidBody* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
  return ordered_;
}

void LevelWorld::updateAabbs() {
  // As Bullet does it: awake objects, in the order of its object list, and
  // static bodies new since the last step.
  MoversInOrder();
  if (!fresh.empty()) {
    ordered_.insert(ordered_.end(), fresh.begin(), fresh.end());
    std::sort(ordered_.begin(), ordered_.end(),
              [](const btRigidBody* a, const btRigidBody* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
    ordered_.erase(std::unique(ordered_.begin(), ordered_.end()), ordered_.end());
    fresh.clear();
  }
  // Movers are never static: a static one here is new.
  for (btRigidBody* body : ordered_)
    if (body->isStaticObject() || m_forceUpdateAllAabbs || body->isActive()) updateSingleAabb(body);
}

void LevelWorld::saveKinematicState(btScalar timeStep) {
  for (btRigidBody* body : movers)
    if (body->getWorldArrayIndex() >= 0 && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
}

// ---------------------------------------------------------------- Impl

PhysicsScene::Impl::Impl() {
  world.setGravity(ToBt(gravity));
  // Only moving bodies need their bounds refreshed each step; everything we
  // move by hand refreshes its own (see SetPose, PlaceCharacterBody).
  world.setForceUpdateAllAabbs(false);
}

PhysicsScene::Impl::~Impl() {
  // The records die before the world (declaration order); unregister them
  // first so the world never touches a freed object.
  for (auto& record : bodies) {
    if (record && record->inWorld) world.removeRigidBody(record->body.get());
  }
}

BodyRecord* PhysicsScene::Impl::Find(BodyId id) const {
  if (!id || id.value > bodies.size()) return nullptr;
  return bodies[id.value - 1].get();
}

CharacterRecord* PhysicsScene::Impl::Find(CharacterId id) const {
  if (!id || id.value > characters.size()) return nullptr;
  return characters[id.value - 1].get();
}

BodyId PhysicsScene::Impl::CreateBody(const BodyDesc& desc) {
  auto record = std::make_unique<BodyRecord>();
  record->id = BodyId{std::uint32_t(bodies.size() + 1)};
  record->payload = desc.payload;
  record->layer = ClampLayer(desc.layer);
  record->trigger = desc.isTrigger;
  record->scenery = desc.scenery;
  record->enabled = desc.enabled;
  record->dynamics = desc.dynamics;
  record->motion = desc.motion;
  if (std::holds_alternative<TriangleMesh>(desc.shape) && record->motion == Motion::Dynamic) {
    record->motion = Motion::Kinematic;  // Bullet cannot simulate a concave mesh
  }
  const glm::vec3 scale = Finite(desc.scale);
  BuiltShape built = BuildShape(desc.shape, scale);
  record->shape = std::move(built.shape);
  record->mesh = std::move(built.mesh);
  record->offset = Finite(desc.center) * scale;

  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record->shape.get());
  info.m_friction = kDefaultFriction;
  info.m_startWorldTransform =
      BodyTransform(Finite(desc.pose.position), Finite(desc.pose.rotation), record->offset);
  record->body = std::make_unique<btRigidBody>(info);
  record->body->setUserPointer(record.get());

  BodyRecord& added = *record;
  if (added.motion != Motion::Static) {
    movers.push_back(added.id);
    world.movers.push_back(added.body.get());
  }
  if (added.trigger) triggers.push_back(added.id);
  bodies.push_back(std::move(record));
  if (added.enabled) Insert(added);
  return added.id;
}

void PhysicsScene::Impl::DestroyBody(BodyId id) {
  BodyRecord* record = Find(id);
  if (!record) return;
  if (record->inWorld) {
    WakeAround(*record);
    Extract(*record);
  }
  std::erase(movers, id);
  std::erase(world.movers, record->body.get());
  std::erase(triggers, id);
  bodies[id.value - 1].reset();
}

void PhysicsScene::Impl::Insert(BodyRecord& record) {
  btRigidBody& body = *record.body;
  const bool dynamic = record.motion == Motion::Dynamic;
  if (dynamic) {
    const btScalar mass = std::max(record.dynamics.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    record.shape->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  } else {
    body.setMassProps(0, btVector3(0, 0, 0));  // also marks the body static
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  body.updateInertiaTensor();

  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (record.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  // A kinematic body must not carry the static flag, or Bullet never derives
  // its velocity from its moves and it cannot push anything.
  if (record.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);

  int gravityFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!record.dynamics.useGravity) gravityFlags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(gravityFlags);
  body.setGravity(dynamic && record.dynamics.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  ApplyDamping(record);

  int group = kSolidGroup, mask = kDynamicGroup;
  if (record.trigger) {
    group = kTriggerGroup;
    mask = 0;
  } else if (dynamic) {
    group = kDynamicGroup;
    mask = kSolidGroup | kDynamicGroup;
  }
  world.addRigidBody(&body, group, mask);
  Changed();
  // Bullet inserts a body with its bare bounds and widens them by the contact
  // threshold when it refreshes them, which it does each step for moving
  // bodies alone: a static body gets that once, at its first step, or the
  // character mover would miss it within the threshold.
  if (record.motion == Motion::Static) world.fresh.push_back(&body);
  treeNeedsRebuild = true;
  if (record.motion == Motion::Kinematic) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else if (dynamic) {
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  record.inWorld = true;
}

void PhysicsScene::Impl::Extract(BodyRecord& record) {
  if (!record.inWorld) return;
  std::erase(world.fresh, record.body.get());
  world.removeRigidBody(record.body.get());
  Changed();
  record.inWorld = false;
}

void PhysicsScene::Impl::ApplyDamping(BodyRecord& record) {
  record.body->setDamping(BulletDamping(record.dynamics.drag, dampingStep),
                          BulletDamping(record.dynamics.angularDrag, dampingStep));
}

void PhysicsScene::Impl::WakeAround(const BodyRecord& record) {
  struct Waker : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object != self && !object->isStaticOrKinematicObject()) object->activate(true);
      return true;
    }
  } waker;
  waker.self = record.body.get();
  btVector3 low, high;
  record.shape->getAabb(record.body->getWorldTransform(), low, high);
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  broadphase.aabbTest(low - margin, high + margin, waker);
}

void PhysicsScene::Impl::PlaceCharacterBody(const CharacterRecord& character) {
  BodyRecord* record = Find(character.body);
  if (!record) return;
  const btTransform transform(btQuaternion::getIdentity(), ToBt(character.position + character.shape.center));
  record->offset = character.shape.center;
  record->body->setWorldTransform(transform);
  record->body->setInterpolationWorldTransform(transform);
  if (!record->inWorld) return;
  world.updateSingleAabb(record->body.get());
  UnsettleNear(*record);
}

void PhysicsScene::Impl::UnsettleNear(const BodyRecord& moved) {
  // Only a body that is now this close can touch a settled capsule: one that
  // moved away from it can take nothing from its clearance.
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  btVector3 low, high;
  moved.shape->getAabb(moved.body->getWorldTransform(), low, high);
  low -= margin;
  high += margin;
  for (const auto& character : characters) {
    if (!character || !character->settled || character->body == moved.id) continue;
    btVector3 probeLow, probeHigh;
    character->sweepShape->getAabb(btTransform(btQuaternion::getIdentity(), ToBt(character->settledCentre)),
                                   probeLow, probeHigh);
    if (TestAabbAgainstAabb2(low, high, probeLow, probeHigh)) character->settled = false;
  }
}

// ---------------------------------------------------------------- PhysicsScene

PhysicsScene::PhysicsScene() : impl_(std::make_unique<Impl>()) {}
PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::SetGravity(glm::vec3 gravity) {
  impl_->gravity = Finite(gravity);
  impl_->world.setGravity(ToBt(impl_->gravity));
  // Bullet only hands the new gravity to awake bodies; give it to all.
  for (BodyId id : impl_->movers) {
    BodyRecord* record = impl_->Find(id);
    if (!record || record->motion != Motion::Dynamic || !record->dynamics.useGravity) continue;
    record->body->setGravity(ToBt(impl_->gravity));
    if (record->inWorld) record->body->activate(true);
  }
}

glm::vec3 PhysicsScene::Gravity() const { return impl_->gravity; }

BodyId PhysicsScene::AddBody(const BodyDesc& desc) { return impl_->CreateBody(desc); }

void PhysicsScene::RemoveBody(BodyId id) {
  BodyRecord* record = impl_->Find(id);
  if (!record) return;
  if (record->character) {
    RemoveCharacter(record->character);
    return;
  }
  impl_->DestroyBody(id);
}

bool PhysicsScene::HasBody(BodyId id) const { return impl_->Find(id) != nullptr; }

std::uint64_t PhysicsScene::Payload(BodyId id) const {
  const BodyRecord* record = impl_->Find(id);
  return record ? record->payload : 0;
}

void PhysicsScene::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
  BodyRecord* record = impl_->Find(id);
  if (!record) return;
  if (record->character) {
    SetCharacterPosition(record->character, position);
    return;
  }
  btRigidBody& body = *record->body;
  const btTransform transform = BodyTransform(Finite(position), Finite(rotation), record->offset);
  if (record->inWorld && record->motion != Motion::Dynamic) impl_->WakeAround(*record);
  body.setWorldTransform(transform);
  // A kinematic body keeps its last stepped transform as the start of its
  // sweep, so the step derives a velocity from the move.
  if (record->motion != Motion::Kinematic) body.setInterpolationWorldTransform(transform);
  if (!record->inWorld) return;
  impl_->world.updateSingleAabb(&body);
  impl_->UnsettleNear(*record);
  if (record->motion == Motion::Dynamic) {
    body.activate(true);
  } else {
    impl_->WakeAround(*record);
  }
}

Pose PhysicsScene::GetPose(BodyId id) const {
  const BodyRecord* record = impl_->Find(id);
  if (!record) return {};
  const btTransform& transform = record->body->getWorldTransform();
  const glm::quat rotation = ToGlm(transform.getRotation());
  return {ToGlm(transform.getOrigin()) - rotation * record->offset, rotation};
}

void PhysicsScene::SetEnabled(BodyId id, bool enabled) {
  BodyRecord* record = impl_->Find(id);
  if (!record || record->enabled == enabled) return;
  record->enabled = enabled;
  if (enabled) {
    impl_->Insert(*record);
  } else {
    impl_->WakeAround(*record);
    impl_->Extract(*record);
  }
}

bool PhysicsScene::IsEnabled(BodyId id) const {
  const BodyRecord* record = impl_->Find(id);
  return record && record->enabled;
}

void PhysicsScene::SetLayer(BodyId id, int layer) {
  if (BodyRecord* record = impl_->Find(id)) record->layer = ClampLayer(layer);
  impl_->Changed();
}

int PhysicsScene::Layer(BodyId id) const {
  const BodyRecord* record = impl_->Find(id);
  return record ? record->layer : 0;
}

void PhysicsScene::SetKinematic(BodyId id, bool kinematic) {
  BodyRecord* record = impl_->Find(id);
  if (!record || record->motion == Motion::Static) return;
  Motion wanted = kinematic ? Motion::Kinematic : Motion::Dynamic;
  if (record->mesh) wanted = Motion::Kinematic;
  if (wanted == record->motion) return;
  const bool wasInWorld = record->inWorld;
  impl_->Extract(*record);
  record->motion = wanted;
  // What was moving under its own velocity stops being a projectile when it
  // is taken over by code, and starts from rest when let go.
  record->body->setLinearVelocity(btVector3(0, 0, 0));
  record->body->setAngularVelocity(btVector3(0, 0, 0));
  record->body->setInterpolationWorldTransform(record->body->getWorldTransform());
  if (wasInWorld) impl_->Insert(*record);
}

void PhysicsScene::MakeKinematic(BodyId id) {
  BodyRecord* record = impl_->Find(id);
  if (!record || record->motion != Motion::Static || record->character) return;
  record->motion = Motion::Kinematic;
  impl_->Changed();
  impl_->movers.insert(std::lower_bound(impl_->movers.begin(), impl_->movers.end(), id), id);
  impl_->world.movers.push_back(record->body.get());
  // Changed in place, not taken out and put back: the body keeps its place
  // in Bullet's lists, so the simulation around it runs on exactly as if it
  // had been kinematic from the start.
  btRigidBody& body = *record->body;
  body.setInterpolationWorldTransform(body.getWorldTransform());
  if (!record->inWorld) return;
  body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  body.forceActivationState(DISABLE_DEACTIVATION);
}

Motion PhysicsScene::GetMotion(BodyId id) const {
  const BodyRecord* record = impl_->Find(id);
  return record ? record->motion : Motion::Static;
}

void PhysicsScene::SetDynamics(BodyId id, const Dynamics& dynamics) {
  BodyRecord* record = impl_->Find(id);
  if (!record) return;
  record->dynamics = dynamics;
  if (!record->inWorld) return;
  // Mass and gravity changes need the body re-registered; velocity survives.
  const btVector3 linear = record->body->getLinearVelocity();
  const btVector3 angular = record->body->getAngularVelocity();
  impl_->Extract(*record);
  impl_->Insert(*record);
  if (record->motion == Motion::Dynamic) {
    record->body->setLinearVelocity(linear);
    record->body->setAngularVelocity(angular);
  }
}

void PhysicsScene::ApplyImpulse(BodyId id, glm::vec3 impulse, glm::vec3 worldPoint) {
  BodyRecord* record = impl_->Find(id);
  if (!record || !record->inWorld || record->motion != Motion::Dynamic) return;
  btRigidBody& body = *record->body;
  impl_->Changed();
  body.activate(true);
  body.applyImpulse(ToBt(Finite(impulse)), ToBt(Finite(worldPoint)) - body.getCenterOfMassPosition());
}

void PhysicsScene::SetVelocity(BodyId id, glm::vec3 velocity) {
  BodyRecord* record = impl_->Find(id);
  if (!record || record->motion != Motion::Dynamic) return;
  impl_->Changed();
  record->body->setLinearVelocity(ToBt(Finite(velocity)));
  if (record->inWorld) record->body->activate(true);
}

glm::vec3 PhysicsScene::GetVelocity(BodyId id) const {
  const BodyRecord* record = impl_->Find(id);
  if (!record || record->motion == Motion::Static) return glm::vec3(0.0f);
  return ToGlm(record->body->getLinearVelocity());
}

void PhysicsScene::Step(float dt) {
  Impl& impl = *impl_;
  if (impl.treeNeedsRebuild) {
    impl.broadphase.OptimizeMoving();
    impl.treeNeedsRebuild = false;
  }
  if (dt > 0.0f && std::isfinite(dt)) {
    if (dt != impl.dampingStep) {
      impl.dampingStep = dt;
      for (auto& record : impl.bodies) {
        if (record) impl.ApplyDamping(*record);
      }
    }
    // No substeps and no interpolation: the caller owns the fixed step.
    // Static bounds widened at their first step unsettle every capsule; a
    // body that moved in the step (it is awake after it) those it came near.
    if (!impl.world.fresh.empty()) impl.Changed();
    impl.world.stepSimulation(dt, 0);
    for (BodyId id : impl.movers) {
      const BodyRecord* record = impl.Find(id);
      if (record && record->inWorld && record->motion == Motion::Dynamic && record->body->isActive())
        impl.UnsettleNear(*record);
    }
  }
  impl.UpdateOverlaps();
}

const std::vector<OverlapEvent>& PhysicsScene::TriggerEvents() const { return impl_->events; }
std::uint64_t PhysicsScene::OverlapTests() const { return impl_->overlapTests; }

}  // namespace platform::physics
