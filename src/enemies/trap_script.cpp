/*
 * Springs a trap on the player and sends the active enemies after him. Entry runs Catch, then
 * Call, then starts the hide timer and disarms; exit starts the timer that shows the trap again.
 * The timers call methods by name, so those names must stay in step with Describe. OuterMazeTraps
 * reuses Catch, Call and the timers with its own entry rule.
 */
#include "enemies/trap_script.h"

#include "enemies/enemy_controller.h"
#include "movement/first_person_controller.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/services/audio.h"
#include "platform/services/ui.h"

namespace game {

namespace {
constexpr float kMessageSeconds = 8;
constexpr float kTrapHideSeconds = 2;
constexpr float kTrapBackSeconds = 10;
}  // namespace

void TrapScript::OnStart() { currentScene = world().scenes().ActiveName(); }

// Only the message is timed here. The joystick images stay off until something else, such as
// ConrolsOn, enables them.
void TrapScript::Catch() {
  joyStick->SetEnabled(false);
  joyStickbg->SetEnabled(false);
  trap->GetComponent<platform::AudioSource>()->Play();
  trapedText->SetActive(true);
  CallLater("TrapedTextOff", kMessageSeconds);
}

// Takes pointers to the enemy fields so that the references are not copied. Enemies that are not
// active in the scene are skipped, and the others get the player's transform as their destination.
void TrapScript::Call(std::initializer_list<const Object*> enemies) {
  for (const Object* enemy : enemies)
    if ((*enemy)->ActiveInHierarchy())
      (*enemy)->GetComponent<EnemyController>()->SetDestinationCrone(platform::RefTo(&player->transform()));
}

void TrapScript::OnTriggerEnter(platform::Collider& other) {
  // Despite its name, isTraped is true while the trap is still waiting and false once it has
  // fired.
  if (!other.entity().HasTag("Player") || !isTraped) return;
  Catch();
  Call({&enemy1, &enemy2, &enemy3});
  CallLater("TrapOff", kTrapHideSeconds);
  isTraped = false;
}

void TrapScript::OnTriggerExit(platform::Collider& other) {
  // Longer than the 2 s hide, so even a player who leaves at once sees the trap go at 2 s and
  // return at 10 s.
  if (other.entity().HasTag("Player")) CallLater("TrapedFalse", kTrapBackSeconds);
}

// Shows the object again without setting isTraped, so this trap does not rearm. It is virtual so
// that OuterMazeTraps can do its own reset.
void TrapScript::TrapedFalse() {
  Log("in trap");
  trap->SetActive(true);
}

void TrapScript::TrapedTextOff() { trapedText->SetActive(false); }

void TrapScript::TrapOff() { trap->SetActive(false); }

void TrapScript::ConrolsOn() {
  joyStick->SetEnabled(true);
  joyStickbg->SetEnabled(true);
}

void TrapScript::Describe(platform::TypeBuilder<TrapScript>& t) {
  t.Doc("A foot trap that fires once: joystick off, sound, message, and the shown enemies called to the player.");
  t.Field("player", &TrapScript::player, "The first-person body whose position the enemies are sent to.").Required();
  t.Field("trap", &TrapScript::trap, "The trap's visible object, with the sound it plays.").Required();
  t.Field("enemy1", &TrapScript::enemy1, "First enemy.").Required();
  t.Field("enemy2", &TrapScript::enemy2, "Second enemy.").Required();
  t.Field("enemy3", &TrapScript::enemy3, "Third enemy.").Required();
  t.Field("isTraped", &TrapScript::isTraped, "Set by code: the trap is armed.").State();
  t.Field("joyStick", &TrapScript::joyStick, "The joystick's knob image.").Required();
  t.Field("joyStickbg", &TrapScript::joyStickbg, "The joystick's background image.").Required();
  t.Field("trapedText", &TrapScript::trapedText, "The trapped message.").Required();
  t.Field("currentScene", &TrapScript::currentScene, "Set by code at the first frame: the active scene.").State();
  t.Method("TrapedTextOff", &TrapScript::TrapedTextOff);
  t.Method("TrapOff", &TrapScript::TrapOff);
  t.Method("TrapedFalse", &TrapScript::TrapedFalse);
  t.Method("ConrolsOn", &TrapScript::ConrolsOn);
}

}  // namespace game
