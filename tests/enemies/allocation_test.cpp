// The enemy's per-frame work (distance checks, chase, close-in and the frames
// of a capture) allocates nothing: counted by this program's operator new.
#include <new>

#include "enemies/hiding_script.h"
#include "enemy_rig.h"
#include "testing/allocation_counter.h"

namespace enemytest {
namespace {

class AllocationTest : public EnemyTest {
 protected:
  // Allocations made by `frames` calls of the controller's and the hiding
  // spot's frame hooks, after one warm-up call.
  long Count(int frames) {
    game::EnemyController& e = enemy();
    game::HidingScript& spot = t.Get<game::HidingScript>("Locker/Spot");
    e.OnFrame();
    spot.OnFrame();
    platform::StartCountingAllocations();
    for (int i = 0; i < frames; ++i) {
      e.OnFrame();
      spot.OnFrame();
    }
    return platform::StopCountingAllocations();
  }
};

// Without this the zeros below would prove nothing: the counter must see a
// plain allocation.
TEST(AllocationCounter, CountsAnAllocation) {
  platform::StartCountingAllocations();
  void* p = ::operator new(16);  // a call, not a new-expression: never elided
  const long counted = platform::StopCountingAllocations();
  ::operator delete(p);
  EXPECT_EQ(counted, 1);
}

TEST_F(AllocationTest, OutOfRangeChasingClosingInAndCaptureFramesAllocateNothing) {
  Load();
  body().SetEnabled(false);
  PlacePlayer({0, 1, -5});
  PlaceEnemy({-6, 0, 6});
  t.Frames(2);
  EXPECT_EQ(Count(100), 0) << "out of range";

  PlaceEnemy({5, 0, -5});
  t.Frames(1);
  EXPECT_EQ(Count(100), 0) << "chasing";

  agent().stoppingDistance = 6;
  enemy().attackRadius = 0;
  EXPECT_EQ(Count(100), 0) << "closing in";

  enemy().attackRadius = 6;
  enemy().OnFrame();  // the attack itself schedules its follow-ups
  ASSERT_TRUE(enemy().gameOver);
  EXPECT_EQ(Count(100), 0) << "frames of a capture";
}

}  // namespace
}  // namespace enemytest
