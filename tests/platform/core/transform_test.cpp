// World conventions, transforms and texts built from values.
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// Compares each component on its own. The default tolerance suits direct rotations; angles that
// went through a conversion use the looser 1e-3.
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Conventions, EulerAnglesTurnForwardAsTheGameExpects) {
  // A positive pitch tips forward downwards: y is -sin 30 = -0.5 and z is cos 30 = 0.866.
  ExpectNear(EulerToQuat({30, 0, 0}) * vec3(0, 0, 1), {0, -0.5f, 0.8660254f});  // pitch down
  ExpectNear(EulerToQuat({0, 90, 0}) * vec3(0, 0, 1), {1, 0, 0});              // yaw right
  ExpectNear(EulerToQuat({0, 0, 90}) * vec3(1, 0, 0), {0, 1, 0});
}

TEST(Conventions, EulerRoundTripsIntoZeroTo360) {
  // Covers negative angles, a full turn and more (720 + 45 must come back below 360), and a steep
  // pitch of -80, which may return as a different but equal set of angles.
  const vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 359, 0}, {-80, 720 + 45, 5}, {0, 0, 0}, {45, 180, 270}};
  for (vec3 e : cases) {
    vec3 back = QuatToEuler(EulerToQuat(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    // Same rotation, whatever the representation.
    ExpectNear(EulerToQuat(back) * vec3(0, 0, 1), EulerToQuat(e) * vec3(0, 0, 1), 1e-3f);
    // Forward alone would leave the roll unchecked, so the up direction is compared as well.
    ExpectNear(EulerToQuat(back) * vec3(0, 1, 0), EulerToQuat(e) * vec3(0, 1, 0), 1e-3f);
  }
  // Here the angles themselves are pinned: -10 wraps to 350 and -20 to 340.
  ExpectNear(QuatToEuler(EulerToQuat({-10, -20, 0})), {350, 340, 0}, 1e-3f);
}

TEST(Conventions, SlerpLandsOnTheTargetAtOneAndStaysAtZero) {
  quat a = EulerToQuat({0, 10, 0}), b = EulerToQuat({0, 80, 0});
  // Exact equality, not nearness: the ends return the given rotation itself, and factors above 1,
  // such as 3.5, are held at the target.
  EXPECT_EQ(Slerp(a, b, 0), a);
  EXPECT_EQ(Slerp(a, b, 1), b);
  EXPECT_EQ(Slerp(a, b, 3.5f), b);
}

TEST(Transforms, ParentsCarryTheirChildren) {
  TestWorld t;
  Entity& parent = t.Create("Parent");
  Entity& child = t.Create("Child", &parent);
  // The child is 2 ahead of its parent. A yaw of 90 turns that offset from +z to +x, and the
  // parent's own x of 1 makes (3, 0, 0).
  child.transform().SetLocalPosition({0, 0, 2});
  parent.transform().SetPosition({1, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(child.transform().Position(), {3, 0, 0});
  ExpectNear(child.transform().Forward(), {1, 0, 0});
  // Re-parenting keeps the world pose by default.
  child.transform().SetParent(nullptr);
  ExpectNear(child.transform().Position(), {3, 0, 0});
  ExpectNear(child.transform().EulerAngles(), {0, 90, 0}, 1e-3f);
  // A parent cannot become its own descendant.
  child.transform().SetParent(&parent.transform());
  // Would close a loop, since child already hangs below parent. The request is ignored and parent
  // stays a root.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().Parent(), nullptr);
  EXPECT_EQ(t.world.Find("Parent/Child"), &child);
  EXPECT_EQ(parent.transform().Find("Child"), &child.transform());
  EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
  // An index past the last child gives null, so callers can test for it.
  EXPECT_EQ(parent.transform().GetChild(1), nullptr);
  EXPECT_EQ(child.Path(), "Parent/Child");
}

TEST(Texts, NumbersBooleansPositionsAndObjects) {
  TestWorld t;
  Entity& key = t.Create("Key1");
  // Floats are written with as few digits as they need, so 3.0f reads like the whole number 3.
  EXPECT_EQ(Cat("a", 0.5f, " ", 3, " ", -0.4788747f, " ", 3.0f), "a0.5 3 -0.4788747 3");
  EXPECT_EQ(Cat(true, "/", false), "True/False");
  // Vectors use two fixed decimals instead, so 0.006 rounds to 0.01.
  EXPECT_EQ(ToText(vec3(1, -2.345f, 0.006f)), "(1.00, -2.35, 0.01)");
  EXPECT_EQ(Cat("Interacted with ", &key), "Interacted with Key1");
  EXPECT_EQ(Cat(Ref<Entity>()), "null");
}

TEST(RandomNumbers, RangesAndSeeds) {
  // Both start from the same seed. r is used up in the loop, while same stays untouched for the
  // comparison with a fresh generator.
  Random r(7), same(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    // The whole-number form leaves out its maximum, as an index range does; the float form below
    // may reach its maximum.
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the maximum is excluded";
    sawMin |= v == 0;
    float f = r.Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(Random(7).Range(0, 1000), same.Range(0, 1000));
  // An empty range returns its minimum instead of failing.
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
