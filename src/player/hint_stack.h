#pragma once
// HintStack: the hint texts of the screen share one place; the ones shown
// at a time are stacked there one line above another, in the order of the
// holder's children, so that two hints never cover each other.
#include "platform/core/script.h"

namespace game {

class HintStack : public platform::Script {
 public:
  float bottom = 250;  // height of the lowest line above the anchor, canvas units
  float spacing = 50;  // from one line to the next

  void OnAfterFrame() override;

  static void Describe(platform::TypeBuilder<HintStack>& t);
};

}  // namespace game
