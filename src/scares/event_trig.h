#pragma once
// EventTrig: an event fired by one named body. When the object named like
// Trigger enters, NachObject shows; once it has left, both Trigger and
// NachObject are destroyed after more than TimeDestroy seconds. Other bodies,
// whatever their tag, are ignored; with DestroyYesNo set nothing happens.
#include "platform/core/script.h"

namespace game {

class EventTrig : public platform::Script {
 public:
  platform::Ref<platform::Entity> NachObject;  // shown by the event
  platform::Ref<platform::Entity> Trigger;     // its name identifies the body that fires it
  bool DestroyYesNo = false;
  float TimeDestroy = 0;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnFrame() override;
  static void Describe(platform::TypeBuilder<EventTrig>& t);

 private:
  bool Fires(const platform::Collider& body) const;
  int count = 0;   // 1 while counting down after the body left
  float tim = 0;   // seconds counted so far
};

}  // namespace game
