/*
 * Turns doors in answer to button handlers and to an enemy entering the trigger volume. OnOpen to
 * OnOpen7 each pass one row of a rule table to Open, which turns the object that pc remembers,
 * whereas OnTriggerEnter turns the object this script sits on. The unlocked flag joins the two
 * sides: the enemy's entry sets it, OnH_Door rewrites it, and while it is true an entry turns
 * nothing.
 */
#include "world/animation_controller.h"

#include "platform/core/registry.h"
#include "platform/services/audio.h"
#include "player/player_controller.h"
#include "world/scene_actions.h"

namespace game {

using AC = AnimationController;

// One rule per open button: its counter, the z angle of odd presses (even
// presses take the opposite) and the log prefix.
struct AnimationController::OpenRule {
  // A pointer to member: the row only names a counter, and Open applies it to its own instance, so
  // the shared table holds no state of a single door.
  int AnimationController::*counter;
  float oddZ;
  const char* prefix;
};

// Row order matters, because each handler picks its row by index. Rows 6 and 7 carry the opposite
// sign to the others.
const AnimationController::OpenRule AnimationController::kOpenRules[8] = {
    {&AC::count, -90, "print0 "},  {&AC::count1, -90, "print1 "}, {&AC::count2, -90, "print2 "},
    {&AC::count3, -90, "print3 "}, {&AC::count4, -90, "print4 "}, {&AC::count5, -90, "print5 "},
    {&AC::count6, 90, "print6 "},  {&AC::count7, 90, "print7 "},
};

void AC::OnStart() { opendoorSound = GetComponent<platform::AudioSource>(); }

// A door whose object has no audio source still turns, just silently.
void AC::PlayOpenSound() {
  if (opendoorSound) opendoorSound->Play();
}

// The count goes up before its parity is read, so the first press is odd. With row 0, press 1
// turns the target to z -90 and press 2 to z 90; with row 6 the two are swapped. The current world
// x and y are kept. Both pc and its rayCastObj must be set by the time a button calls this.
void AC::Open(const OpenRule& rule) {
  int& n = this->*rule.counter;
  ++n;
  platform::Entity& target = *pc->rayCastObj;
  const platform::vec3 e = WorldEuler(target);
  TurnTo(target, {e.x, e.y, n % 2 != 0 ? rule.oddZ : -rule.oddZ}, 0.5f);
  PlayOpenSound();
  Log(rule.prefix, n);
}

void AC::OnOpen() { Open(kOpenRules[0]); }
void AC::OnOpen1() { Open(kOpenRules[1]); }
void AC::OnOpen2() { Open(kOpenRules[2]); }
void AC::OnOpen3() { Open(kOpenRules[3]); }
void AC::OnOpen4() { Open(kOpenRules[4]); }
void AC::OnOpen5() { Open(kOpenRules[5]); }
void AC::OnOpen6() { Open(kOpenRules[6]); }
void AC::OnOpen7() { Open(kOpenRules[7]); }

void AC::OnH_Door() {
  ++count8;
  platform::Entity& target = *pc->rayCastObj;
  const bool odd = count8 % 2 != 0;
  TurnTo(target, {WorldEuler(target).x, odd ? -90.f : 0.f, WorldEuler(entity()).z}, 0.5f);
  // After an odd press (y -90) the flag is false, so the enemy's entry can act again; after an
  // even press (y 0) it is true and blocks that.
  unlocked = !odd;
}

void AC::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Enemy")) return;
  const platform::vec3 e = WorldEuler(entity());
  // Shared by both tag cases below. Since it sets unlocked, the second test fails once the first
  // has acted, and one entry starts at most one turn.
  auto openBy = [&](const platform::vec3& angles) {
    TurnTo(entity(), angles, 0.5f);
    PlayOpenSound();
    Log("bunny triggers door");
    unlocked = true;
  };
  if (!unlocked && entity().HasTag("Door")) openBy({e.x, e.y, 90});
  if (!unlocked && entity().HasTag("HouseDoor")) openBy({e.x, 0, e.z});
}

void AC::Describe(platform::TypeBuilder<AC>& t) {
  t.Doc("A door opened by the open buttons (the remembered object turns) and by the enemy's entry.");
  t.Field("pc", &AC::pc, "The player record whose rayCastObj the open buttons turn.");
  t.Field("count", &AC::count, "Set by code: presses of OnOpen.").State();
  t.Field("count1", &AC::count1, "Set by code: presses of OnOpen1.").State();
  t.Field("count2", &AC::count2, "Set by code: presses of OnOpen2.").State();
  t.Field("count3", &AC::count3, "Set by code: presses of OnOpen3.").State();
  t.Field("count4", &AC::count4, "Set by code: presses of OnOpen4.").State();
  t.Field("count5", &AC::count5, "Set by code: presses of OnOpen5.").State();
  t.Field("count6", &AC::count6, "Set by code: presses of OnOpen6.").State();
  t.Field("count7", &AC::count7, "Set by code: presses of OnOpen7.").State();
  t.Field("count8", &AC::count8, "Set by code: presses of OnH_Door.").State();
  t.Field("opendoorSound", &AC::opendoorSound, "Set by code: the audio source on this object.").State();
  t.Field("unlocked", &AC::unlocked, "Set by code: the enemy has opened this door.").State();
  t.Method("OnOpen", &AC::OnOpen);
  t.Method("OnOpen1", &AC::OnOpen1);
  t.Method("OnOpen2", &AC::OnOpen2);
  t.Method("OnOpen3", &AC::OnOpen3);
  t.Method("OnOpen4", &AC::OnOpen4);
  t.Method("OnOpen5", &AC::OnOpen5);
  t.Method("OnOpen6", &AC::OnOpen6);
  t.Method("OnOpen7", &AC::OnOpen7);
  t.Method("OnH_Door", &AC::OnH_Door);
}

}  // namespace game
