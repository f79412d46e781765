// The player record's field table for level authors, in declaration order.
#include "enemies/enemy_controller.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/core/registry.h"
#include "platform/services/ui.h"
#include "player/flash_light.h"
#include "player/inventory.h"
#include "player/player_controller.h"

namespace game {

// Binds the names level data uses to members of the player record, pairing each field with a
// member pointer and a note for authors. Required marks the references the per-frame scan relies
// on, and State marks values that code writes during play. The methods at the end are the entry
// points for buttons and timed calls, with Uses naming optional references a handler needs wired.
// Being a static member, the function can also reach the private tap counters. A renamed member
// must keep its string here, or data bound to the old name no longer matches.
void PlayerController::Describe(platform::TypeBuilder<PlayerController>& t) {
  using P = PlayerController;
  t.Doc("The player record, the look scan and the pick-up, drop and use handlers.");
  // The pick-up handlers for keys, hammer, nails and planks hide whatever this holds without
  // testing its name, so it must be the item whose button is showing. The slot toggles and the
  // battery pick-up compare names first. All of them accept an empty reference.
  t.Field("rayCastObj", &P::rayCastObj, "Set by the scan: the object the look ray remembered last.").State();
  // This is the enemy's script, while the enemy field is the object that gets hidden and shown.
  // OnFrame reads the animator from it only while the BunnyOn preference is 1; firing calls Shot
  // on it and the later return calls RelocateBunny.
  t.Field("crone", &P::crone, "The enemy: its animator gets NotFound/WalkAway, the nail gun shoots it.").Required();
  // A whole number, converted to float for the raycast. With the default of 10, a collider 12
  // units away counts as a miss, so ScanMiss runs and hides the context buttons.
  t.Field("rayLength", &P::rayLength, "Reach of the look ray, in world units.");
  t.Field("layerToInteract", &P::layerToInteract, "Layers the look ray can hit.");
  t.Field("screenPointer", &P::screenPointer, "Aiming pointer image; red while something usable is in view.").Required();

  t.Field("pickUpBtn", &P::pickUpBtn, "Pick up key 1 (tag interacrablekey1).").Required();
  t.Field("pickUpKey2Btn", &P::pickUpKey2Btn, "Pick up a key tagged Key.").Required();
  t.Field("pickUpHammerBtn", &P::pickUpHammerBtn, "Pick up the hammer (tag Hammer).").Required();
  t.Field("pickUpBatteryBtn", &P::pickUpBatteryBtn, "Pick up a battery (tag Battery).").Required();
  t.Field("pickUpFileBtn", &P::pickUpFileBtn, "Hidden when the ray hits nothing; the scan never shows it.").Required();
  t.Field("pickUpkeyholekeyBtn", &P::pickUpkeyholekeyBtn, "Pick up the keyhole key (tag keyholekey).").Required();
  t.Field("pickUphammer2Btn", &P::pickUphammer2Btn, "Hidden when the ray hits nothing; the scan never shows it.").Required();
  t.Field("pickUpGoldenLockkeyBtn", &P::pickUpGoldenLockkeyBtn, "Pick up the golden-lock key (tag goldenkeylock).").Required();
  t.Field("pickupMainGatekeyBtn", &P::pickupMainGatekeyBtn, "Pick up the gate key (tag GateKey).").Required();
  t.Field("pickUpFlashBtn", &P::pickUpFlashBtn, "Hidden when the ray hits nothing; the scan never shows it.").Required();
  t.Field("BagPickUpBtn", &P::BagPickUpBtn, "Pick up the bag (tag Bag).").Required();
  // Not required, because the slot toggle OnPickUpFlash switches it and the scan does not. That
  // handler uses it without a test, so a level with a flashlight has to wire it.
  t.Field("flashOnBtn", &P::flashOnBtn, "Flashlight switch; shown while the flashlight is in hand.");
  // Its handler sets hasNail and hides the remembered object, but leaves nailsCounter and
  // keyInHand alone. Firing needs both the flag and a count of at least 1.
  t.Field("pickUpNailBtn", &P::pickUpNailBtn, "Pick up the nails (tag Nails) while holding the nail gun.").Required();
  t.Field("nailFireBtn", &P::nailFireBtn, "Fire the nail gun; shown while it is in hand.");

  t.Field("UnlockBtn", &P::UnlockBtn, "Use key 1 on a Lock1.").Required();
  t.Field("UnlockKey2Btn", &P::UnlockKey2Btn, "Use key 2 on a Lock2.").Required();
  t.Field("UnlockSafekeyBtn", &P::UnlockSafekeyBtn, "Use the safe key on a SafeLock.").Required();
  t.Field("UnlockHammerBtn", &P::UnlockHammerBtn, "Hidden when the ray hits nothing; the scan never shows it.").Required();
  t.Field("UnlockFileBtn", &P::UnlockFileBtn, "Use the code file on a Pannel.").Required();
  t.Field("UnlockGoldlockBtn", &P::UnlockGoldlockBtn, "Use the golden-lock key on a goldenlock.").Required();
  t.Field("Unlockhamer1Btn", &P::Unlockhamer1Btn, "Use the inventory hammer on a plank1.").Required();
  t.Field("UnlockkeyholeBtn", &P::UnlockkeyholeBtn, "Use the keyhole key on a keyhole.").Required();
  t.Field("UnlockWireBtn", &P::UnlockWireBtn, "Use the wire cutter on a FuseBox.").Required();
  t.Field("UnlockScrew", &P::UnlockScrew, "Use the screwdriver on a Screw.").Required();
  t.Field("UnlockBlockageBtn", &P::UnlockBlockageBtn, "Use the plunger on a Blockage.").Required();
  t.Field("unlockGearBtn", &P::unlockGearBtn, "Fit the gear into a MissingGear.").Required();
  t.Field("UnlockPlankBtn", &P::UnlockPlankBtn, "Use the inventory hammer on a Plank.").Required();

  t.Field("openBtn", &P::openBtn, "Open a Door.").Required();
  t.Field("openBtn1", &P::openBtn1, "Open a Door2.").Required();
  t.Field("openBtn2", &P::openBtn2, "Open a Door3.").Required();
  t.Field("openBtn3", &P::openBtn3, "Open a Door4.").Required();
  t.Field("openBtn4", &P::openBtn4, "Open a Door5.").Required();
  t.Field("openBtn5", &P::openBtn5, "Open a Door6.").Required();
  t.Field("openBtn6", &P::openBtn6, "Open a Door7.").Required();
  t.Field("openBtn7", &P::openBtn7, "Open a Door9.").Required();
  t.Field("openDrawerBtn", &P::openDrawerBtn, "Open the drawer in view.").Required();
  t.Field("closeDrawerBtn", &P::closeDrawerBtn, "Close the drawer in view.").Required();
  t.Field("toiletLidBtn", &P::toiletLidBtn, "Open the toilet lid (tag ToiletLid).").Required();
  t.Field("H_DoorBtn", &P::H_DoorBtn, "Open a HouseDoor.").Required();

  // Drop buttons are optional: a pick-up shows one only when its handler passes it, and Drop hides
  // one only when it is given a reference that is not empty.
  t.Field("hammerdropbtn", &P::hammerdropbtn, "Drop the hammer; shown when it is picked up.");
  t.Field("goldkeydropbtn", &P::goldkeydropbtn, "Drop key 1; shown when it is picked up.");
  t.Field("Silverdropbtn", &P::Silverdropbtn, "Drop button for the level's own bindings.");
  t.Field("Silver1dropbtn", &P::Silver1dropbtn, "Drop button for the level's own bindings.");
  t.Field("codedropbtn", &P::codedropbtn, "Drop button for the level's own bindings.");
  t.Field("GoldlockdropBtn", &P::GoldlockdropBtn, "Drop the golden-lock key; shown when it is picked up.");
  t.Field("hamer1dropBtn", &P::hamer1dropBtn, "Drop button for the level's own bindings.");
  t.Field("keyholedropBtn", &P::keyholedropBtn, "Drop button for the level's own bindings.");
  t.Field("MainGatedropBtn", &P::MainGatedropBtn, "Drop the gate key; shown on pick-up, hidden on drop.");
  t.Field("WireCutterdropBtn", &P::WireCutterdropBtn, "Hidden when the wire cutter is dropped.");

  // PickUpToHand sets this flag through a reference in the same call that shows the model, and a
  // drop clears both, so flag and visible model stay in step. Code that changes the flag directly
  // must also deal with the model.
  t.Field("hasKey1", &P::hasKey1, "Key 1 (the golden key) is picked up.").State();
  t.Field("hasKey2", &P::hasKey2, "Key 2 (item key2 MD) is in hand.").State();
  t.Field("hassafeKey", &P::hassafeKey, "The safe key is in hand.").State();
  // Two hammers are tracked separately. The button pick-up sets hasHammer and shows the hammer1
  // model; the inventory hammer sets hashammer1 and uses the hammer2 model. The digits do not pair
  // up, so check which hammer is meant before changing either flag.
  t.Field("hasHammer", &P::hasHammer, "The hammer is picked up with its button.").State();
  // Set by OnPickUpBattery, which also moves the slider reached through flashlightObj to its
  // maximum. A slider with a maxValue of 100 goes to 100 whatever charge was left.
  t.Field("hasBattery", &P::hasBattery, "The flashlight has a charged battery.").State();
  t.Field("hasFile", &P::hasFile, "The code file (book) is in hand.").State();
  t.Field("hasGateKey", &P::hasGateKey, "The gate key is picked up.").State();
  t.Field("hasWireCutter", &P::hasWireCutter, "The wire cutter is in hand.").State();
  t.Field("ispannelUnlocked", &P::ispannelUnlocked, "Not used by the game.");
  t.Field("hasGoldlockKey", &P::hasGoldlockKey, "The golden-lock key is picked up.").State();
  t.Field("hashammer1", &P::hashammer1, "The inventory hammer (item Hammer) is in hand.").State();
  t.Field("haskeyholekey", &P::haskeyholekey, "The keyhole key is picked up.").State();
  // Written by the hiding spots. OnFrame copies it to both NotFound and WalkAway, so the two
  // animator values change together and return to false when the player comes out.
  t.Field("isHidden", &P::isHidden, "The player is inside a hiding spot.").State();
  t.Field("hasFlash", &P::hasFlash, "The flashlight is in hand.").State();
  // Key 1, the hammer, the golden-lock key and the gate key set this on pick-up; the keyhole key
  // leaves it unchanged. Drop clears it whichever item is dropped, and ToggleModel does not touch
  // it, so items held from inventory slots do not block other pick-ups.
  t.Field("keyInHand", &P::keyInHand, "A button pick-up occupies the hand; no other pick-up button is offered.").State();
  t.Field("drawerClosed", &P::drawerClosed, "Lets the scan capture the x of the drawer in view.");
  t.Field("ScrewDriverBool", &P::ScrewDriverBool, "The screwdriver is in hand.").State();
  t.Field("hasGearbool", &P::hasGearbool, "The gear is in hand.").State();
  t.Field("hasplunger", &P::hasplunger, "The plunger is in hand.").State();
  t.Field("hasNailGun", &P::hasNailGun, "The nail gun is in hand.").State();
  t.Field("hasNail", &P::hasNail, "The nails are picked up.").State();
  // OnFrame reads this every frame: true starts the clip whenever it is not already playing, false
  // stops it. Tapping the inventory button clears it, so the animation ends on the next frame.
  t.Field("playBagAnim", &P::playBagAnim, "The inventory button's attention animation runs.").State();

  t.Field("key", &P::key, "Key 1 model in the hand.");
  t.Field("silverKey", &P::silverKey, "Key 2 model in the hand.");
  t.Field("silverKey1", &P::silverKey1, "Model hidden when the safe key is dropped.");
  t.Field("hammer1", &P::hammer1, "Hammer model in the hand (button pick-up).");
  t.Field("File", &P::File, "Code file model in the hand.");
  t.Field("pannelDoor", &P::pannelDoor, "Not used by the game.");
  t.Field("hammer2", &P::hammer2, "Hammer model in the hand (inventory hammer).");
  t.Field("GoldenLockkey", &P::GoldenLockkey, "Golden-lock key model in the hand.");
  t.Field("keyholekey", &P::keyholekey, "Keyhole key model in the hand.");
  t.Field("mainGatekey", &P::mainGatekey, "Gate key model in the hand.");
  t.Field("wireCutter", &P::wireCutter, "Wire cutter model in the hand.");
  t.Field("flashLight", &P::flashLight, "Flashlight model in the hand.");
  t.Field("ScrewDriver", &P::ScrewDriver, "Screwdriver model in the hand.");
  t.Field("SafeKey", &P::SafeKey, "Safe key model in the hand.");
  t.Field("Gear", &P::Gear, "Gear model in the hand.");
  t.Field("plunger", &P::plunger, "Plunger model in the hand.");
  // OnFireBtn looks up the clip player and the audio source on this very object, so both
  // components belong here and not on a child.
  t.Field("NailGun", &P::NailGun, "Nail gun model in the hand, with the shot's Animation and AudioSource.");
  t.Field("objposition", &P::objposition, "Not used by the game.");

  t.Field("Txt", &P::Txt, "Hint: key 1 is needed (Lock1).").Required();
  t.Field("safeKeyTxt", &P::safeKeyTxt, "Hint: the safe key is needed (SafeLock).").Required();
  t.Field("hammerTxt", &P::hammerTxt, "Hint hidden at a Lock1 without key 1 and when the ray hits nothing.").Required();
  t.Field("batteryTxt", &P::batteryTxt, "Hidden when the ray hits nothing; the scan never shows it.").Required();
  t.Field("FileTxt", &P::FileTxt, "Hint: the code file is needed (Pannel).").Required();
  t.Field("isLockedTxt", &P::isLockedTxt, "Hint: the door is locked; shown exactly while the ray hits a Door8.").Required();
  t.Field("GoldenlockkeyText", &P::GoldenlockkeyText, "Hint: the golden-lock key is needed (goldenlock).").Required();
  t.Field("hammer1Text", &P::hammer1Text, "Hint: the hammer is needed (Plank, plank1).").Required();
  t.Field("keyholeText", &P::keyholeText, "Hint: the keyhole key is needed (keyhole).").Required();
  t.Field("WireCutterText", &P::WireCutterText, "Hint: the wire cutter is needed (FuseBox).").Required();
  t.Field("spawnPoint", &P::spawnPoint, "Not used by the game.");
  t.Field("fpsCam", &P::fpsCam, "The camera object; the look ray starts at its position.").Required();
  t.Field("flashTxt", &P::flashTxt, "Hint shown when the flashlight goes into the inventory.").Required();
  t.Field("mainDoorKeyTxt", &P::mainDoorKeyTxt, "Hint: key 2 is needed (Lock2).").Required();
  t.Field("ScrewTxt", &P::ScrewTxt, "Hint: the screwdriver is needed (Screw).").Required();
  t.Field("missingGearTxt", &P::missingGearTxt, "Hint: the gear is needed (MissingGear).").Required();
  t.Field("blockageTxt", &P::blockageTxt, "Hint: the plunger is needed (Blockage).").Required();
  // OnFireBtn checks nails before it checks the target, so this hint appears even when no enemy is
  // in view.
  t.Field("nailGunTxt", &P::nailGunTxt, "Hint shown when the nail gun has nothing to fire.").Required();
  t.Field("nailsTxt", &P::nailsTxt, "Hint: the nail gun is needed to take the nails (Nails).").Required();
  // Rewritten each frame while nailsCounter is 0 or more, so an empty gun reads 0. A negative
  // count leaves the last text standing.
  t.Field("nailsRemaningtxt", &P::nailsRemaningtxt, "Label showing the nails left.").Required();

  t.Field("Laugh", &P::Laugh, "Not used by the game.");
  t.Field("flashlightObj", &P::flashlightObj, "The flashlight script; a battery pick-up fills its bar.");
  t.Field("batterylifeslider", &P::batterylifeslider, "The battery bar object; shown with the flashlight.");
  t.Field("currentScene", &P::currentScene, "Set by code at the first frame: the running level's name.").State();
  t.Field("drawerPosition", &P::drawerPosition, "Set by the scan: x is the local x of the drawer in view.").State();
  t.Field("inventory", &P::inventory, "The inventory that takes the items looked at.").Required();
  t.Field("inventryBtn", &P::inventryBtn, "The inventory (bag) button; shown once the bag is picked up.");
  t.Field("inventry", &P::inventry, "The inventory bar, opened and closed by the inventory button.");
  t.Field("inventryHeading", &P::inventryHeading, "Heading over the inventory bar, toggled with it.");
  // After playing the clip, OnLidOpenBtn disables one collider found on this object or its
  // children. The collider the look ray hits must therefore sit in that hierarchy, or the open lid
  // still catches the ray.
  t.Field("lidAnim", &P::lidAnim, "The toilet lid's opening Animation.");
  // A hit at second 0 hides this object at 3.1 and shows it again at 33.1, because the second
  // delay starts when the first ends. The enemy is relocated right after it is shown.
  t.Field("enemy", &P::enemy, "The enemy's object, hidden for a while after a nail-gun hit.");
  t.Field("remainingNails", &P::remainingNails, "Holder of the nail label; shown with the nail gun.");
  // Not marked as state, since a level can set the starting amount. From 15, fifteen hits bring it
  // to 0 and the next press shows the hint instead. A press without a remembered object tagged
  // Enemy returns early and costs nothing.
  t.Field("nailsCounter", &P::nailsCounter, "Nails left; one per shot.");
  t.Field("batteryLifetime", &P::batteryLifetime, "Not used by the game.");
  // Required even in a level that never sets playBagAnim, because the false branch in OnFrame
  // calls Stop on it every frame.
  t.Field("InventoryBtnAnim", &P::InventoryBtnAnim, "Attention Animation of the inventory button.").Required();

  // Only odd or even matters: from 0, the first tap gives 1 and opens the bar, the second gives 2
  // and closes it. Any other starting value must be even, or the first tap closes.
  t.Field("counterInventory", &P::counterInventory, "Set by code: taps of the inventory button.").State();
  // Drops do not reset the slot counters. After one tap and a drop the count is still 1, so the
  // next tap makes 2 and puts the item away, and the third takes it in hand again.
  t.Field("counterHammer", &P::counterHammer, "Set by code: taps of the hammer's slot.").State();
  t.Field("counterFlash", &P::counterFlash, "Set by code: taps of the flashlight's slot.").State();
  t.Field("counterScrewDriver", &P::counterScrewDriver, "Set by code: taps of the screwdriver's slot.").State();
  t.Field("counterCode", &P::counterCode, "Set by code: taps of the code file's slot.").State();
  t.Field("counterSafeKey", &P::counterSafeKey, "Set by code: taps of the safe key's slot.").State();
  t.Field("counterGear", &P::counterGear, "Set by code: taps of the gear's slot.").State();
  t.Field("counterWireCutter", &P::counterWireCutter, "Set by code: taps of the wire cutter's slot.").State();
  t.Field("counterPlunger", &P::counterPlunger, "Set by code: taps of the plunger's slot.").State();
  t.Field("counterNailGun", &P::counterNailGun, "Set by code: taps of the nail gun's slot.").State();
  t.Field("counterKey2MD", &P::counterKey2MD, "Set by code: taps of key 2's slot.").State();

  t.Method("screenPointerChange", &P::screenPointerChange);
  t.Method("screenPointerNormal", &P::screenPointerNormal);
  // PickUpToHand tests whether a drop button was passed, not whether the field behind it is wired.
  // Both names in Uses must therefore be filled in wherever this handler is bound.
  t.Method("OnPickUp", &P::OnPickUp).Uses({"key", "goldkeydropbtn"});
  t.Method("OnPickUpHammer", &P::OnPickUpHammer).Uses({"hammer1", "hammerdropbtn"});
  t.Method("OnPickUpGoldenLockKey", &P::OnPickUpGoldenLockKey).Uses({"GoldenLockkey", "GoldlockdropBtn"});
  t.Method("OnPickUpKeyholekey", &P::OnPickUpKeyholekey).Uses({"keyholekey"});
  t.Method("OnPickUpGateKey", &P::OnPickUpGateKey).Uses({"mainGatekey", "MainGatedropBtn"});
  // These handlers come from the held-item table, and SlotHandlerFor hands out method names as
  // strings. The registered names must match those strings for a slot button to find its handler.
  DescribeHeldItems(t);  // the slot toggles and drops
  t.Method("OnPickUpBattery", &P::OnPickUpBattery).Uses({"flashlightObj"});
  t.Method("OnNailPickUp", &P::OnNailPickUp);
  // Hides the remembered object and nothing more: the hammer's flag, model and tap counter stay as
  // they are, so the tool remains in hand for the next plank.
  t.Method("OnPlanksUnlock", &P::OnPlanksUnlock);
  t.Method("OnBagPickUp", &P::OnBagPickUp).Uses({"inventryBtn"});
  t.Method("OnInventoryBtn", &P::OnInventoryBtn).Uses({"inventry", "inventryHeading"});
  t.Method("OnLidOpenBtn", &P::OnLidOpenBtn).Uses({"lidAnim"});
  t.Method("OnFireBtn", &P::OnFireBtn);
  t.Method("Turnoffbunny", &P::Turnoffbunny);
  t.Method("TurnOnBunny", &P::TurnOnBunny);
}

}  // namespace game
