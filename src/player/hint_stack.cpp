#include "player/hint_stack.h"

#include "platform/core/registry.h"
#include "platform/services/ui.h"

namespace game {

// After the frame's updates: by then the look scan and the hint volumes have
// shown and hidden what they will.
void HintStack::OnAfterFrame() {
  int line = 0;
  for (platform::Transform* child : transform().Children()) {
    platform::Entity& hint = child->entity();
    if (!hint.ActiveSelf()) continue;
    if (auto rect = hint.GetComponent<platform::UiRect>()) rect->anchoredPosition.y = bottom + spacing * float(line++);
  }
}

void HintStack::Describe(platform::TypeBuilder<HintStack>& t) {
  t.Doc("Stacks the shown hint texts among this object's children one line above another, in child order.");
  t.Field("bottom", &HintStack::bottom, "Height of the lowest line above the hints' anchor, in canvas units.");
  t.Field("spacing", &HintStack::spacing, "Canvas units from one line to the next.");
}

}  // namespace game
