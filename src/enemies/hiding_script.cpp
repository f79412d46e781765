/*
 * Moves the player between two marked positions on button presses and decides, at the moment of
 * hiding, whether the shown enemies attack or walk off. OnFrame keeps a single distance, player to
 * first enemy, and OnHide1 applies it to all three enemies. A found enemy goes through a delayed
 * crawl to WatchVideo, which hands over to the controllers. Both buttons do nothing until the
 * player has entered the volume once.
 */
#include "enemies/hiding_script.h"

#include <array>

#include "enemies/enemy_controller.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"

namespace game {

namespace {

// The two delays add up: the panel comes 3 + 2 = 5 s after hiding.
constexpr float kCrawlDelay = 3;
constexpr float kPanelDelay = 2;

// These helpers test nothing: the enemy must be wired and carry the component asked for.
platform::AnimationGraph& Graph(const HidingScript::Object& enemy) { return *enemy->GetComponent<platform::AnimationGraph>(); }
EnemyController& Controller(const HidingScript::Object& enemy) { return *enemy->GetComponent<EnemyController>(); }
bool Shown(const HidingScript::Object& enemy) { return enemy->ActiveInHierarchy(); }

}  // namespace

void HidingScript::OnFrame() {
  // While the first enemy is not shown, distance keeps its last value, 0 at the start.
  if (!Shown(enemyAnim1) || !player) return;
  distance = glm::distance(player->transform().Position(), enemyAnim1->transform().Position());
  if (hiddenFound) enemyAnim1->transform().LookAt(Controller(enemyAnim1).target->Position());
}

void HidingScript::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  player = other.entity().Self();
  hideBtn1->SetActive(true);
  isFound = true;
}

void HidingScript::OnTriggerExit(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  hideBtn1->SetActive(false);
  // player and isFound stay set, because OnUnHide1 needs both even if the move inside has taken
  // the player out of this volume.
  unhideBtn->SetActive(false);
}

void HidingScript::OnHide1() {
  if (!player || !isFound) return;
  player->transform().SetPosition(transform().Parent()->GetChild(0)->Position());
  hidden = true;
  Log("in the onhide ");

  // The first enemy's radius serves for all three. distance dates from the last OnFrame, before
  // the move above, so what counts is where the player stood when he hid.
  const float r = Controller(enemyAnim1).lookRadius;
  const std::array<const Object*, 3> enemies = {&enemyAnim1, &enemyAnim2, &enemyAnim3};
  const std::array<const char*, 3> crawls = {"CrawlAttack1", "CrawlAttack2", "CrawlAttack3"};
  for (size_t i = 0; i < enemies.size(); ++i) {
    const Object& enemy = *enemies[i];
    // With a radius of 5, a distance of 4.9 means found, while exactly 5 sends the enemies back in
    // the loop below.
    if (!Shown(enemy) || !(distance < r)) continue;
    // The first enemy is turned by OnFrame for as long as hiddenFound holds; the other two are
    // turned once, here.
    if (i == 0)
      hiddenFound = true;
    else
      enemy->transform().LookAt(Controller(enemy).target->Position());
    Graph(enemy).SetBool("Wait", true);
    CallLater(crawls[i], kCrawlDelay);
  }
  for (const Object* enemy : enemies)
    if (Shown(*enemy) && distance >= r) Controller(*enemy).BackToPath();
}

void HidingScript::CrawlAttack(const Object& enemy) {
  scream->Play();
  Graph(enemy).SetBool("HiddenFound", true);
  Graph(enemy).SetBool("Wait", true);
  CallLater("WatchVideo", kPanelDelay);
}

// CallLater is given a name and a delay but no enemy, hence one method for each.
void HidingScript::CrawlAttack1() { CrawlAttack(enemyAnim1); }
void HidingScript::CrawlAttack2() { CrawlAttack(enemyAnim2); }
void HidingScript::CrawlAttack3() { CrawlAttack(enemyAnim3); }

void HidingScript::WatchVideo() {
  for (const Object* enemy : {&enemyAnim1, &enemyAnim2, &enemyAnim3}) {
    if (!Shown(*enemy)) continue;
    Controller(*enemy).WatchVideo();
    Graph(*enemy).SetBool("HiddenFound", false);
    // Compares addresses to recognise the first enemy, and ends its staring in OnFrame.
    if (enemy == &enemyAnim1) hiddenFound = false;
  }
}

void HidingScript::OnUnHide1(Object) {
  if (player && isFound) {
    player->transform().SetPosition(transform().Parent()->GetChild(1)->Position());
    Log("in the unhide");
    hideBtn1->SetActive(true);
    unhideBtn->SetActive(false);
    hidden = false;
    Graph(enemyAnim1).SetBool("isPlayerInRange", true);
    // Neither button acts again until the player re-enters the volume and OnTriggerEnter sets
    // this.
    isFound = false;
  }
  Log("in the ontrigger enter");
}

void HidingScript::Describe(platform::TypeBuilder<HidingScript>& t) {
  using H = HidingScript;
  t.Doc("A hiding spot: hide and unhide buttons, and the crawl attack when the first enemy saw the player hide.");
  t.Field("hideBtn1", &H::hideBtn1, "The hide button.").Required();
  t.Field("unhideBtn", &H::unhideBtn, "The unhide button.").Required();
  t.Field("hidden", &H::hidden, "Set by code: between hiding and unhiding.").State();
  t.Field("hiddenFound", &H::hiddenFound, "Set by code: the first enemy saw the player hide; it stares until the panel.").State();
  t.Field("enemyAnim1", &H::enemyAnim1, "The first enemy (its controller and animation graph).").Required();
  t.Field("enemyAnim2", &H::enemyAnim2, "The second enemy.").Required();
  t.Field("enemyAnim3", &H::enemyAnim3, "The third enemy.").Required();
  t.Field("player", &H::player, "Set by code: the player's object, when it enters the volume.").State();
  t.Field("distance", &H::distance, "Set by code: the player's distance to the first enemy.").State();
  t.Field("isFound", &H::isFound, "Set by code: the player is at the spot and may hide or unhide.").State();
  t.Field("scream", &H::scream, "Played at the crawl attack.").Required();
  // The CrawlAttack entries and WatchVideo are called by these strings from OnHide1 and
  // CrawlAttack.
  t.Method("OnHide1", &H::OnHide1);
  t.Method("OnUnHide1", &H::OnUnHide1);
  t.Method("CrawlAttack1", &H::CrawlAttack1);
  t.Method("CrawlAttack2", &H::CrawlAttack2);
  t.Method("CrawlAttack3", &H::CrawlAttack3);
  t.Method("WatchVideo", &H::WatchVideo);
}

}  // namespace game
