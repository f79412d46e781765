#pragma once
// The on-screen notice that progress cannot be kept (data_folder.h says
// when): a band across the top of the screen, over every scene, for
// kSeconds of real time after each new word from the data folder. It takes
// no presses; a scene change brings it back while it is due.
#include "platform/core/ref.h"

namespace platform {

class World;
class Entity;

class DataNotice {
 public:
  explicit DataNotice(World& world) : world_(world) {}
  // At the end of each frame, with the frame's real seconds.
  void Update(float realSeconds);
  // The object that shows it, or null while nothing is shown.
  Entity* Shown() const { return object_.get(); }
  static constexpr float kSeconds = 10.f;

 private:
  World& world_;
  unsigned told_ = 0;  // the data folder's notice serial last shown
  float left_ = 0;
  Ref<Entity> object_;
};

}  // namespace platform
