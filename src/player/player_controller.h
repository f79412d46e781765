#pragma once
// PlayerController: the player record on the player's body object, the
// per-frame look scan, and the handlers of the pick-up, drop and use buttons.
//
// The record's fields are the contract with the other subsystems (doors,
// puzzles, enemies and hiding spots read and write them directly). Each frame
// the scan casts the look ray from fpsCam along this object's forward axis and
// turns what it hits into context: the matching pick-up, unlock or open button
// or hint, the remembered object (rayCastObj) for the button handlers, a red
// pointer, and inventory items taken just by looking at them. What the scan
// shows stays until the ray next hits nothing.
//
// References the scan touches every frame (fpsCam, the pointer, every button
// and hint it shows or hides, the nail label, the inventory, the enemy and the
// inventory button's animation) are required: an empty one is a content fault
// at load. Models and buttons only the handlers use are wired where the level
// has those items.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/script.h"

namespace platform {
class Image;
class Text;
class AudioSource;
class Slider;
class ClipPlayer;
}  // namespace platform

namespace game {

class EnemyController;
class FlashLight;
class Inventory;
class IInventoryItem;

class PlayerController : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;

  // ---- what the look ray found, and how it looks
  Object rayCastObj;                     // the object the scan remembered last
  platform::Ref<EnemyController> crone;  // gets "NotFound"/"WalkAway"; shot by the nail gun
  int rayLength = 10;
  platform::LayerMask layerToInteract;
  platform::Ref<platform::Image> screenPointer;

  // ---- context buttons
  Object pickUpBtn, pickUpKey2Btn, pickUpHammerBtn, pickUpBatteryBtn, pickUpFileBtn, pickUpkeyholekeyBtn,
      pickUphammer2Btn, pickUpGoldenLockkeyBtn, pickupMainGatekeyBtn, pickUpFlashBtn, BagPickUpBtn, flashOnBtn,
      pickUpNailBtn, nailFireBtn;
  Object UnlockBtn, UnlockKey2Btn, UnlockSafekeyBtn, UnlockHammerBtn, UnlockFileBtn, UnlockGoldlockBtn,
      Unlockhamer1Btn, UnlockkeyholeBtn, UnlockWireBtn, UnlockScrew, UnlockBlockageBtn, unlockGearBtn,
      UnlockPlankBtn;
  Object openBtn, openBtn1, openBtn2, openBtn3, openBtn4, openBtn5, openBtn6, openBtn7, openDrawerBtn,
      closeDrawerBtn, toiletLidBtn, H_DoorBtn;
  Object hammerdropbtn, goldkeydropbtn, Silverdropbtn, Silver1dropbtn, codedropbtn, GoldlockdropBtn, hamer1dropBtn,
      keyholedropBtn, MainGatedropBtn, WireCutterdropBtn;

  // ---- what the player carries
  bool hasKey1 = false, hasKey2 = false, hassafeKey = false, hasHammer = false, hasBattery = false,
       hasFile = false, hasGateKey = false, hasWireCutter = false, ispannelUnlocked = false,
       hasGoldlockKey = false, hashammer1 = false, haskeyholekey = false;
  bool isHidden = false;  // inside a hiding spot
  bool hasFlash = false;
  bool keyInHand = false;  // a button pick-up occupies the hand: no other is offered
  bool drawerClosed = true;
  bool ScrewDriverBool = false, hasGearbool = false, hasplunger = false, hasNailGun = false, hasNail = false;
  bool playBagAnim = false;  // the inventory button's attention animation runs

  // ---- models in the hand
  Object key, silverKey, silverKey1, hammer1, File, pannelDoor, hammer2, GoldenLockkey, keyholekey, mainGatekey,
      wireCutter, flashLight, ScrewDriver, SafeKey, Gear, plunger, NailGun;

 private:
  platform::vec3 objposition{0};

 public:
  // ---- hints
  Object Txt, safeKeyTxt, hammerTxt, batteryTxt, FileTxt, isLockedTxt, GoldenlockkeyText, hammer1Text,
      keyholeText, WireCutterText;
  Object spawnPoint;
  Object fpsCam;  // the look ray starts at its position
  Object flashTxt, mainDoorKeyTxt, ScrewTxt, missingGearTxt, blockageTxt, nailGunTxt, nailsTxt;
  platform::Ref<platform::Text> nailsRemaningtxt;

  // ---- the rest of the level's wiring
  platform::Ref<platform::AudioSource> Laugh;
  platform::Ref<FlashLight> flashlightObj;
  Object batterylifeslider;
  std::string currentScene;  // the running level's name, recorded at the first frame
  platform::vec3 drawerPosition{0};  // only x: the local x of the drawer in view
  platform::Ref<Inventory> inventory;
  Object inventryBtn, inventry, inventryHeading;
  platform::Ref<platform::ClipPlayer> lidAnim;
  Object enemy;  // hidden after a nail-gun hit and shown again later
  Object remainingNails;
  int nailsCounter = 15;
  platform::Ref<platform::Slider> batteryLifetime;
  platform::Ref<platform::ClipPlayer> InventoryBtnAnim;

  void OnStart() override;
  void OnFrame() override;  // the look scan

  void screenPointerChange();  // the pointer turns to an opaque red ring
  void screenPointerNormal();  // and back to an opaque white dot
  void AddItemToInventory(IInventoryItem& item);

  // ---- button pick-ups: into the hand, flag set, drop button shown
  void OnPickUp();
  void OnPickUpHammer();
  void OnPickUpGoldenLockKey();
  void OnPickUpKeyholekey();
  void OnPickUpGateKey();
  // Each button pick-up by its handler's name, the flag it sets and the model
  // it shows; and the level's object a flag's pick-up took last (empty when
  // none was in view).
  struct ButtonPickUp {
    const char* method;
    bool PlayerController::*flag;
    Object PlayerController::*model;
  };
  static const std::vector<ButtonPickUp>& ButtonPickUps();
  Object TakenInHand(const bool& flag) const;

  // ---- inventory slot toggles (odd taps take the item in hand, even taps
  // put it away) and drops (obj, the level's copy of the item, is shown one
  // unit off the player on each axis; the model is hidden and the flags
  // cleared): rows of one table, player_held_items.cpp, registered by their
  // names (OnPickUpKey2MD, OnKey1Drop, ...). The flashlight and the nail gun
  // toggle more than a model:
  void OnPickUpFlash();
  void OnNailGunPickUp();
  // The handler a slot button calls for an inventory item of that name and
  // the line the inventory bar logs for it; nullopt for an item without one.
  struct SlotHandler {
    const char* method;
    std::string_view log;
  };
  static std::optional<SlotHandler> SlotHandlerFor(std::string_view itemName);
  // Whether the inventory item of that name is taken in the hand from its slot.
  bool InHand(std::string_view itemName) const;

  // ---- single actions
  void OnPickUpBattery();
  void OnNailPickUp();
  void OnPlanksUnlock();
  void OnBagPickUp();
  void OnInventoryBtn();
  void OnLidOpenBtn();
  // Fires at the enemy last looked at: stops it, hides it 3.1 s later
  // (Turnoffbunny) and brings it back 30 s after that (TurnOnBunny).
  void OnFireBtn();
  void Turnoffbunny();
  void TurnOnBunny();

  static void Describe(platform::TypeBuilder<PlayerController>& t);

 private:
  // Tap counters of the toggling handlers; odd means in hand (or bar open).
  int counterInventory = 0, counterHammer = 0, counterFlash = 0, counterScrewDriver = 0, counterCode = 0,
      counterSafeKey = 0, counterGear = 0, counterWireCutter = 0, counterPlunger = 0, counterNailGun = 0,
      counterKey2MD = 0;

  struct HeldItem;
  static const std::vector<HeldItem>& HeldItems();
  static void DescribeHeldItems(platform::TypeBuilder<PlayerController>& t);
  struct HandPickUp;
  std::vector<std::pair<const bool*, Object>> takenInHand_;
  void PickUpToHand(const HandPickUp& p);
  void ToggleModel(int& counter, const char* itemName, const Object& model, bool& flag, const char* inHandLog = nullptr);
  void Drop(const Object& obj, const Object& model, bool& flag, const Object& dropButton = {});
  void HideRememberedIfNamed(std::initializer_list<const char*> names);
  bool RememberedIsGone() const;
};

}  // namespace game
