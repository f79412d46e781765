#pragma once
// Scene objects, components and transforms. A World owns every object; scripts
// hold Ref handles. Hiding an object (SetActive(false)) stops its scripts'
// hooks and routines; Destroy removes it at the end of the frame and every
// Ref to it reads as null from that moment.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class World;
class Entity;
class Transform;
struct TypeInfo;
class Collider;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Entity& entity() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& TypeName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T> Ref<T> GetComponent() const;

  // Hooks, in the frame order. Engine components override the ones they need.
  virtual void OnCreate() {}        // creation (first time the object is active)
  virtual void OnEnable() {}     // every showing / enabling
  virtual void OnDisable() {}    // every hiding / disabling, and before destruction
  virtual void OnStart() {}        // first frame, once
  virtual void OnFrame() {}       // each frame
  virtual void OnAfterFrame() {}   // after each frame's updates
  virtual void OnPhysicsStep() {}  // each physics step
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnDestroy() {}
  // True for scripts: they get hooks only while active and enabled. Engine
  // components (colliders, renderers) override nothing here.

 private:
  friend class Entity;
  friend class World;
  Entity* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool liveEnabled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  friend bool IsDestroyed(const Component* c);
};

// The per-frame hooks a component type overrides: the world visits only
// those components in each pass. Found at compile time from the type, so
// hooks must be public.
enum HookBits : unsigned {
  kHookStart = 1u << 0,
  kHookFrame = 1u << 1,
  kHookAfterFrame = 1u << 2,
  kHookPhysicsStep = 1u << 3,
  kAllHooks = kHookStart | kHookFrame | kHookAfterFrame | kHookPhysicsStep,
};

// A hook counts as overridden when the type (or a base between it and
// Component) declares its own.
template <class M> constexpr bool OwnHook(M) { return !std::is_same_v<M, void (Component::*)()>; }

template <class T> constexpr unsigned HooksOf() {
  return (OwnHook(&T::OnStart) ? kHookStart : 0u) | (OwnHook(&T::OnFrame) ? kHookFrame : 0u) |
         (OwnHook(&T::OnAfterFrame) ? kHookAfterFrame : 0u) | (OwnHook(&T::OnPhysicsStep) ? kHookPhysicsStep : 0u);
}

// Setters refuse (with a log line, leaving the transform as it was) places,
// rotations and scales that are not finite or beyond world_limits.h.
class Transform : public Component {
 public:
  vec3 Position() const;
  void SetPosition(const vec3& p);
  quat Rotation() const;
  void SetRotation(const quat& q);
  vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(const vec3& e) { SetRotation(EulerToQuat(e)); }

  const vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const vec3& p);
  const quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const quat& q);
  vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const vec3& e) { SetLocalRotation(EulerToQuat(e)); }
  const vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const vec3& s);
  vec3 LossyScale() const;

  vec3 Forward() const { return Rotation() * vec3(0, 0, 1); }
  vec3 Right() const { return Rotation() * vec3(1, 0, 0); }
  vec3 Up() const { return Rotation() * vec3(0, 1, 0); }

  glm::mat4 LocalToWorld() const;
  vec3 TransformPoint(const vec3& p) const;
  vec3 InverseTransformPoint(const vec3& p) const;
  vec3 TransformDirection(const vec3& d) const { return Rotation() * d; }
  void Translate(const vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const vec3& eulerDelta);  // local axes, like turning the object itself
  void LookAt(const vec3& worldPoint);

  Transform* Parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  // Child path relative to this transform: "Buttons/PickUp".
  Transform* Find(std::string_view path) const;
  Transform* Root();
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;

  // Bumped whenever this transform or any ancestor moves: lets engine parts
  // (physics bodies, renderer) notice script moves cheaply.
  unsigned long long Version() const;

 private:
  friend class Entity;
  friend class World;
  void Touch();
  bool watched_ = false;     // someone (physics) wants to hear of its moves
  bool queuedMove_ = false;  // in the world's list of moved transforms
  bool Refuse(const char* what, const std::string& value);
  bool refusalLogged_ = false;
  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned long long version_ = 1;
};

class Entity : public std::enable_shared_from_this<Entity> {
 public:
  Entity(World& world, std::string name);
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity();

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool HasTag(std::string_view t) const { return std::string_view(tag_) == t; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Scene-file id ("" when created by code); resolves "#id" references.
  const std::string& Id() const { return id_; }
  void SetId(std::string id) { id_ = std::move(id); }

  bool ActiveSelf() const { return active_; }
  // Kept up to date by SetActive and SetParent, so asking costs nothing.
  bool ActiveInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  void SetActive(bool on);

  // Full path from the scene root: "Canvas/Buttons/PickUp".
  std::string Path() const;
  Ref<Entity> Self() { return Ref<Entity>(shared_from_this()); }

  template <class T> Ref<T> GetComponent() const;
  template <class T> std::vector<Ref<T>> GetComponents() const;
  template <class T> Ref<T> GetComponentInChildren(bool includeHidden = false) const;
  template <class T> Ref<T> GetComponentInParent() const;
  template <class T> T& AddComponent();
  Component& AddComponent(const TypeInfo& type);
  const TypeInfo& TypeFor(const std::type_info& t) const;  // registered type of a C++ class
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend bool IsDestroyed(const Entity* o);
  Component& Attach(std::shared_ptr<Component> c, const TypeInfo& type);
  // Delivers enable/disable to this subtree after an activity change.
  void RefreshActivity();
  void UpdateActiveInHierarchy();  // this subtree's cached flags
  void DeliverActivityDown();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string id_;
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = true;  // active_ here and on every ancestor
  bool destroyed_ = false;
  unsigned long long serial_ = 0;  // creation order, for the world's passes
  bool pending_ = true;  // created, creation hooks not yet run (step 4 runs them)
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
};



template <class T> Ref<T> Entity::GetComponent() const {
  for (const auto& c : components_)
    if (auto p = std::dynamic_pointer_cast<T>(c); p && !c->destroyed_) return Ref<T>(p);
  return {};
}

template <class T> std::vector<Ref<T>> Entity::GetComponents() const {
  std::vector<Ref<T>> out;
  for (const auto& c : components_)
    if (auto p = std::dynamic_pointer_cast<T>(c); p && !c->destroyed_) out.emplace_back(p);
  return out;
}

template <class T> Ref<T> Entity::GetComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !ActiveInHierarchy()) return {};
  if (auto r = GetComponent<T>()) return r;
  for (Transform* child : transform_->Children())
    if (auto r = child->entity().GetComponentInChildren<T>(includeHidden)) return r;
  return {};
}

template <class T> Ref<T> Entity::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->Parent())
    if (auto r = t->entity().GetComponent<T>()) return r;
  return {};
}

template <class T> T& Entity::AddComponent() {
  return static_cast<T&>(Attach(std::make_shared<T>(), TypeFor(typeid(T))));
}

template <class T> Ref<T> Component::GetComponent() const { return object_->GetComponent<T>(); }

}  // namespace platform
