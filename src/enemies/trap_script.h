#pragma once
// TrapScript: a foot trap that fires once. The player stepping in loses the
// joystick (its images are switched off until ConrolsOn or a revival), hears
// the trap, sees the trapped message for 8 s, and every shown enemy is sent
// to where he stands (speed 1). The trap object hides 2 s later and is shown
// again 10 s after each exit. OuterMazeTraps builds on it.
#include <initializer_list>
#include <string>

#include "platform/core/script.h"

namespace platform {
class Image;
}

namespace game {

class FirstPersonController;

class TrapScript : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;

  platform::Ref<FirstPersonController> player;
  Object trap;  // carries the sound played when the trap fires
  Object enemy1, enemy2, enemy3;
  bool isTraped = true;  // armed
  platform::Ref<platform::Image> joyStick, joyStickbg;
  Object trapedText;

  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void ConrolsOn();

  static void Describe(platform::TypeBuilder<TrapScript>& t);

 protected:
  virtual void TrapedFalse();
  void TrapedTextOff();
  void TrapOff();
  // Joystick off, the trap's sound, the message for 8 s.
  void Catch();
  // SetDestinationCrone(player) on each shown enemy among `enemies`.
  void Call(std::initializer_list<const Object*> enemies);

 private:
  std::string currentScene;  // the active scene at the first frame; not read
};

}  // namespace game
