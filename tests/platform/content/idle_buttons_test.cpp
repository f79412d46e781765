// The content check names buttons a player can tap without anything
// happening, and leaves alone the ones a script drives.
#include <gtest/gtest.h>

#include "platform/content/idle_buttons.h"
#include "../core/probe.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// Stands for an inventory bar: binds the buttons under it while playing.
class Filler : public Script {
 public:
  static void Describe(TypeBuilder<Filler>& t) { t.FillsChildButtons(); }
};

const TypeRegistry& Types() {
  static TypeRegistry* r = [] {
    auto* reg = new TypeRegistry();
    reg->Register<probe::Probe>("Probe");
    reg->Register<Filler>("Filler");
    return reg;
  }();
  return *r;
}

std::string Btn(const std::string& name, const std::string& extra = "", const std::string& onClick = "[]") {
  return R"({"name": ")" + name + R"(")" + extra +
         R"(, "components": [{"type": "UiRect"}, {"type": "Button", "onClick": )" + onClick + "}]}";
}

TEST(IdleButtons, OnlyAButtonNothingCanDriveIsReported) {
  TestWorld t(Types());
  ASSERT_TRUE(t.Load(R"({"objects": [
    {"name": "Holder", "components": [{"type": "Probe", "other": "Canvas/Held"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      )" + Btn("Idle") + R"(,
      )" + Btn("Held") + R"(,
      )" + Btn("Bound", "", R"([{"target": "Holder", "method": "Probe.Delayed"}])") + R"(,
      )" + Btn("Shower", "", R"([{"target": "Canvas/Shown", "method": "Entity.SetActive", "arg": true}])") + R"(,
      )" + Btn("Shown", R"(, "active": false)") + R"(,
      )" + Btn("NeverShown", R"(, "active": false)") + R"(,
      {"name": "Panel", "active": false, "children": [)" + Btn("InHiddenPanel") + R"(]},
      {"name": "Bar", "components": [{"type": "Filler"}], "children": [
        {"name": "Slot0", "children": [)" + Btn("Button") + R"(]}]}]}]})"))
      << t.FaultText();
  std::vector<ContentFault> faults;
  CheckIdleButtons(t.world, "Room", faults);
  std::vector<std::string> paths;
  for (const auto& f : faults) paths.push_back(f.object);
  // A hidden panel's button is met as soon as the panel shows; a hidden
  // button that nothing shows is never met.
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Idle", "Canvas/Panel/InHiddenPanel"}));
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].scene, "Room");
  EXPECT_NE(faults[0].message.find("does nothing"), std::string::npos);
}

}  // namespace
