// The frame order, time scale rules, hiding, destruction and routines.
#include <algorithm>

#include <gtest/gtest.h>

#include "probe.h"
#include "testing/test_world.h"

using namespace platform;
using probe::Probe;
using probe::Trace;

namespace {

// Fixture with a world that knows the probe scripts. Frames(n) advances by steps of 1/60 s, which
// the counts below depend on.
class FrameTest : public ::testing::Test {
 protected:
  // The trace is one static list shared by all tests in the program, so what earlier tests wrote
  // is cleared first.
  FrameTest() : t(probe::Types()) { Trace().clear(); }
  // Gives the script the same label as its object, so trace lines read "a.OnFrame". Setting the
  // label after AddComponent is early enough, because the creation hooks wait for the next frame.
  Probe& Make(const std::string& name) {
    Entity& o = t.Create(name);
    auto& p = o.AddComponent<Probe>();
    p.label = name;
    return p;
  }
  TestWorld t;
};

TEST_F(FrameTest, CreationHooksWaitForTheNextFrameAndStartRunsOnce) {
  Probe& p = Make("a");
  EXPECT_EQ(p.awakes, 0) << "objects made during a frame start on the next";
  t.Frames(1);
  // The whole first frame in order. No physics step appears, since 1/60 s is shorter than the 0.02
  // s step.
  EXPECT_EQ((std::vector<std::string>{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnFrame", "a.OnAfterFrame"}), Trace());
  t.Frames(5);
  EXPECT_EQ(p.starts, 1);
  EXPECT_EQ(p.awakes, 1);
  // One frame before and five here give 6 updates, while the start and creation counts stay at 1.
  EXPECT_EQ(p.updates, 6);
  // Hidden and shown again: enable hooks again, but no second creation or start.
  p.entity().SetActive(false);
  // Hiding and showing with no frame between them still counts as one disable and one enable. The
  // first enable came with creation, hence 2 and 1.
  p.entity().SetActive(true);
  t.Frames(1);
  EXPECT_EQ(p.starts, 1);
  EXPECT_EQ(p.awakes, 1);
  EXPECT_EQ(p.enables, 2);
  EXPECT_EQ(p.disables, 1);
}

// Guards the case where a world with no pending starts stops looking for them: scripts that go
// live late must still get OnStart, once, ahead of their first OnFrame.
TEST_F(FrameTest, AScriptStartsOnItsFirstLiveFrameHoweverLongTheWorldRanWithoutStarting) {
  Probe& shown = Make("shown");
  Probe& hidden = Make("hidden");
  Probe& disabled = Make("disabled");
  hidden.entity().SetActive(false);
  disabled.SetEnabled(false);
  t.Frames(20);  // nothing left to start for a long while
  EXPECT_EQ(shown.starts, 1);
  EXPECT_EQ(hidden.starts + disabled.starts, 0);
  // Each way of going live on its own, after frames with nothing to start.
  for (Probe* p : {&disabled, &hidden}) {
    // The two switches are separate: one enables the component, the other activates its object.
    // Either one being off holds back the start.
    if (p == &disabled) p->SetEnabled(true);
    else p->entity().SetActive(true);
    Trace().clear();
    t.Frames(1);
    EXPECT_EQ(p->starts, 1) << p->label;
    EXPECT_EQ(p->updates, 1) << p->label;
    const auto& trace = Trace();
    // Compares positions in the trace. If OnStart were missing, its search would return end and
    // the comparison would fail.
    EXPECT_LT(std::find(trace.begin(), trace.end(), p->label + ".OnStart"),
              std::find(trace.begin(), trace.end(), p->label + ".OnFrame"));
    // Quiet frames before the next script goes live, so that it too starts after a spell with
    // nothing to start.
    t.Frames(5);
  }
  EXPECT_EQ(hidden.starts + disabled.starts, 2) << "once each";
}

TEST_F(FrameTest, PhysicsStepsFollowScaledTime) {
  Probe& p = Make("a");
  t.Frames(60);  // one second: fifty steps of 0.02 s
  EXPECT_EQ(p.fixed, 50);
  t.world.time.timeScale = 0;
  t.Frames(60);
  EXPECT_EQ(p.fixed, 50) << "no physics steps at time scale 0";
  EXPECT_EQ(p.updates, 120) << "frame hooks go on at time scale 0";
  t.world.time.timeScale = 2;
  t.Frames(30);
  // 30 frames are half a second of real time; at scale 2 that is one scaled second, so 50 steps
  // are added to the earlier 50.
  EXPECT_EQ(p.fixed, 100);
}

TEST_F(FrameTest, DelayedCallsAndTimedWaitsStandStillAtTimeScaleZeroWhileFramePollingGoesOn) {
  Probe& p = Make("a");
  t.Frames(1);
  int polled = 0, timed = 0;
  bool gate = false;
  p.CallLater("Delayed", 0.5f);
  // The lambda captures nothing and takes its state as parameters. The lambda object is gone after
  // this statement, so captures would dangle when the routine resumes, while parameters live in
  // the coroutine's own frame.
  p.StartRoutine([](int& timedOut) -> Routine {
    co_await Seconds(0.5);
    ++timedOut;
  }(timed));
  p.StartRoutine([](int& count, bool& g) -> Routine {
    while (!g) {
      ++count;
      co_await NextFrame();
    }
  }(polled, gate));
  t.world.time.timeScale = 0;
  // 120 frames are two real seconds, well past the 0.5 s of both waits, so any use of unscaled
  // time would show here.
  t.Frames(120);
  EXPECT_EQ(p.delayed, 0);
  EXPECT_EQ(timed, 0);
  EXPECT_GE(polled, 120) << "frame-polling routines go on at time scale 0";
  t.world.time.timeScale = 1;
  // 0.45 s is just short of the 0.5 s due time; the next step brings the total to 0.55 s and
  // releases both.
  t.Step(0.45);
  EXPECT_EQ(p.delayed, 0);
  EXPECT_EQ(timed, 0);
  t.Step(0.1);
  EXPECT_EQ(p.delayed, 1);
  EXPECT_EQ(timed, 1);
  gate = true;
}

TEST_F(FrameTest, AHiddenObjectGetsNoHooksAndItsRoutinesEndButItsDelayedCallsRun) {
  Probe& p = Make("a");
  t.Frames(1);
  int ticks = 0;
  p.StartRoutine([](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  }(ticks));
  p.CallLater("Delayed", 0.1f);
  t.Frames(2);
  int ticksBefore = ticks, updatesBefore = p.updates;
  p.entity().SetActive(false);
  // Longer than the 0.1 s delay, so the delayed call comes due while its object is hidden.
  t.Step(0.2);
  EXPECT_EQ(p.updates, updatesBefore);
  EXPECT_EQ(ticks, ticksBefore);
  EXPECT_EQ(t.world.RoutineCount(), 0u) << "the routine ended with its object hidden";
  EXPECT_EQ(p.delayed, 1) << "a delayed call still runs after its object was hidden";
  // Shown again, the old routine does not come back.
  p.entity().SetActive(true);
  t.Frames(3);
  EXPECT_EQ(ticks, ticksBefore);
}

TEST_F(FrameTest, HidingAParentHidesTheSubtree) {
  Probe& parent = Make("parent");
  Entity& child = t.Create("child", &parent.entity());
  auto& c = child.AddComponent<Probe>();
  c.label = "child";
  t.Frames(1);
  parent.entity().SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // ActiveSelf is the child's own switch and is not changed by hiding the parent;
  // ActiveInHierarchy also takes the parents into account.
  EXPECT_TRUE(child.ActiveSelf());
  // No frame has run since the parent was hidden, so OnDisable reaches the children during
  // SetActive itself.
  EXPECT_EQ(c.disables, 1);
  int before = c.updates;
  t.Frames(2);
  EXPECT_EQ(c.updates, before);
}

TEST_F(FrameTest, ADestroyedObjectReadsAsNullAndItsDelayedCallsAreDropped) {
  Probe& a = Make("a");
  Probe& b = Make("b");
  t.Frames(1);
  a.other = b.entity().Self();
  Ref<Probe> bRef = RefTo(&b);
  b.CallLater("Delayed", 0.1f);
  t.world.Destroy(b.entity());
  EXPECT_FALSE(a.other) << "reads as null from the moment it is destroyed";
  EXPECT_FALSE(bRef);
  t.Step(0.5);
  EXPECT_EQ(t.world.Find("b"), nullptr);
  // The call on b would have been due after 0.1 s; it is removed from the pending list instead of
  // being run on a dead object.
  EXPECT_TRUE(t.world.PendingCalls().empty());
  // Using the empty reference is logged with the script named; the game goes on.
  a.CallLater("UseOther", 0);
  t.Frames(2);
  EXPECT_TRUE(t.Logged("null reference in Probe.UseOther on 'a'"));
  EXPECT_GT(a.updates, 5);
}

TEST_F(FrameTest, OrderWithinOneFrame) {
  Probe& p = Make("a");
  // The first frame leaves 1/60 s, about 0.0167 s, towards the next physics step. The second
  // brings it to about 0.0333 s, enough for exactly one step of 0.02 s.
  t.Frames(1);
  // A delay of zero still waits for the delayed-call phase of the next frame, after OnFrame, and
  // does not run on the spot.
  p.CallLater("Delayed", 0);
  p.StartRoutine([](Probe& self) -> Routine {
    co_await NextFrame();
    self.Note("routine frame");
    co_await EndOfFrame();
    self.Note("routine end of frame");
  }(p));
  Trace().clear();
  t.Frames(1);  // the second 1/60 s frame holds the first 0.02 s physics step
  std::vector<std::string> want = {"a.OnPhysicsStep", "a.OnFrame",     "a.Delayed", "a.routine frame",
                                   "a.OnAfterFrame",  "a.routine end of frame"};
  EXPECT_EQ(want, Trace());
}

TEST_F(FrameTest, UnknownDelayedCallIsReportedAtTheCall) {
  Probe& p = Make("a");
  t.Frames(1);
  p.CallLater("NoSuchMethod", 1);
  // The log is checked before another frame runs, so the mistake is reported by CallLater and not
  // a second later when the call would be due.
  EXPECT_TRUE(t.Logged("CallLater: Probe has no method 'NoSuchMethod'"));
}

TEST_F(FrameTest, DelayedCallsByMemberRunTheRegisteredMethodWhenDue) {
  Probe& p = Make("a");
  t.Frames(1);
  p.CallLater(&Probe::Delayed, 0.5f);
  ASSERT_EQ(t.world.PendingCalls().size(), 1u);
  EXPECT_EQ(t.world.PendingCalls()[0].method->name, "Delayed") << "the member finds its registered row";
  t.Step(0.4);
  EXPECT_EQ(p.delayed, 0);
  t.Step(0.2);
  EXPECT_EQ(p.delayed, 1);
  // A member without a row cannot be shown or inspected as a pending call:
  // it is refused at the call, like an unknown name.
  p.CallLater(&Probe::Unlisted, 0);
  t.Frames(2);
  EXPECT_TRUE(t.world.PendingCalls().empty());
  EXPECT_TRUE(t.Logged("CallLater: Probe has no registered method without arguments for that member (on 'a')"));
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "a.Unlisted"), 0);
}

TEST_F(FrameTest, ARoutineThatThrowsIsLoggedAndEnds) {
  Probe& p = Make("a");
  t.Frames(1);
  p.StartRoutine([](Probe& self) -> Routine {
    co_await NextFrame();
    (void)self.other->Name();  // never wired
  }(p));
  t.Frames(3);
  EXPECT_TRUE(t.Logged("null reference in Probe.routine on 'a'"));
  // The exception ends just this routine: it is removed from the world and not resumed in later
  // frames.
  EXPECT_EQ(t.world.RoutineCount(), 0u);
}

}  // namespace
