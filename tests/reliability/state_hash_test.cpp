// The state hash sees every part of the state it promises to cover, and
// nothing that differs between two identical runs.
#include <gtest/gtest.h>

#include <functional>

#include "app/state_hash.h"
#include "platform/physics/physics.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// Loads the same small room into separate worlds and compares their state hashes. One test feeds a
// pair of worlds to two running hashes through AddFrame, the other takes snapshots with
// StateHash::Of before and after a single change. Both rest on every world starting from this one
// text, so whatever difference shows up comes from the run or from the change.
const char* kRoom = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]}]})";

TEST(StateHash, TwoRunsAgreeFrameByFrame) {
  app::StateHash a, b;
  TestWorld first, second;
  ASSERT_TRUE(first.Load(kRoom));
  ASSERT_TRUE(second.Load(kRoom));
  for (int i = 0; i < 90; ++i) {
    first.Frames(1);
    second.Frames(1);
    a.AddFrame(first.world);
    b.AddFrame(second.world);
    // Comparing inside the loop stops at the first frame that differs, which points to the step
    // where the runs parted.
    ASSERT_EQ(a.Value(), b.Value()) << "frame " << i;
  }
  EXPECT_EQ(a.Frames(), 90);
  EXPECT_EQ(a.Text().size(), 16u);
}

TEST(StateHash, EachPartOfTheStateChangesIt) {
  struct Case {
    const char* what;
    std::function<void(TestWorld&)> change;
  };
  const Case cases[] = {
      {"a position", [](TestWorld& t) { t.Get("Crate").transform().SetPosition({0, 3.001f, 0}); }},
      {"a rotation", [](TestWorld& t) { t.Get("Crate").transform().SetEulerAngles({0, 1, 0}); }},
      {"a scale", [](TestWorld& t) { t.Get("Crate").transform().SetLocalScale({1, 2, 1}); }},
      {"an active flag", [](TestWorld& t) { t.Get("Crate").SetActive(false); }},
      {"an enabled flag", [](TestWorld& t) { t.Get<BoxCollider>("Crate").SetEnabled(false); }},
      {"a registered field", [](TestWorld& t) { t.Get<BoxCollider>("Floor").size.x = 21; }},
      {"a new object", [](TestWorld& t) { t.Create("Extra"); }},
  };
  TestWorld base;
  ASSERT_TRUE(base.Load(kRoom));
  // Taken straight after loading, with no frame run, because the worlds of the cases below are
  // hashed at that same point.
  const auto unchanged = app::StateHash::Of(base.world);
  EXPECT_EQ(app::StateHash::Of(base.world), unchanged) << "reading the state does not change it";
  for (const Case& c : cases) {
    TestWorld t;
    ASSERT_TRUE(t.Load(kRoom));
    // Without this check a fresh world that already hashed differently would let the inequality
    // below pass whatever the change did.
    ASSERT_EQ(app::StateHash::Of(t.world), unchanged);
    c.change(t);
    EXPECT_NE(app::StateHash::Of(t.world), unchanged) << c.what;
  }
}

}  // namespace
}  // namespace platform
