// The enemy's per-frame work (distance checks, chase, close-in and the frames
// of a capture) allocates nothing: counted by this program's operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "enemies/hiding_script.h"
#include "enemy_rig.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replaced pair is malloc/free underneath; GCC cannot see that the
// inlined delete matches this new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    allocations = 0;
    counting = true;
    for (int i = 0; i < frames; ++i) {
      e.OnFrame();
      spot.OnFrame();
    }
    counting = false;
    return allocations;
  }
};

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
