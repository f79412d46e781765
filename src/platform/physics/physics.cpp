// Colliders, rigid bodies and the character controller on top of the physics
// backend (physics/physics_scene.h). Each enabled collider owns one backend
// body; the payload handed back in hits and events is a key into `owners`.
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <unordered_map>

#include "platform/content/meshes.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_scene.h"
#include "platform/core/world.h"
#include "platform/core/world_limits.h"

namespace platform {

namespace ph = platform::physics;

struct Physics::Impl {
  ph::PhysicsScene scene;
  std::unordered_map<std::uint64_t, Ref<Collider>> owners;
  std::uint64_t nextPayload = 1;
  unsigned long long nextOrder = 1;
  // Every registered collider in registration order (null where one left;
  // squeezed out now and then), and the few a step must visit each time:
  // characters (their shape may change) and colliders with a rigid body
  // (the simulation moves them).
  std::vector<Collider*> live;
  std::size_t holes = 0;
  std::vector<Collider*> characters;
  std::vector<Collider*> withBody;
  std::vector<Transform*> moved;  // scratch of SyncAll
  std::vector<Collider*> toSync;  // scratch of SyncAll
  ph::MoveResult move;            // scratch of CharacterCapsule::Move
  const TypeInfo* colliderType = nullptr;
  const TypeInfo* rigidBodyType = nullptr;

  // The parts of the object last asked about, while its components stay
  // the same: an object's colliders and rigid bodies are enabled one after
  // another as it is created, and each would otherwise walk all of them.
  // Components only turn destroyed, never back, so the first rigid body
  // found stays the first until it is destroyed itself.
  struct Parts {
    const Entity* object = nullptr;
    unsigned long long version = 0;
    Ref<RigidBody> rigid;  // turns null when destroyed
    bool anyRigid = false;
    std::vector<Collider*> colliders;
  } parts;

  Parts& PartsOf(const Entity& o) {
    const unsigned long long version = o.world().ComponentsVersion();
    if (parts.object == &o && parts.version == version && parts.anyRigid == bool(parts.rigid)) return parts;
    if (!colliderType) colliderType = o.world().Types().Find(typeid(Collider));
    if (!rigidBodyType) rigidBodyType = o.world().Types().Find(typeid(RigidBody));
    parts.object = &o;
    parts.version = version;
    parts.rigid = {};
    parts.colliders.clear();
    for (const auto& comp : o.Components()) {
      if (IsDestroyed(comp.get())) continue;
      if (comp->type().IsA(*colliderType)) parts.colliders.push_back(static_cast<Collider*>(comp.get()));
      else if (!parts.rigid && comp->type().IsA(*rigidBodyType)) parts.rigid = RefTo(static_cast<RigidBody*>(comp.get()));
    }
    parts.anyRigid = bool(parts.rigid);
    return parts;
  }

  Collider* Owner(std::uint64_t payload) const {
    auto it = owners.find(payload);
    return it == owners.end() ? nullptr : it->second.get();
  }

  void Forget(Collider& c) {
    live[c.liveIndex_] = nullptr;
    std::erase(characters, &c);
    std::erase(withBody, &c);
    if (++holes > 64 && holes * 2 > live.size()) {
      std::erase(live, nullptr);
      for (std::size_t i = 0; i < live.size(); ++i) live[i]->liveIndex_ = i;
      holes = 0;
    }
  }
};

namespace {

ph::Pose PoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }

// The rigid body a collider moves with: one on its own object. A rigid body
// that comes or goes re-registers its object's colliders (Physics::Rebuild),
// so the one found then is the one to ask.
RigidBody* BodyOf(const Collider& c) { return c.AttachedRigidBody(); }

ph::CharacterShape ShapeOf(const CharacterCapsule& c) {
  ph::CharacterShape s;
  s.radius = c.radius;
  s.height = c.height;
  s.center = c.center;
  s.stepOffset = c.stepOffset;
  s.slopeLimitDegrees = c.slopeLimit;
  s.skinWidth = c.skinWidth;
  return s;
}

bool SameShape(const ph::CharacterShape& a, const ph::CharacterShape& b) {
  return a.radius == b.radius && a.height == b.height && a.center == b.center && a.stepOffset == b.stepOffset &&
         a.slopeLimitDegrees == b.slopeLimitDegrees && a.skinWidth == b.skinWidth;
}

ph::Shape ShapeFor(const Collider& c) {
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return ph::Box{b->size * 0.5f};
  if (auto* s = dynamic_cast<const SphereCollider*>(&c)) return ph::Sphere{s->radius};
  if (auto* k = dynamic_cast<const CapsuleCollider*>(&c))
    return ph::Capsule{k->radius, k->height, static_cast<ph::Axis>(std::clamp(k->direction, 0, 2))};
  if (auto* m = dynamic_cast<const MeshCollider*>(&c)) {
    ph::TriangleMesh tm;
    if (const MeshData* data = BuiltinMesh(m->mesh)) {
      tm.vertices = data->positions;
      tm.indices.assign(data->indices.begin(), data->indices.end());
    } else {
      c.world().log.Line("MeshCollider on '" + c.entity().Path() + "' names unknown mesh '" + m->mesh + "'; using a box");
      return ph::Box{};
    }
    return tm;
  }
  return ph::Box{};
}

// The largest half extent of a shape before scale.
float Reach(const ph::Shape& shape) {
  if (auto* b = std::get_if<ph::Box>(&shape)) return std::max({b->halfExtents.x, b->halfExtents.y, b->halfExtents.z});
  if (auto* s = std::get_if<ph::Sphere>(&shape)) return s->radius;
  if (auto* k = std::get_if<ph::Capsule>(&shape)) return k->radius + 0.5f * k->height;
  return 1.0f;  // triangle meshes are the built-in primitives, within a unit cube
}

// Each transform keeps its own values in range, but parents multiply them:
// Bullet frees its own memory twice with bodies reaching 1e13. What a body
// is given must be in range once everything above it is applied.
bool FitsTheWorld(const ph::BodyDesc& d) {
  const float scale = std::max({std::fabs(d.scale.x), std::fabs(d.scale.y), std::fabs(d.scale.z)});
  return Within(d.pose.position, kMaxCoordinate) && Within(d.scale, kMaxScale) &&
         Within(d.center * d.scale, kMaxExtent) && Within(Reach(d.shape) * scale, kMaxExtent);
}


}  // namespace

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

// ---- registration ------------------------------------------------------------

void Physics::Refuse(Collider& c, const char* what) {
  if (std::exchange(c.refusalLogged_, true)) return;
  c.world().log.Line("Refused to " + std::string(what) + " the collider of '" + c.entity().Path() +
                     "': with its parents it is outside what the world can hold");
}

void Physics::Register(Collider& c) {
  Impl& m = *impl_;
  if (c.body_) {
    m.scene.SetEnabled(ph::BodyId{c.body_}, true);
    Sync(c);
    return;
  }
  std::uint64_t payload = m.nextPayload++;
  m.owners[payload] = RefTo(&c);
  c.payload_ = payload;
  c.order_ = m.nextOrder++;
  c.rigid_ = m.PartsOf(c.entity()).rigid;
  RigidBody* rb = nullptr;
  if (auto* cc = dynamic_cast<CharacterCapsule*>(&c)) {
    ph::CharacterDesc d;
    d.shape = ShapeOf(*cc);
    d.position = c.transform().Position();
    if (!Within(d.position, kMaxCoordinate)) {
      m.owners.erase(payload);
      return Refuse(c, "add");
    }
    d.layer = c.entity().Layer();
    d.payload = payload;
    cc->characterId_ = m.scene.AddCharacter(d).value;
    c.body_ = m.scene.CharacterBody(ph::CharacterId{cc->characterId_}).value;
    c.character_ = cc;
    m.characters.push_back(&c);
  } else {
    ph::BodyDesc d;
    d.shape = ShapeFor(c);
    d.pose = PoseOf(c.transform());
    d.center = c.center;
    d.scale = c.transform().LossyScale();
    d.layer = c.entity().Layer();
    d.isTrigger = c.isTrigger;
    d.payload = payload;
    // Walls and volumes without a rigid body are never reported to each
    // other (see DeliverTriggers), so they are not even tested.
    rb = BodyOf(c);
    d.scenery = rb == nullptr;
    if (!FitsTheWorld(d)) {
      m.owners.erase(payload);
      return Refuse(c, "add");
    }
    c.fixed_ = dynamic_cast<MeshCollider*>(&c) != nullptr;
    if (rb) {
      d.motion = rb->isKinematic ? ph::Motion::Kinematic : ph::Motion::Dynamic;
      d.dynamics = {rb->mass, rb->useGravity, rb->drag, rb->angularDrag};
      m.withBody.push_back(&c);
    } else {
      // Walls and floors: static until a script, tween or animation moves
      // one (a door), which makes it kinematic (see Sync).
      d.motion = ph::Motion::Static;
    }
    c.body_ = m.scene.AddBody(d).value;
  }
  c.syncedVersion_ = c.transform().Version();
  c.syncedLayer_ = c.entity().Layer();
  c.liveIndex_ = m.live.size();
  m.live.push_back(&c);
  world_.WatchMoves(c.transform());
}

void Physics::Unregister(Collider& c, bool destroy) {
  Impl& m = *impl_;
  if (!c.body_) return;
  if (!destroy) {
    m.scene.SetEnabled(ph::BodyId{c.body_}, false);
    return;
  }
  if (c.character_ && c.character_->characterId_)
    m.scene.RemoveCharacter(ph::CharacterId{c.character_->characterId_});
  else
    m.scene.RemoveBody(ph::BodyId{c.body_});
  m.owners.erase(c.payload_);
  m.Forget(c);
  c.body_ = 0;
}

void Physics::Rebuild(Entity& o) {
  // A copy: registering refreshes the parts (a collider's hooks may add components).
  std::vector<Ref<Collider>> colliders;
  for (Collider* c : impl_->PartsOf(o).colliders)
    if (!IsDestroyed(c)) colliders.push_back(RefTo(c));
  for (auto& c : colliders) {
    if (c->character_) c->rigid_ = impl_->PartsOf(o).rigid;
    if (!c->body_ || c->character_) continue;
    bool on = c->IsActiveAndEnabled();
    Unregister(*c, true);
    if (on) Register(*c);
  }
}

// Script moves, layer changes and new character shapes reach the backend.
void Physics::Sync(Collider& c) {
  Impl& m = *impl_;
  ph::BodyId body{c.body_};
  if (c.entity().Layer() != c.syncedLayer_) {
    m.scene.SetLayer(body, c.entity().Layer());
    c.syncedLayer_ = c.entity().Layer();
  }
  if (CharacterCapsule* cc = c.character_) {
    ph::CharacterId id{cc->characterId_};
    ph::CharacterShape want = ShapeOf(*cc);
    if (!SameShape(want, m.scene.GetCharacterShape(id))) m.scene.SetCharacterShape(id, want);
    if (c.transform().Version() != c.syncedVersion_) {
      const vec3 at = c.transform().Position();
      if (Within(at, kMaxCoordinate)) m.scene.SetCharacterPosition(id, at);
      else Refuse(c, "move");
      c.syncedVersion_ = c.transform().Version();
    }
    return;
  }
  if (c.transform().Version() != c.syncedVersion_) {
    const vec3 at = c.transform().Position();
    if (!Within(at, kMaxCoordinate)) {
      Refuse(c, "move");
    } else {
      if (!c.fixed_) m.scene.MakeKinematic(body);  // the first move of a static collider
      m.scene.SetPose(body, at, c.transform().Rotation());
    }
    c.syncedVersion_ = c.transform().Version();
  }
}

// Brings the backend up to date with what moved since the last time (and
// the characters, whose shape a script may have changed), in registration
// order as a sync of every collider would.
void Physics::SyncAll() {
  Impl& m = *impl_;
  world_.TakeMoves(m.moved);
  if (m.moved.empty() && m.characters.empty()) return;
  if (!m.colliderType) m.colliderType = world_.Types().Find(typeid(Collider));
  m.toSync.assign(m.characters.begin(), m.characters.end());
  for (Transform* t : m.moved)
    for (const auto& comp : t->entity().Components())
      if (comp->type().IsA(*m.colliderType)) {
        auto* c = static_cast<Collider*>(comp.get());
        if (c->body_ && !c->character_) m.toSync.push_back(c);
      }
  m.moved.clear();
  if (m.toSync.size() > 1) {
    std::sort(m.toSync.begin(), m.toSync.end(), [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    m.toSync.erase(std::unique(m.toSync.begin(), m.toSync.end()), m.toSync.end());
  }
  for (Collider* c : m.toSync)
    if (c->IsActiveAndEnabled()) Sync(*c);
}

// ---- stepping ----------------------------------------------------------------

void Physics::Step(float dt) {
  Impl& m = *impl_;
  SyncAll();
  m.scene.SetGravity(gravity);
  m.scene.Step(dt);
  // Simulated bodies move their objects.
  for (std::size_t i = 0; i < m.withBody.size(); ++i) {
    Collider* c = m.withBody[i];
    if (!c->IsActiveAndEnabled() || m.scene.GetMotion(ph::BodyId{c->body_}) != ph::Motion::Dynamic) continue;
    ph::Pose p = m.scene.GetPose(ph::BodyId{c->body_});
    c->transform().SetPosition(p.position);
    c->transform().SetRotation(p.rotation);
    c->syncedVersion_ = c->transform().Version();
  }
  DeliverTriggers();
}

void Physics::DeliverTriggers() {
  PartTimer part(world_.frameClock, FramePart::Scripts);
  Impl& m = *impl_;
  const auto& all = m.scene.TriggerEvents();
  if (all.empty()) return;
  // Copy: a trigger hook may add or remove colliders.
  std::vector<ph::OverlapEvent> events = all;
  for (const auto& e : events) {
    Ref<Collider> trigger = RefTo(m.Owner(e.triggerPayload));
    Ref<Collider> other = RefTo(m.Owner(e.otherPayload));
    // As level authors know it: a volume reports bodies that move by physics
    // or as a character, not the walls and floors it happens to touch.
    auto moves = [](const Collider* c) { return c && (BodyOf(*c) || c->character_); };
    if (!moves(trigger.get()) && !moves(other.get())) continue;
    auto send = [&](Collider* self, Collider* them) {
      if (!self || !them || !self->entity().ActiveInHierarchy()) return;
      // By index over the components there were: a hook may add more.
      const auto& components = self->entity().Components();
      const std::size_t count = components.size();
      for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        std::shared_ptr<Component> comp = components[i];
        if (IsDestroyed(comp.get()) || !comp->IsActiveAndEnabled()) continue;
        const char* hook = e.phase == ph::OverlapPhase::Enter ? "OnTriggerEnter"
                           : e.phase == ph::OverlapPhase::Stay ? "OnTriggerStay" : "OnTriggerExit";
        world_.Guard(*comp, hook, [&] {
          if (e.phase == ph::OverlapPhase::Enter) comp->OnTriggerEnter(*them);
          else if (e.phase == ph::OverlapPhase::Stay) comp->OnTriggerStay(*them);
          else comp->OnTriggerExit(*them);
        });
      }
    };
    send(trigger.get(), other.get());
    send(other.get(), trigger.get());
  }
}

// ---- queries -----------------------------------------------------------------

bool Physics::Fill(const std::optional<physics::Hit>& h, RaycastHit& hit) const {
  if (!h) return false;
  Collider* c = impl_->Owner(h->payload);
  if (!c) return false;
  hit.collider = c;
  hit.entity = &c->entity();
  hit.transform = &c->transform();
  hit.rigidbody = BodyOf(*c);
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  return true;
}

bool Physics::Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      bool hitTriggers, const Collider* ignore) {
  PartTimer part(world_.frameClock, FramePart::Physics);
  SyncAll();  // a door a script just swung must be where it is drawn
  const ph::BodyId skip{ignore ? ignore->body_ : 0};
  return Fill(impl_->scene.Raycast(origin, direction, maxDistance, mask.value, hitTriggers, skip), hit);
}

bool Physics::SphereCast(const vec3& origin, float radius, const vec3& direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, bool hitTriggers, const Collider* ignore) {
  PartTimer part(world_.frameClock, FramePart::Physics);
  SyncAll();
  const ph::BodyId skip{ignore ? ignore->body_ : 0};
  return Fill(impl_->scene.SphereCast(origin, radius, direction, maxDistance, mask.value, hitTriggers, skip), hit);
}

Physics::Motion Physics::MotionOf(const Collider& c) const {
  if (!c.body_ || !impl_->scene.HasBody(ph::BodyId{c.body_})) return Motion::None;
  switch (impl_->scene.GetMotion(ph::BodyId{c.body_})) {
    case ph::Motion::Static: return Motion::Static;
    case ph::Motion::Kinematic: return Motion::Kinematic;
    case ph::Motion::Dynamic: return Motion::Dynamic;
  }
  return Motion::None;
}

vec3 Physics::VelocityOf(const Collider& c) const { return impl_->scene.GetVelocity(ph::BodyId{c.body_}); }

void Physics::CollectStaticTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
  // The level's fixed geometry: enabled solid colliders that no rigid body
  // moves, boxes and meshes, less the "NavIgnored" layer (doors that swing)
  // and everything under an object on it: a door's keyhole or handle swings
  // with it, and would otherwise cut the doorway out of the mesh.
  const int ignored = LayerIndex("NavIgnored");
  auto swings = [ignored](const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->Parent())
      if (t->entity().Layer() == ignored) return true;
    return false;
  };
  for (const Collider* c : impl_->live) {
    if (!c || !c->IsActiveAndEnabled() || c->isTrigger || BodyOf(*c) || swings(*c)) continue;
    const MeshData* mesh = nullptr;
    glm::mat4 local(1);
    if (auto* b = dynamic_cast<const BoxCollider*>(c)) {
      mesh = BuiltinMesh("box");
      local = glm::translate(glm::mat4(1), b->center) * glm::scale(glm::mat4(1), b->size);
    } else if (auto* m = dynamic_cast<const MeshCollider*>(c)) {
      mesh = BuiltinMesh(m->mesh);
      local = glm::translate(glm::mat4(1), m->center);
    }
    if (!mesh) continue;
    glm::mat4 toWorld = c->transform().LocalToWorld() * local;
    int base = static_cast<int>(vertices.size());
    for (const vec3& p : mesh->positions) vertices.push_back(vec3(toWorld * vec4(p, 1)));
    for (unsigned i : mesh->indices) indices.push_back(base + static_cast<int>(i));
  }
}

// ---- components --------------------------------------------------------------

RigidBody* Collider::AttachedRigidBody() const {
  RigidBody* r = rigid_.get();
  return r && r->Enabled() ? r : nullptr;
}
void Collider::OnEnable() { world().physics().Register(*this); }
void Collider::OnDisable() { world().physics().Unregister(*this, false); }
void Collider::OnDestroy() { world().physics().Unregister(*this, true); }

namespace {
ph::BodyId FirstBody(const RigidBody& rb) {
  for (auto& c : rb.entity().GetComponents<Collider>())
    if (c->BodyId()) return ph::BodyId{c->BodyId()};
  return {};
}
}  // namespace

vec3 RigidBody::Velocity() const { return world().physics().impl().scene.GetVelocity(FirstBody(*this)); }
void RigidBody::SetVelocity(const vec3& v) { world().physics().impl().scene.SetVelocity(FirstBody(*this), v); }

void RigidBody::SetKinematic(bool on) {
  isKinematic = on;
  for (auto& c : entity().GetComponents<Collider>())
    if (c->BodyId()) world().physics().impl().scene.SetKinematic(ph::BodyId{c->BodyId()}, on);
}

void RigidBody::AddForce(const vec3& force, ForceMode mode) {
  AddForceAtPosition(force, transform().Position(), mode);
}

void RigidBody::AddForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode) {
  if (isKinematic) return;
  // Everything becomes an impulse over one physics step.
  const float dt = Time::kFixedStep;
  vec3 impulse = force;
  switch (mode) {
    case ForceMode::Force: impulse = force * dt; break;
    case ForceMode::Acceleration: impulse = force * dt * mass; break;
    case ForceMode::Impulse: break;
    case ForceMode::VelocityChange: impulse = force * mass; break;
  }
  world().physics().impl().scene.ApplyImpulse(FirstBody(*this), impulse, worldPoint);
}

void RigidBody::OnEnable() { world().physics().Rebuild(entity()); }
void RigidBody::OnDisable() {
  if (!IsDestroyed(&entity())) world().physics().Rebuild(entity());
}

int CharacterCapsule::Move(const vec3& displacement) {
  Physics& p = world().physics();
  if (!body_ || !IsActiveAndEnabled()) return CollidedNone;
  PartTimer part(world().frameClock, FramePart::Physics);
  p.Sync(*this);
  auto& scene = p.impl().scene;
  // The last move's result lends its room (a receiver moving another
  // capsule from its hook finds it taken and uses a fresh one).
  ph::MoveResult r = std::move(p.impl().move);
  scene.Move(ph::CharacterId{characterId_}, displacement, r);
  transform().SetPosition(scene.GetCharacterPosition(ph::CharacterId{characterId_}));
  syncedVersion_ = transform().Version();
  flags_ = static_cast<int>(r.flags);
  grounded_ = r.grounded;
  float dt = world().time.deltaTime;
  velocity_ = dt > 0 ? r.moved / dt : vec3(0);
  // Capsule hits go to the scripts on this object that want them.
  if (!r.hits.empty() && receiversVersion_ != world().ComponentsVersion()) {
    receiversVersion_ = world().ComponentsVersion();
    receivers_.clear();
    for (const auto& comp : entity().Components())
      if (auto* receiver = dynamic_cast<CapsuleHitReceiver*>(comp.get())) receivers_.emplace_back(comp.get(), receiver);
  }
  for (const auto& h : r.hits) {
    Collider* other = p.impl().Owner(h.payload);
    if (!other) continue;
    CapsuleHit hit{this, other, &other->entity(), BodyOf(*other), h.point, h.normal, h.moveDirection, h.moveLength};
    // By index over the receivers there were: one may add components (the
    // list is found again at the next move), and a removed one is only
    // freed at the end of the frame, after its destroyed flag stops it here.
    const std::size_t count = receivers_.size();
    for (std::size_t i = 0; i < count && i < receivers_.size(); ++i) {
      Component* comp = receivers_[i].first;
      CapsuleHitReceiver* receiver = receivers_[i].second;
      if (comp->IsActiveAndEnabled()) world().Guard(*comp, "OnCapsuleHit", [&] { receiver->OnCapsuleHit(hit); });
    }
  }
  p.impl().move = std::move(r);
  return flags_;
}

void CharacterCapsule::OnEnable() { Collider::OnEnable(); }

}  // namespace platform
