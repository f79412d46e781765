// Which fields of the game's scripts a scene file may set: the code's own
// run-time state (flags, counters, remembered objects, the parts it looks up
// at its first frame) is refused, while values an author presets and the code
// then changes stay authorable.
#include <string>

#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/core/registry.h"
#include "testing/test_world.h"

namespace worldtest {
namespace {

struct FieldCase {
  const char* type;
  const char* field;
  const char* value;  // as JSON
};

// Faults the scene gives for exactly that field.
std::string FaultsOf(const FieldCase& c) {
  platform::TestWorld t;
  t.Load(std::string(R"({"objects": [{"name": "A", "tag": "Player", "components": [{"type": ")") + c.type + R"(", ")" +
         c.field + R"(": )" + c.value + "}]}]}");
  std::string out;
  for (const auto& f : t.Faults())
    if (f.field == std::string(c.type) + "." + c.field) out += f.ToString() + "\n";
  return out;
}

TEST(SceneStateFields, CodeStateInASceneFileIsAFault) {
  const FieldCase cases[] = {
      {"PlayerController", "hasKey1", "true"},
      {"PlayerController", "keyInHand", "true"},
      {"PlayerController", "isHidden", "true"},
      {"PlayerController", "rayCastObj", R"("A")"},
      {"PlayerController", "counterInventory", "1"},
      {"EnemyController", "gameOver", "true"},
      {"EnemyController", "max", "3"},
      {"HidingScript", "isFound", "false"},
      {"TrapScript", "isTraped", "false"},
      {"MainDoor", "isLock1Unlocked", "true"},
      {"BasementDoor", "plankcounter", "2"},
      {"AnimationController", "count3", "1"},
      {"DrawerScript", "drawerClosed", "false"},
      {"EventTrig", "tim", "4.5"},
      {"LoadScene", "isLoading", "true"},
      {"CaptueCamera", "CountScreen", "2"},
      {"FlashLight", "flashlightOn", "true"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(FaultsOf(c), std::string("Test: A: ") + c.type + "." + c.field + ": '" + c.field +
                               "' is run-time state kept by the code; a scene file cannot set it\n")
        << c.type << "." << c.field;
  }
}

TEST(SceneStateFields, ValuesTheAuthorPresetsStayAuthorable) {
  const FieldCase cases[] = {
      {"PlayerController", "nailsCounter", "3"},
      {"PlayerController", "drawerClosed", "false"},
      {"PlayerController", "ispannelUnlocked", "true"},
      {"BasementDoor", "isPannelUnlocked", "true"},
      {"MainDoor", "gameEndPannel", "true"},
      {"EnemyController", "lookRadius", "7"},
      {"EventTrig", "DestroyYesNo", "true"},
      {"LoadScene", "levelName", R"("Start")"},
  };
  for (const FieldCase& c : cases) EXPECT_EQ(FaultsOf(c), "") << c.type << "." << c.field;
}

// A field documented as the code's own must be marked so, or a scene could
// quietly preset it.
TEST(SceneStateFields, EveryFieldDocumentedAsSetByCodeIsState) {
  for (const platform::TypeInfo* type : game::GameTypes().All()) {
    for (const platform::FieldInfo& f : type->fields) {
      if (f.doc.rfind("Set by code", 0) == 0) {
        EXPECT_TRUE(f.state) << type->name << "." << f.name;
      }
    }
  }
}

}  // namespace
}  // namespace worldtest
