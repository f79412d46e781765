/*
 * Plays a scare driven by one flag, start. The player's entry shows the figure and sets the flag,
 * which lets OnFrame move the figure on each frame. The player's exit only starts a timer, and
 * CloseCrone ends the scene when it runs out.
 */
#include "enemies/passing_by_crone.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/services/audio.h"

namespace game {

namespace {
constexpr float kWalkSpeed = 1.5f;  // units per second
}

void PassingByCrone::OnFrame() {
  if (!start) return;
  platform::Transform& figure = passingCrone->transform();
  // Scaling by the frame time keeps the speed the same at any frame rate: a 0.02 s frame moves the
  // figure 0.03 units.
  figure.Translate(figure.Forward() * (time().deltaTime * kWalkSpeed));
}

void PassingByCrone::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  passingCrone->SetActive(true);
  start = true;
  Bar->SetActive(true);
  key->SetActive(true);
  fillArea->SetActive(true);
  pasncronesound->Play();
}

void PassingByCrone::OnTriggerExit(platform::Collider& other) {
  // The figure keeps walking during the delay, about 8 units (5.3 x 1.5). Coming back in does not
  // cancel the pending close.
  if (other.entity().HasTag("Player")) CallLater("CloseCrone", 5.3f);
}

void PassingByCrone::CloseCrone() {
  passingCrone->SetActive(false);
  // Hiding the volume itself is what makes the scare one-shot.
  entity().SetActive(false);
  start = false;
}

void PassingByCrone::Describe(platform::TypeBuilder<PassingByCrone>& t) {
  t.Doc("A figure walks past the player once, with hints and a sound; ends 5.3 s after the player leaves.");
  t.Field("passingCrone", &PassingByCrone::passingCrone, "The figure that walks past.").Required();
  t.Field("start", &PassingByCrone::start, "Set by code: the figure is walking.").State();
  t.Field("Bar", &PassingByCrone::Bar, "Hint bar shown with the scare.").Required();
  t.Field("key", &PassingByCrone::key, "Hint object shown with the scare.").Required();
  t.Field("fillArea", &PassingByCrone::fillArea, "A bar's fill area shown with the scare.").Required();
  t.Field("pasncronesound", &PassingByCrone::pasncronesound, "The sound of the figure passing.").Required();
  t.Method("CloseCrone", &PassingByCrone::CloseCrone);
}

}  // namespace game
