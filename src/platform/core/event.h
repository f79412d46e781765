#pragma once
// Event: what a button click or slider change calls. Bindings come from scene
// files ({"target": "Player", "method": "PlayerController.OnPickUp", "arg": ...})
// and are resolved at load; code may add plain callbacks too.
// One method belongs to the engine rather than to a component:
// {"target": "Canvas/UnhideBtn", "method": "Entity.SetActive", "arg": true}
// shows (or, with false, hides) the target object itself, so a button can
// bring up another without a script written for it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/codecs.h"
#include "platform/core/registry.h"

namespace platform {

struct Binding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  MethodArg arg;
  std::string label;  // "Player/PlayerController.OnPickUp", for messages and the inspector
  Ref<Entity> shows;  // set for Entity.SetActive: the object shown or hidden (arg.value: bool)
};

class Event {
 public:
  void AddListener(std::function<void()> fn) { callbacks_.push_back(std::move(fn)); }
  // A binding without a method (nor an object to show) is refused (false): a
  // name that did not resolve must never become a null call when the event fires.
  bool AddBinding(Binding b);
  void RemoveAllListeners() { callbacks_.clear(); }
  // Calls every binding (in scene order), then every callback; a binding whose
  // target was destroyed is skipped.
  void Fire(World& world) const;
  const std::vector<Binding>& Bindings() const { return bindings_; }
  size_t ListenerCount() const { return bindings_.size() + callbacks_.size(); }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::function<void()>> callbacks_;
};

template <> struct Codec<Event> {
  static std::string Name() { return "event (list of bindings)"; }
  static Value Write(const Event& e);
  static bool Read(const Value& v, const RefResolver& r, Event& out, std::string& err);
};

}  // namespace platform
