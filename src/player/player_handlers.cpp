// The button handlers of the player record: pick-ups into the hand, the
// inventory slots' toggles, drops, and the single actions (battery, nails,
// bag, inventory bar, toilet lid, nail gun).
#include "enemies/enemy_controller.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/physics/physics.h"
#include "platform/content/prefs.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"
#include "player/flash_light.h"
#include "player/player_controller.h"

namespace game {

namespace {

void Show(const PlayerController::Object& o) { o->SetActive(true); }
void Hide(const PlayerController::Object& o) { o->SetActive(false); }
bool Odd(int count) { return count % 2 != 0; }

constexpr float kStunnedSeconds = 3.1f;  // a hit enemy stands still, then vanishes
constexpr float kAwaySeconds = 30;       // and comes back this much later

}  // namespace

// A handler may run before the ray ever remembered anything; an empty
// rayCastObj is then simply not the object the handler looks for.
void PlayerController::HideRememberedIfNamed(std::initializer_list<const char*> names) {
  if (!rayCastObj) return;
  for (const char* name : names)
    if (rayCastObj->Name() == name) {
      Hide(rayCastObj);
      return;
    }
}

// A pick-up button stays up after its item was taken, until the ray finds
// nothing; pressed again it would take that item a second time (a battery
// charging the flashlight over and over). An item already taken is hidden.
bool PlayerController::RememberedIsGone() const { return rayCastObj && !rayCastObj->ActiveInHierarchy(); }

// ---- button pick-ups ----------------------------------------------------------

struct PlayerController::HandPickUp {
  enum class KeyInHand { WithFlag, Last, Unchanged };
  bool logs = true;  // "Interacted with the objet"
  const Object& model;
  bool& flag;
  KeyInHand keyInHandAt = KeyInHand::WithFlag;
  const Object* dropButton = nullptr;
  bool logsHammerPref = false;
};

void PlayerController::PickUpToHand(const HandPickUp& p) {
  if (RememberedIsGone()) return;
  if (p.logs) Log("Interacted with the objet");
  if (rayCastObj) Hide(rayCastObj);  // the item the player looks at
  Show(p.model);
  p.flag = true;
  std::erase_if(takenInHand_, [&](const auto& t) { return t.first == &p.flag; });
  takenInHand_.emplace_back(&p.flag, rayCastObj);
  if (p.keyInHandAt == HandPickUp::KeyInHand::WithFlag) keyInHand = true;
  if (p.logsHammerPref) Log("Hammer playerpref = ", world().prefs().GetInt("Hammer"));
  if (p.dropButton) Show(*p.dropButton);
  if (p.keyInHandAt == HandPickUp::KeyInHand::Last) keyInHand = true;
}

void PlayerController::OnPickUp() { PickUpToHand({.model = key, .flag = hasKey1, .dropButton = &goldkeydropbtn}); }

void PlayerController::OnPickUpHammer() {
  PickUpToHand({.model = hammer1, .flag = hasHammer, .dropButton = &hammerdropbtn, .logsHammerPref = true});
}

void PlayerController::OnPickUpGoldenLockKey() {
  PickUpToHand({.model = GoldenLockkey,
                .flag = hasGoldlockKey,
                .keyInHandAt = HandPickUp::KeyInHand::Last,
                .dropButton = &GoldlockdropBtn});
}

void PlayerController::OnPickUpKeyholekey() {
  PickUpToHand({.model = keyholekey, .flag = haskeyholekey, .keyInHandAt = HandPickUp::KeyInHand::Unchanged});
}

void PlayerController::OnPickUpGateKey() {
  PickUpToHand({.logs = false,
                .model = mainGatekey,
                .flag = hasGateKey,
                .keyInHandAt = HandPickUp::KeyInHand::Last,
                .dropButton = &MainGatedropBtn});
}

const std::vector<PlayerController::ButtonPickUp>& PlayerController::ButtonPickUps() {
  using P = PlayerController;
  static const std::vector<ButtonPickUp> rows = {
      {"OnPickUp", &P::hasKey1, &P::key},
      {"OnPickUpHammer", &P::hasHammer, &P::hammer1},
      {"OnPickUpGoldenLockKey", &P::hasGoldlockKey, &P::GoldenLockkey},
      {"OnPickUpKeyholekey", &P::haskeyholekey, &P::keyholekey},
      {"OnPickUpGateKey", &P::hasGateKey, &P::mainGatekey},
  };
  return rows;
}

PlayerController::Object PlayerController::TakenInHand(const bool& flag) const {
  for (const auto& [f, taken] : takenInHand_)
    if (f == &flag) return taken;
  return {};
}

// ---- inventory slot toggles --------------------------------------------------
// The item itself was hidden when it was taken; the name test only matters
// when the player still looks at it.

void PlayerController::ToggleModel(int& counter, const char* itemName, const Object& model, bool& flag,
                                   const char* inHandLog) {
  ++counter;
  HideRememberedIfNamed({itemName});
  if (Odd(counter)) {
    Show(model);
    flag = true;
    if (inHandLog) Log(inHandLog);
  } else {
    Hide(model);
    flag = false;
  }
}

void PlayerController::OnPickUpFlash() {
  ++counterFlash;
  Log("Interacted with the flash");
  Show(batterylifeslider);
  HideRememberedIfNamed({"FlashLight"});
  if (Odd(counterFlash)) {
    hasFlash = true;
    Show(flashOnBtn);
    Show(flashLight);
  } else {
    hasFlash = false;
    Hide(flashOnBtn);
    Hide(flashLight);
  }
}

void PlayerController::OnNailGunPickUp() {
  ++counterNailGun;
  HideRememberedIfNamed({"Nail Gun"});
  if (Odd(counterNailGun)) {
    Show(NailGun);
    hasNailGun = true;
    Show(nailFireBtn);
    Show(remainingNails);
  } else {
    hasNailGun = false;
    Hide(nailFireBtn);
    Hide(NailGun);
    Hide(remainingNails);
  }
}

// ---- drops ---------------------------------------------------------------------
// A drop leaves the inventory alone: a dropped inventory item keeps its slot
// and its tap counter.

void PlayerController::Drop(const Object& obj, const Object& model, bool& flag, const Object& dropButton) {
  Hide(model);
  obj->transform().SetPosition(transform().Position() + platform::vec3(1, 1, 1));
  Show(obj);
  keyInHand = false;
  flag = false;
  if (dropButton) Hide(dropButton);
}

// ---- single actions ------------------------------------------------------------

void PlayerController::OnPickUpBattery() {
  if (RememberedIsGone()) return;
  Log("Interacted with Battery");
  HideRememberedIfNamed({"Battery (1)", "Battery", "Battery (2)"});
  hasBattery = true;
  platform::Slider& bar = *flashlightObj->batteryLife;
  bar.SetValue(bar.maxValue);
  Log("BAttery life is = ", bar.Value());
}

void PlayerController::OnNailPickUp() {
  if (RememberedIsGone()) return;
  if (rayCastObj) Hide(rayCastObj);
  hasNail = true;
}

void PlayerController::OnPlanksUnlock() {
  if (rayCastObj) Hide(rayCastObj);
}

void PlayerController::OnBagPickUp() { Show(inventryBtn); }

void PlayerController::OnInventoryBtn() {
  playBagAnim = false;
  ++counterInventory;
  const bool open = Odd(counterInventory);
  inventry->SetActive(open);
  inventryHeading->SetActive(open);
}

void PlayerController::OnLidOpenBtn() {
  lidAnim->Play();
  // The open lid must no longer catch the look ray.
  if (auto collider = lidAnim->entity().GetComponentInChildren<platform::Collider>()) collider->SetEnabled(false);
}

void PlayerController::OnFireBtn() {
  if (!hasNail || nailsCounter < 1) {
    Show(nailGunTxt);
    return;
  }
  if (!rayCastObj || !rayCastObj->HasTag("Enemy")) return;
  NailGun->GetComponent<platform::ClipPlayer>()->Play();
  NailGun->GetComponent<platform::AudioSource>()->Play();
  rayCastObj->GetComponent<platform::AnimationGraph>()->SetBool("Dead", true);
  crone->Shot();
  CallLater(&PlayerController::Turnoffbunny, kStunnedSeconds);
  --nailsCounter;
}

void PlayerController::Turnoffbunny() {
  Hide(enemy);
  CallLater(&PlayerController::TurnOnBunny, kAwaySeconds);
}

void PlayerController::TurnOnBunny() {
  Show(enemy);
  crone->RelocateBunny();
}

}  // namespace game
