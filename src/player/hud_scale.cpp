/*
 * Captures the canvas's reference size at creation, then each frame sets it to that captured size
 * divided by the setting.
 */
#include "player/hud_scale.h"

#include "movement/comfort.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"

namespace game {

void HudScale::OnCreate() {
  if (auto canvas = entity().GetComponent<platform::Canvas>()) reference_ = canvas->referenceSize;
}

// A smaller reference size draws every unit larger.
void HudScale::OnFrame() {
  // Dividing the stored size, not the current one, keeps frames from compounding: 1280x720 at
  // scale 2 stays 640x360.
  if (auto canvas = entity().GetComponent<platform::Canvas>())
    canvas->referenceSize = reference_ / ReadComfort(world().prefs()).hudScale;
}

void HudScale::Describe(platform::TypeBuilder<HudScale>& t) {
  t.Doc("On the HUD's canvas: draws the HUD at the size of the \"ComfortHudScale\" setting.");
}

}  // namespace game
