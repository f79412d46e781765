#pragma once
// Ref<T>: a non-owning handle to a scene object or component. It reads as null
// once its target is destroyed, so a script can never touch a freed object.
// Dereferencing a null Ref throws NullReference; the engine catches it around
// every hook, logs it with the script and object named, and carries on.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace platform {

class NullReference : public std::runtime_error {
 public:
  explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

// Reports whether an engine object has been destroyed (destruction is deferred
// to the end of the frame, but a destroyed object already reads as null).
bool IsDestroyed(const class Entity* o);
bool IsDestroyed(const class Component* c);
[[noreturn]] void ThrowNullReference(const char* typeName);
// A C++ type as people read it: "Entity", "AudioSource", "PlayerController"
// (the compiler's mangled name, demangled and without our namespaces).
std::string ReadableTypeName(const char* mangled);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p) {}
  Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : p_(other.weak()) {}

  T* get() const {
    T* t = p_.lock().get();  // the world keeps the owner alive for the frame
    return (t && !IsDestroyed(t)) ? t : nullptr;
  }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* t = get();
    if (!t) ThrowNullReference(TypeLabel());
    return *t;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* o) const { return get() == o; }
  const std::weak_ptr<T>& weak() const { return p_; }

 private:
  static const char* TypeLabel();
  std::weak_ptr<T> p_;
};

// Demangled once per type: a null reference in a hook that runs every frame
// must not pay for it every time.
template <class T> const char* Ref<T>::TypeLabel() {
  static const std::string label = ReadableTypeName(typeid(T).name());
  return label.c_str();
}

// A Ref to something that already lives in the world.
template <class T> Ref<T> RefTo(T* t) {
  if (!t) return {};
  return Ref<T>(std::static_pointer_cast<T>(t->shared_from_this()));
}

}  // namespace platform
