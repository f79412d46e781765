// The rigid body an object's colliders move with, as the object's
// components come, go and are destroyed.
#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// Colliders before and after the rigid body, and a second rigid body that
// none of them takes.
constexpr const char* kHeap = R"({"objects": [{"name": "Heap", "components": [
  {"type": "BoxCollider"}, {"type": "SphereCollider"}, {"type": "RigidBody"},
  {"type": "BoxCollider"}, {"type": "RigidBody"}, {"type": "BoxCollider", "enabled": false}]}]})";

TEST(AttachedBody, EveryColliderOfAnObjectFindsItsFirstRigidBody) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kHeap)) << t.FaultText();
  t.world.Frame(1.f / 60.f);
  Entity& heap = *t.Find("Heap");
  const auto bodies = heap.GetComponents<RigidBody>();
  ASSERT_EQ(bodies.size(), 2u);
  for (const auto& c : heap.GetComponents<Collider>()) {
    c->SetEnabled(true);
    EXPECT_EQ(c->AttachedRigidBody(), bodies[0].get());
    EXPECT_EQ(t.world.physics().MotionOf(*c), Physics::Motion::Dynamic);
  }
}

// A rigid body destroyed is gone for a collider enabled in the same frame,
// before the object's components are tidied at the frame's end.
TEST(AttachedBody, AColliderEnabledAfterItsRigidBodyIsDestroyedTakesTheNext) {
  for (int destroyed : {1, 2}) {
    SCOPED_TRACE(destroyed);
    TestWorld t;
    ASSERT_TRUE(t.Load(kHeap)) << t.FaultText();
    t.world.Frame(1.f / 60.f);
    Entity& heap = *t.Find("Heap");
    const auto bodies = heap.GetComponents<RigidBody>();
    for (int i = 0; i < destroyed; ++i) t.world.Destroy(*bodies[i]);
    Collider& late = *heap.GetComponents<Collider>().back();
    late.SetEnabled(true);
    EXPECT_EQ(late.AttachedRigidBody(), destroyed == 1 ? bodies[1].get() : nullptr);
    EXPECT_EQ(t.world.physics().MotionOf(late), destroyed == 1 ? Physics::Motion::Dynamic : Physics::Motion::Static);
  }
}

}  // namespace
}  // namespace platform
