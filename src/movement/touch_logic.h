#pragma once
// TouchLogic: sorts the current touches into began / moved / stayed / ended
// events, twice over: once for touches over the screen element on this
// script's object (an enabled Image with a UiRect), and once for every touch
// wherever it is (the "anywhere" events). A touch over the element gets its
// element event first, then its anywhere event, in the same call. Cancelled
// touches raise nothing. Subclasses call CheckForTouches from their frame
// hook and override the events they care about; while an event runs,
// `currTouch` is the index of the touch it was raised for.
#include "platform/core/script.h"

namespace game {

class TouchLogic : public platform::Script {
 public:
  static constexpr int kNoTouch = 64;

  // Shared by every instance of every subclass: the touch being dispatched.
  static int currTouch;
  int touch2Watch = kNoTouch;  // the touch this instance follows; kNoTouch when none

  void CheckForTouches();

  virtual void OnTouchBegan() {}
  virtual void OnTouchEnded() {}
  virtual void OnTouchMoved() {}
  virtual void OnTouchStayed() {}
  virtual void OnTouchBeganAnyWhere() {}
  virtual void OnTouchEndedAnywhere() {}
  virtual void OnTouchMovedAnywhere() {}
  virtual void OnTouchStayedAnywhere() {}

  static void Describe(platform::TypeBuilder<TouchLogic>& t);

 private:
  bool HitsElement(platform::vec2 screenPosition) const;
};

}  // namespace game
