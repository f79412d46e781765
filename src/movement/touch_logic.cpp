#include "movement/touch_logic.h"

#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"

namespace game {

using namespace platform;

int TouchLogic::currTouch = 0;

bool TouchLogic::HitsElement(vec2 screenPosition) const {
  auto image = GetComponent<Image>();
  auto rect = GetComponent<UiRect>();
  // A finger on a button drawn over the element belongs to the button.
  return image && image->Enabled() && rect && rect->ScreenRect().Contains(screenPosition) &&
         world().ui().Reaches(entity(), screenPosition);
}

void TouchLogic::CheckForTouches() {
  const Input& in = world().input();
  // The count is read again after every touch and the touch is copied, so a
  // handler that changes the list cannot make this read past its end.
  for (int i = 0; i < in.TouchCount(); ++i) {
    currTouch = i;
    const Touch touch = in.GetTouch(i);
    if (HitsElement(touch.position)) {
      switch (touch.phase) {
        case TouchPhase::Began: OnTouchBegan(); break;
        case TouchPhase::Ended: OnTouchEnded(); break;
        case TouchPhase::Moved: OnTouchMoved(); break;
        case TouchPhase::Stationary: OnTouchStayed(); break;
        case TouchPhase::Canceled: break;
      }
    }
    switch (touch.phase) {
      case TouchPhase::Began: OnTouchBeganAnyWhere(); break;
      case TouchPhase::Moved: OnTouchMovedAnywhere(); break;
      case TouchPhase::Stationary: OnTouchStayedAnywhere(); break;
      case TouchPhase::Ended: OnTouchEndedAnywhere(); break;
      case TouchPhase::Canceled: break;
    }
  }
}

void TouchLogic::Describe(TypeBuilder<TouchLogic>& t) {
  t.Doc("Sorts the current touches into began, moved, stayed and ended events, over its screen element and anywhere.");
  t.Field("touch2Watch", &TouchLogic::touch2Watch, "Set by code: index of the touch this script follows; 64 when none.").State();
}

}  // namespace game
