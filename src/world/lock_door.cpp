#include "world/lock_door.h"

#include "platform/core/registry.h"
#include "world/scene_actions.h"

namespace game {

void LockDoor::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  Hide(toTurnOff);
  Show(toTurnOn);
  for (const Object* o : {&threeLineBar, &lvl3silverkey, &lvl3goldenkey, &lvl3hammer, &crone2}) Hide(*o);
}

// The volume hides itself midway; the steps after it still run.
void LockDoor::OnTriggerExit(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  Hide(toTurnOff);
  Show(toTurnOn);
  entity().SetActive(false);
  for (const Object* o : {&lvl4silverkey, &lvl4goldenkey, &lvl4hammer, &lvl4axe, &fourLineBar, &fillarea}) Show(*o);
  entity().SetActive(false);
}

void LockDoor::Describe(platform::TypeBuilder<LockDoor>& t) {
  using L = LockDoor;
  // Every one of them is shown or hidden in turn, so a boundary left with an
  // empty one would stop halfway through its swap: the level must wire all.
  t.Doc("Stage boundary: entering swaps the stage sets, leaving brings the stage-4 items and removes it.");
  t.Field("toTurnOn", &L::toTurnOn, "Shown on entry and on leaving.").Required();
  t.Field("toTurnOff", &L::toTurnOff, "Hidden on entry and on leaving.").Required();
  t.Field("threeLineBar", &L::threeLineBar, "Stage-3 bar, hidden on entry.").Required();
  t.Field("fourLineBar", &L::fourLineBar, "Stage-4 bar, shown on leaving.").Required();
  t.Field("fillarea", &L::fillarea, "Shown on leaving.").Required();
  t.Field("crone2", &L::crone2, "The second enemy, hidden on entry.").Required();
  t.Field("lvl3silverkey", &L::lvl3silverkey, "Hidden on entry.").Required();
  t.Field("lvl3goldenkey", &L::lvl3goldenkey, "Hidden on entry.").Required();
  t.Field("lvl3hammer", &L::lvl3hammer, "Hidden on entry.").Required();
  t.Field("lvl4silverkey", &L::lvl4silverkey, "Shown on leaving.").Required();
  t.Field("lvl4goldenkey", &L::lvl4goldenkey, "Shown on leaving.").Required();
  t.Field("lvl4hammer", &L::lvl4hammer, "Shown on leaving.").Required();
  t.Field("lvl4axe", &L::lvl4axe, "Shown on leaving.").Required();
}

}  // namespace game
