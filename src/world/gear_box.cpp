/*
 * Runs a timed chain in which each step starts its part and books the next one through CallLater.
 * OnGearUnlock begins it and StopAll ends it without booking anything more. With delays of 0.5, 1
 * and 4 s, the stop comes about 5.5 s after the press.
 */
#include "world/gear_box.h"

#include "platform/core/registry.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "world/scene_actions.h"

namespace game {

void GearBox::OnGearUnlock() {
  Hide(gearToBeOff);
  Show(gearTobeOn);
  CallLater(&GearBox::AnimationRun, 0.5f);
}

void GearBox::AnimationRun() {
  // Each clip in the list is played without a test, so all seven must be wired.
  for (const Clip* c : {&gear1, &gear2, &gear3, &gear4, &gear5, &gear6, &gearKeyAnim}) (*c)->Play();
  CallLater(&GearBox::ShutterAnimation, 1);
}

void GearBox::ShutterAnimation() {
  shutterSound->Play();
  shutterAnim->Play();
  CallLater(&GearBox::StopAll, 4);
}

void GearBox::StopAll() {
  // These are the seven clips of AnimationRun plus the shutter. A clip added there has to be added
  // here too, or nothing in this chain would stop it.
  for (const Clip* c : {&gear1, &gear2, &gear3, &gear4, &gear5, &gear6, &gearKeyAnim, &shutterAnim}) (*c)->Stop();
  shutterSound->Stop();
}

void GearBox::Describe(platform::TypeBuilder<GearBox>& t) {
  using G = GearBox;
  t.Doc("The gear box: the gear goes in, the gears turn, the shutter rises, all stop (a timed chain).");
  t.Field("gearTobeOn", &G::gearTobeOn, "The gear shown in place in the box.");
  t.Field("gearToBeOff", &G::gearToBeOff, "The empty slot, hidden when the gear goes in.");
  t.Field("gear1", &G::gear1, "Turning gear 1.");
  t.Field("gear2", &G::gear2, "Turning gear 2.");
  t.Field("gear3", &G::gear3, "Turning gear 3.");
  t.Field("gear4", &G::gear4, "Turning gear 4.");
  t.Field("gear5", &G::gear5, "Turning gear 5.");
  t.Field("gear6", &G::gear6, "Turning gear 6.");
  t.Field("gearKeyAnim", &G::gearKeyAnim, "The inserted gear turning.");
  t.Field("shutterAnim", &G::shutterAnim, "The shutter rising.");
  t.Field("shutterSound", &G::shutterSound, "The shutter's sound.");
  t.Method("OnGearUnlock", &G::OnGearUnlock);
  t.Method("AnimationRun", &G::AnimationRun);
  t.Method("ShutterAnimation", &G::ShutterAnimation);
  t.Method("StopAll", &G::StopAll);
}

}  // namespace game
