// A look that hits nothing: the pointer turns white and the offers are hidden
// in a fixed order, which a probe on every canvas object records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/core/registry.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"
#include "player_rig.h"

namespace playertest {
namespace {

// Logs its object's name whenever the object is hidden.
class HideProbe : public platform::Script {
 public:
  // The test picks these lines out by the prefix "hidden " and takes the rest, from character 7
  // on, as the object's name. Changing the wording here means changing that parsing too.
  void OnDisable() override { Log("hidden ", &entity()); }
  static void Describe(platform::TypeBuilder<HideProbe>&) {}
};

// The registry is built on the first call and deliberately never deleted, so it outlives any world
// that uses it. The room names the probe by its type string, which is why HideProbe has to be
// registered next to the game's own types.
const platform::TypeRegistry& ProbeTypes() {
  static const platform::TypeRegistry* types = [] {
    auto* r = new platform::TypeRegistry();
    game::RegisterPlayerTypes(*r);
    game::RegisterEnemiesTypes(*r);
    game::RegisterWorldTypes(*r);
    r->Register<HideProbe>("HideProbe");
    return r;
  }();
  return *types;
}

// H_DoorBtn is hidden a second time near the end; hiding a hidden object
// changes nothing, so the probe sees it once.
const std::vector<std::string> kMissOrder = {
    "pickUpBtn", "pickUpKey2Btn", "pickUpBatteryBtn", "pickUpHammerBtn", "pickUpFileBtn", "pickUpGoldenLockkeyBtn",
    "pickUpkeyholekeyBtn", "pickUphammer2Btn", "pickUpFlashBtn", "BagPickUpBtn", "UnlockBtn", "UnlockKey2Btn",
    "UnlockSafekeyBtn", "UnlockScrew", "UnlockFileBtn", "UnlockHammerBtn", "Unlockhamer1Btn", "UnlockkeyholeBtn",
    "UnlockGoldlockBtn", "UnlockBlockageBtn", "unlockGearBtn", "UnlockPlankBtn", "openBtn", "openBtn1", "openBtn2",
    "openBtn3", "openBtn4", "openBtn5", "openBtn6", "openBtn7", "H_DoorBtn", "openDrawerBtn", "closeDrawerBtn",
    "toiletLidBtn", "Txt", "safeKeyTxt", "hammerTxt", "batteryTxt", "FileTxt", "isLockedTxt", "hammer1Text",
    "GoldenlockkeyText", "keyholeText", "flashTxt", "mainDoorKeyTxt", "ScrewTxt", "missingGearTxt", "blockageTxt",
    "nailGunTxt", "nailsTxt", "UnlockWireBtn", "WireCutterText"};

// A plain World is used because the room needs the registry with the probe in it.
TEST(ScanMissTest, HidesTheOffersInOrderAndLeavesTheRestShown) {
  platform::World world(ProbeTypes(), platform::TestWorld::DefaultOptions());
  RigOptions o;
  o.probeType = "HideProbe";
  std::vector<platform::ContentFault> faults;
  ASSERT_TRUE(world.scenes().LoadText(PlayerRoom(o).ToString(), "Test", &faults));
  ASSERT_TRUE(faults.empty()) << faults.front().ToString();
  world.Frame(platform::TestWorld::kFrame);

  // The first frame has already run, so hides done while the level starts are over. Showing every
  // field gives each a hide to report, and the log is cleared last so that just the next frame's
  // hides are counted.
  for (const auto& f : CanvasFields()) world.Find("Canvas/" + f)->SetActive(true);
  world.Find("Canvas/Pointer")->GetComponent<platform::Image>()->color = platform::Color::Red();
  world.log.Clear();
  world.Frame(platform::TestWorld::kFrame);

  std::vector<std::string> hidden;
  for (const auto& line : world.log.Lines())
    if (line.rfind("hidden ", 0) == 0) hidden.push_back(line.substr(7));
  // Comparing whole vectors catches a changed order, a forgotten field and an extra one alike.
  EXPECT_EQ(hidden, kMissOrder);
  for (const char* kept : {"pickupMainGatekeyBtn", "pickUpNailBtn", "flashOnBtn", "nailFireBtn", "hammerdropbtn",
                           "goldkeydropbtn", "Silverdropbtn", "Silver1dropbtn", "codedropbtn", "GoldlockdropBtn",
                           "hamer1dropBtn", "keyholedropBtn", "MainGatedropBtn", "WireCutterdropBtn", "inventryBtn"})
    EXPECT_TRUE(world.Find(std::string("Canvas/") + kept)->ActiveSelf()) << kept;
  EXPECT_EQ(world.Find("Canvas/Pointer")->GetComponent<platform::Image>()->color, platform::Color::White());
}

}  // namespace
}  // namespace playertest
