// Trigger overlaps: enter / stay / exit per step, exits on leaving, disabling
// and removal, which bodies count, and the order events come in.
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace platform::physics::test {
namespace {

// Tests here place bodies, run one step, then read scene.TriggerEvents(), which holds the events
// of the latest step only; a test that needs the pairs must read them before stepping again.
class TriggerTest : public PhysicsTest {
 protected:
  // The volume is static, BoxDesc's default motion. The payload comes back in each event of this
  // trigger, which lets a test tell it from the other body's payload.
  BodyId AddTrigger(glm::vec3 centre, glm::vec3 halfExtents, std::uint64_t payload = 0) {
    BodyDesc desc = BoxDesc(centre, halfExtents);
    desc.isTrigger = true;
    desc.payload = payload;
    return scene.AddBody(desc);
  }
  // Sets the pose with no rotation (glm's quat takes w first). The change shows up in the events
  // only after the next step.
  void Place(BodyId id, glm::vec3 position) { scene.SetPose(id, position, glm::quat(1, 0, 0, 0)); }

  // The events of one step, as phases (the pairs are checked separately).
  std::vector<OverlapPhase> StepPhases() {
    scene.Step(kStep);
    std::vector<OverlapPhase> phases;
    for (const OverlapEvent& e : scene.TriggerEvents()) phases.push_back(e.phase);
    return phases;
  }
};

using Phases = std::vector<OverlapPhase>;
constexpr OverlapPhase kEnter = OverlapPhase::Enter;
constexpr OverlapPhase kStay = OverlapPhase::Stay;
constexpr OverlapPhase kExit = OverlapPhase::Exit;

TEST_F(TriggerTest, BodyPassingThroughEntersStaysAndExits) {
  const BodyId trigger = AddTrigger({0, 0, 0}, glm::vec3(1), 7);
  BodyDesc mover = BoxDesc({-3, 0, 0}, glm::vec3(0.25f), Motion::Kinematic);
  mover.payload = 8;
  const BodyId box = scene.AddBody(mover);

  EXPECT_EQ(StepPhases(), Phases{});
  // The box now spans x -1.25 to -0.75, across the trigger's face at x = -1, so partial overlap is
  // enough to enter.
  Place(box, {-1, 0, 0});
  EXPECT_EQ(StepPhases(), Phases{kEnter});
  const OverlapEvent enter = scene.TriggerEvents().front();
  EXPECT_EQ(enter, (OverlapEvent{kEnter, trigger, box, 7, 8}));
  Place(box, {0, 0, 0});
  EXPECT_EQ(StepPhases(), Phases{kStay});
  // Nothing moved since the last step, yet a lasting overlap still reports Stay on every step.
  EXPECT_EQ(StepPhases(), Phases{kStay});
  Place(box, {3, 0, 0});
  EXPECT_EQ(StepPhases(), Phases{kExit});
  EXPECT_EQ(StepPhases(), Phases{});
}

TEST_F(TriggerTest, LeavingAlongTheContactNormalExitsAtOnce) {
  // Cached contact points would keep this pair alive for an extra step.
  AddTrigger({0, 0, 0}, glm::vec3(1));
  // The box's underside is at 1.2 - 0.25 = 0.95, so it starts 5 cm deep in the trigger's top face
  // at y = 1.
  const BodyId box = AddBox({0, 1.2f, 0}, glm::vec3(0.25f), Motion::Kinematic);
  EXPECT_EQ(StepPhases(), Phases{kEnter});
  Place(box, {0, 1.26f, 0});  // 1 cm clear of the top face
  EXPECT_EQ(StepPhases(), Phases{kExit});
}

TEST_F(TriggerTest, DisablingOrRemovingEndsOverlapsWithExit) {
  const BodyId trigger = AddTrigger({0, 0, 0}, glm::vec3(2));
  const BodyId a = AddBox({-1, 0, 0}, glm::vec3(0.25f), Motion::Kinematic);
  const BodyId b = AddBox({1, 0, 0}, glm::vec3(0.25f), Motion::Kinematic);
  EXPECT_EQ(StepPhases(), (Phases{kEnter, kEnter}));

  scene.SetEnabled(a, false);
  // The order is by body, not by phase: a was made before b, so its Exit comes ahead of b's Stay.
  EXPECT_EQ(StepPhases(), (Phases{kExit, kStay}));
  EXPECT_EQ(scene.TriggerEvents()[0].other, a);

  scene.RemoveBody(b);
  EXPECT_EQ(StepPhases(), Phases{kExit});
  // The Exit still carries the id of a body that has already been removed.
  EXPECT_EQ(scene.TriggerEvents()[0].other, b);

  scene.SetEnabled(a, true);
  // The box never moved, but disabling ended its overlap, so it enters afresh rather than staying.
  EXPECT_EQ(StepPhases(), Phases{kEnter});

  scene.SetEnabled(trigger, false);
  EXPECT_EQ(StepPhases(), Phases{kExit});
  scene.SetEnabled(trigger, true);
  EXPECT_EQ(StepPhases(), Phases{kEnter});
  scene.RemoveBody(trigger);
  EXPECT_EQ(StepPhases(), Phases{kExit});
}

TEST_F(TriggerTest, AnyBodyCountsAndTriggerPairsComeOnce) {
  const BodyId trigger = AddTrigger({0, 0, 0}, glm::vec3(2));
  // Spans x 0.5 to 2.5 and z -1 to 1, so it reaches into both triggers. All three are static, and
  // such pairs count too.
  const BodyId wall = AddBox({1.5f, 0, 0}, glm::vec3(1));
  const BodyId crate = AddBox({-1, 0, 0}, glm::vec3(0.25f), Motion::Dynamic);
  const CharacterId player = AddCharacter({0, 0, 1});
  const BodyId second = AddTrigger({0, 0, -1.5f}, glm::vec3(1));
  scene.SetGravity({0, 0, 0});  // keep the crate where it is

  scene.Step(kStep);
  const std::vector<OverlapEvent> events = scene.TriggerEvents();
  std::vector<std::pair<BodyId, BodyId>> pairs;
  for (const OverlapEvent& e : events) pairs.emplace_back(e.trigger, e.other);
  // The two triggers overlap each other but give one event, listed under the one made first; there
  // is no {second, trigger}.
  const std::vector<std::pair<BodyId, BodyId>> expected = {
      {trigger, wall}, {trigger, crate}, {trigger, scene.CharacterBody(player)}, {trigger, second}, {second, wall}};
  EXPECT_EQ(pairs, expected);
  // Entry 2 is the player's capsule, and 99 is the payload AddCharacter gives it.
  EXPECT_EQ(events[2].otherPayload, 99u);
}

TEST_F(TriggerTest, TouchingIsNotOverlapping) {
  const BodyId volume = AddTrigger({0, 1, 0}, glm::vec3(1));
  AddBox({0, 2.5f, 0}, glm::vec3(0.5f));   // resting on its top face
  AddBox({-1.5f, 1, 0}, glm::vec3(0.5f));  // flush against a side
  TriangleMesh quad;                       // a mesh floor under it, and one through it
  quad.vertices = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
  quad.indices = {0, 2, 1, 0, 3, 2};
  BodyDesc floor;
  floor.shape = quad;
  scene.AddBody(floor);
  BodyDesc shelf = floor;
  // The volume spans y 0 to 2, so this copy at 1.2 cuts through it while the first mesh only lies
  // along its bottom face.
  shelf.pose.position = {0, 1.2f, 0};
  const BodyId crossing = scene.AddBody(shelf);
  scene.Step(kStep);
  ASSERT_EQ(scene.TriggerEvents().size(), 1u);
  EXPECT_EQ(scene.TriggerEvents()[0], (OverlapEvent{kEnter, volume, crossing, 0, 0}));
}

TEST_F(TriggerTest, EventsAreSortedByTriggerThenOther) {
  // Created in a shuffled order; events must not depend on it.
  const BodyId far = AddBox({10, 0, 0}, glm::vec3(0.5f), Motion::Kinematic);
  const BodyId t2 = AddTrigger({10, 0, 0}, glm::vec3(1));
  const BodyId near = AddBox({0, 0, 0}, glm::vec3(0.5f), Motion::Kinematic);
  const BodyId t1 = AddTrigger({0, 0, 0}, glm::vec3(1));
  // Spans x -1 to 11, so it reaches both triggers and must appear once under each.
  const BodyId shared = AddBox({5, 0, 0}, {6, 0.5f, 0.5f}, Motion::Kinematic);
  scene.Step(kStep);
  std::vector<std::pair<BodyId, BodyId>> pairs;
  for (const OverlapEvent& e : scene.TriggerEvents()) pairs.emplace_back(e.trigger, e.other);
  // Both levels follow the order of making: t2 came before t1, and shared came last, so it closes
  // each trigger's group.
  const std::vector<std::pair<BodyId, BodyId>> expected = {{t2, far}, {t2, shared}, {t1, near}, {t1, shared}};
  EXPECT_EQ(pairs, expected);
}

TEST_F(TriggerTest, WalkingCharacterTriggersLikeAnyBody) {
  AddFloor();
  const BodyId trigger = AddTrigger({0, 1, 3}, {1, 1, 0.5f});
  const CharacterId player = AddCharacter({0, 1.1f, 0});
  std::vector<OverlapPhase> seenPhases;
  // 150 steps of 0.02 s at 2 m/s cover about 6 m. The capsule, 0.5 m in radius, meets the volume
  // near z = 2 and leaves it near z = 4.
  for (int i = 0; i < 150; ++i) {
    // One step per call, because each step replaces the events and a longer walk would hide those
    // in between.
    Walk(player, {0, 0, 2}, 1);
    for (const OverlapEvent& e : scene.TriggerEvents()) {
      EXPECT_EQ(e.trigger, trigger);
      EXPECT_EQ(e.other, scene.CharacterBody(player));  // the volume only rests on the floor
      // Repeated phases fold into one entry, so many Stays count once, while a flicker out and
      // back in would add entries and fail the test.
      if (seenPhases.empty() || seenPhases.back() != e.phase) seenPhases.push_back(e.phase);
    }
  }
  EXPECT_EQ(seenPhases, (Phases{kEnter, kStay, kExit}));
}

TEST_F(TriggerTest, SceneryVolumesCostNothingAmongWallsButSeeWhatMoves) {
  // A volume the game keeps static, standing in walls and a floor that are
  // scenery too: no exact test at all, step after step.
  BodyDesc volumeDesc = BoxDesc({0, 1, 0}, glm::vec3(1));
  volumeDesc.isTrigger = true;
  volumeDesc.scenery = true;
  const BodyId volume = scene.AddBody(volumeDesc);
  const std::pair<glm::vec3, glm::vec3> walls[] = {
      {{0, -0.4f, 0}, {20, 0.5f, 20}},  // the floor, 10 cm into the volume
      {{0.9f, 1, 0}, {0.3f, 1, 1}},     // two walls standing in it
      {{-0.9f, 1, 0}, {0.3f, 1, 1}}};
  for (const auto& [centre, halfExtents] : walls) {
    BodyDesc wall = BoxDesc(centre, halfExtents);
    wall.scenery = true;
    scene.AddBody(wall);
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(StepPhases(), Phases{});
  EXPECT_EQ(scene.OverlapTests(), 0u);

  // Whatever moves into it is reported as before: a character, a body the
  // simulation drops in, a kinematic body that code moves there.
  const CharacterId player = AddCharacter({0, 1.3f, 6});
  const BodyId crate = AddBox({0, 6, 0}, glm::vec3(0.2f), Motion::Dynamic);
  const BodyId lift = AddBox({6, 1, 0}, glm::vec3(0.2f), Motion::Kinematic);
  std::set<BodyId> entered;
  for (int i = 0; i < 120; ++i) {
    Walk(player, {0, 0, -3}, 1);
    if (i == 60) Place(lift, {0, 1.5f, -0.7f});
    for (const OverlapEvent& e : scene.TriggerEvents()) {
      EXPECT_EQ(e.trigger, volume);
      if (e.phase == kEnter) entered.insert(e.other);
    }
  }
  EXPECT_EQ(entered, (std::set<BodyId>{scene.CharacterBody(player), crate, lift}));
  EXPECT_GT(scene.OverlapTests(), 0u);
}

}  // namespace
}  // namespace platform::physics::test
