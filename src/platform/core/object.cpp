/*
 * Stores entity and component state and keeps it consistent as scripts change it. Transforms hold
 * only local values and work out world values by walking up the parents. A transform setter checks
 * its input, converts it to local space, stores it and calls Touch, which raises versions down the
 * subtree and queues watched transforms with the world. SetActive and SetParent end in
 * RefreshActivity, which updates cached flags before the world delivers activity. An entity needs
 * its Transform attached before its layer, path or activity can be used.
 */
#include "platform/core/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/core/world_limits.h"

namespace platform {

bool IsDestroyed(const Entity* o) { return o->destroyed_; }
bool IsDestroyed(const Component* c) { return c->destroyed_; }

std::string ReadableTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so the pointer must be released with free; on
  // failure the mangled name is used as it stands.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  // Strips namespaces inside template arguments too: "platform::Ref<platform::Entity>" becomes
  // "Ref<Entity>".
  for (const std::string ns : {"platform::", "game::"})
    for (size_t at; (at = name.find(ns)) != std::string::npos;) name.erase(at, ns.size());
  return name;
}

void ThrowNullReference(const char* typeName) {
  throw NullReference(std::string("a reference to ") + typeName + " is empty or was destroyed");
}

// ---- Component -------------------------------------------------------------

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::TypeName() const { return type_->name; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  World& w = world();
  // Before creation or while hidden only the flag changes, and no hook runs here.
  if (!created_ || !object_->ActiveInHierarchy()) return;
  if (on && !liveEnabled_) {
    // Set before the hook runs, so that an OnEnable which disables its own component still gets
    // the matching OnDisable.
    liveEnabled_ = true;
    if (!started_) w.startsPending_ = true;
    w.Guard(*this, "OnEnable", [this] { OnEnable(); });
  } else if (!on && liveEnabled_) {
    liveEnabled_ = false;
    w.Guard(*this, "OnDisable", [this] { OnDisable(); });
  }
}

// ---- Transform -------------------------------------------------------------

void Transform::Touch() {
  ++version_;
  // queuedMove_ keeps a transform from entering the list again while it is still set.
  if (watched_ && !queuedMove_) {
    queuedMove_ = true;
    world().moved_.push_back(this);
  }
  // Children are visited even when this transform is already queued, because their versions must
  // change with every move.
  for (Transform* c : children_) c->Touch();
}

unsigned long long Transform::Version() const { return version_; }

glm::mat4 Transform::LocalToWorld() const {
  // Scale applies first, then rotation, then translation: with position (1, 0, 0), no rotation and
  // scale 2, the local point (1, 0, 0) lands on (3, 0, 0) in the parent's space.
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

vec3 Transform::Position() const {
  // An object's own rotation and scale don't move its origin, so only the parent's matrix matters.
  return parent_ ? vec3(parent_->LocalToWorld() * vec4(localPosition_, 1)) : localPosition_;
}

namespace {
std::string VecText(const vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

// A script asking for a place or size no physics can hold is refused and
// logged; the object stays where it was. Logged once per object: something
// falling out of the world would otherwise ask again every step.
bool Transform::Refuse(const char* what, const std::string& value) {
  // exchange sets the flag and returns its old value, so only the first refusal gets past this
  // line.
  if (std::exchange(refusalLogged_, true)) return false;
  world().log.Line("Refused to set the " + std::string(what) + " of '" + entity().Path() + "' to " + value +
                   ": outside what the world can hold");
  return false;
}

void Transform::SetPosition(const vec3& p) {
  if (!Within(p, kMaxCoordinate)) return void(Refuse("position", VecText(p)));
  vec3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  // A valid world position can still be too large locally: under a parent at the origin with scale
  // 0.001, world x = 5 becomes local x = 5000. The log names the world position that was asked
  // for.
  if (!Within(local, kMaxCoordinate)) return void(Refuse("position", VecText(p)));
  localPosition_ = local;
  Touch();
}

quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing turns
  // NaN or infinite input into NaN, which the next check refuses.
  quat local = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
  if (!std::isfinite(local.w) || !Within(vec3(local.x, local.y, local.z), 1.f)) return void(Refuse("rotation", "a rotation that is not a number"));
  localRotation_ = local;
  Touch();
}

void Transform::SetLocalPosition(const vec3& p) {
  if (!Within(p, kMaxCoordinate)) return void(Refuse("position", VecText(p)));
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const quat& q) {
  quat local = glm::normalize(q);
  if (!std::isfinite(local.w) || !Within(vec3(local.x, local.y, local.z), 1.f)) return void(Refuse("rotation", "a rotation that is not a number"));
  localRotation_ = local;
  Touch();
}

void Transform::SetLocalScale(const vec3& s) {
  if (!Within(s, kMaxScale)) return void(Refuse("scale", VecText(s)));
  localScale_ = s;
  Touch();
}

// Multiplies axis by axis and ignores rotation between levels, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

vec3 Transform::TransformPoint(const vec3& p) const { return vec3(LocalToWorld() * vec4(p, 1)); }

vec3 Transform::InverseTransformPoint(const vec3& p) const {
  return vec3(glm::inverse(LocalToWorld()) * vec4(p, 1));
}

void Transform::Rotate(const vec3& eulerDelta) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDelta)); }

void Transform::LookAt(const vec3& worldPoint) {
  vec3 d = worldPoint - Position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a loop; a parent can't become its own child
  // The world pose must be read before relinking, since these getters go through parent_.
  vec3 pos = Position();
  quat rot = Rotation();
  vec3 scale = LossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    vec3 ps = parent_ ? parent_->LossyScale() : vec3(1);
    // Divides out the new parent's scale: world scale 6 under a parent of scale 2 gives local 3.
    // An axis where the parent has scale 0 takes the world scale undivided.
    localScale_ = vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z);
    // These setters convert through parent_, so they must run after the new link is in place.
    SetRotation(rot);
    SetPosition(pos);
  }
  // Needed when the local values are kept: the world pose may have changed although no setter ran.
  Touch();
  entity().RefreshActivity();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < ChildCount() ? children_[index] : nullptr;
}

// Takes one path part per level and searches direct children only. "Buttons/PickUp" finds the
// child "Buttons", then "PickUp" under it. The first living match wins with no backtracking, so a
// second "Buttons" sibling is not tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->entity().Name() == part && !IsDestroyed(&c->entity())) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::SiblingIndex() const {
  // Roots have no sibling list here, so they all report 0.
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// ---- Entity ------------------------------------------------------------

Entity::Entity(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Entity::~Entity() = default;

const TypeInfo& Entity::TypeFor(const std::type_info& t) const {
  const TypeInfo* info = world_->Types().Find(t);
  if (!info) throw std::logic_error("component type not registered: " + ReadableTypeName(t.name()));
  return *info;
}

void Entity::SetLayer(int layer) {
  // Out-of-range layers go to the nearest end: 40 becomes 31 and -1 becomes 0.
  layer_ = std::clamp(layer, 0, kLayerCount - 1);
  transform_->Touch();  // lets physics pick up the new layer
}

void Entity::SetActive(bool on) {
  // Under a hidden parent the flag is still recorded, and takes effect once the ancestors are
  // active.
  if (active_ == on || destroyed_) return;
  active_ = on;
  RefreshActivity();
}

std::string Entity::Path() const {
  std::string p = name_;
  for (const Transform* t = transform_->Parent(); t; t = t->Parent()) p = t->entity().Name() + "/" + p;
  return p;
}

Component& Entity::AddComponent(const TypeInfo& type) {
  // Abstract component types are registered without a create function and end up here.
  if (!type.create) throw std::logic_error("type " + type.name + " cannot be created");
  return Attach(type.create(), type);
}

Component& Entity::Attach(std::shared_ptr<Component> c, const TypeInfo& type) {
  // Owner and type are set before the world is told, because world(), transform() and TypeName()
  // read them.
  c->object_ = this;
  c->type_ = &type;
  components_.push_back(c);
  // The first Transform attached becomes the entity's own; a later one is just another component.
  if (auto* t = dynamic_cast<Transform*>(c.get()); t && !transform_) transform_ = t;
  world_->OnComponentAdded(*c);
  return *c;
}

void Entity::RefreshActivity() {
  // Every flag of the subtree first: a hook delivered below may look at any
  // object in it.
  UpdateActiveInHierarchy();
  DeliverActivityDown();
}

void Entity::UpdateActiveInHierarchy() {
  const Transform* parent = transform_->Parent();
  // Reads the parent's cached flag, so parents must be updated before their children, as the
  // recursion below does.
  activeInHierarchy_ = active_ && (!parent || parent->entity().activeInHierarchy_);
  for (Transform* child : transform_->Children()) child->entity().UpdateActiveInHierarchy();
}

void Entity::DeliverActivityDown() {
  // The parent is served before its children, in both showing and hiding.
  world_->DeliverActivity(*this);
  for (Transform* child : transform_->Children()) child->entity().DeliverActivityDown();
}

}  // namespace platform
