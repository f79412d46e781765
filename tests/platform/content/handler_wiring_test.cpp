// A button bound to a handler that needs a reference left empty on its own
// component is a content fault at load, not a null reference at the first tap.
// And a null reference that still happens is logged with a readable type name.
#include <string>

#include <gtest/gtest.h>

#include "../core/probe.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

std::string ButtonRoom(const std::string& probeFields, const std::string& method) {
  return R"({"objects": [
    {"name": "Other"},
    {"name": "Holder", "components": [{"type": "Probe")" + probeFields + R"(}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Btn", "components": [{"type": "UiRect"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Holder", "method": "Probe.)" + method + R"("}]}]}]}]})";
}

TEST(HandlerWiring, ABindingWhoseHandlerNeedsAnEmptyFieldIsReported) {
  struct Case {
    const char* name;
    const char* probeFields;
    const char* method;
    bool fault;
  };
  const Case cases[] = {
      {"needed field empty", "", "UseOther", true},
      {"needed field wired", R"(, "other": "Other")", "UseOther", false},
      {"handler that needs nothing", "", "Delayed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t(probe::Types());
    const bool loaded = t.Load(ButtonRoom(c.probeFields, c.method));
    EXPECT_EQ(loaded, !c.fault) << t.FaultText();
    if (c.fault) {
      ASSERT_EQ(t.Faults().size(), 1u) << t.FaultText();
      EXPECT_EQ(t.Faults()[0].object, "Canvas/Btn");
      EXPECT_NE(t.FaultText().find("Probe.UseOther needs Probe.other wired on 'Holder'"), std::string::npos)
          << t.FaultText();
    }
  }
}

TEST(HandlerWiring, ANullReferenceNamesTheTypeReadably) {
  TestWorld t(probe::Types());
  t.Load(ButtonRoom("", "UseOther"));  // the fault is expected; the tap is what is tested
  t.Frames(1);
  ASSERT_TRUE(t.Press("Canvas/Btn"));
  EXPECT_TRUE(t.Logged("null reference in Probe.UseOther on 'Holder': a reference to Entity is empty"))
      << (t.LogLines().empty() ? "" : t.LogLines().back());
  for (const auto& line : t.LogLines()) EXPECT_EQ(line.find("N8platform"), std::string::npos) << line;
}

TEST(HandlerWiring, ReadableTypeNames) {
  EXPECT_EQ(ReadableTypeName(typeid(Entity).name()), "Entity");
  EXPECT_EQ(ReadableTypeName(typeid(Ref<Entity>).name()), "Ref<Entity>");
  EXPECT_EQ(ReadableTypeName(typeid(int).name()), "int");
  EXPECT_EQ(ReadableTypeName("not a mangled name"), "not a mangled name");
}

}  // namespace
