#pragma once
// InputWords: a text that speaks of the input in use. It shows `touchWords`
// until a key goes down, the pointer is locked or a real mouse moves, then
// `keysWords`; a finger on the screen brings the touch words back.
#include <string>

#include "platform/core/script.h"

namespace platform {
class Text;
}

namespace game {

class InputWords : public platform::Script {
 public:
  platform::Ref<platform::Text> text;
  std::string touchWords;
  std::string keysWords;

  void OnStart() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<InputWords>& t);

 private:
  void Say();
  bool keyboard_ = false;
  platform::vec2 mouseAt_{0};
};

}  // namespace game
