/*
 * Runs a repeating check that lines an agent's height up with the ground under it. OnEnable starts
 * UpdateOffset, which finds the agent and draws the interval, then waits, calls Correct and starts
 * itself again as a new routine. The agent, the interval and the last applied offset are fields,
 * so they carry over from one routine to the next.
 */
#include "enemies/base_offset_handler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"

namespace game {

namespace {

constexpr float kIgnoredDifference = 0.075f;
constexpr float kSmallestChange = 0.015f;
constexpr float kOffsetLimit = 0.99f;
constexpr float kRayRise = 1;
constexpr float kRayLength = 5;
constexpr int kAgentLooks = 4;  // looks for a missing agent before giving up

platform::LayerMask GroundMask() {
  platform::LayerMask m;
  // A negative index is skipped because it cannot be used as a shift; index 3 would set bit value
  // 8.
  for (const char* name : {"Default", "NavIgnored"})
    if (int layer = platform::LayerIndex(name); layer >= 0) m.value |= 1u << layer;
  return m;
}

}  // namespace

void BaseOffsetHandler::OnEnable() { StartRoutine(UpdateOffset()); }

platform::Routine BaseOffsetHandler::UpdateOffset() {
  if (!agent) {
    agent = GetComponent<platform::NavAgent>();
    if (!agent) {
      // The counter is 0, 1 and 2 on the first three failed looks, and each schedules another. On
      // the fourth it is 3, which exceeds 4 - 2.
      if (iterationCounter > kAgentLooks - 2) {  // the fourth look found nothing either
        world().Destroy(*this);
        ++iterationCounter;
        co_return;
      }
      // Counted before the next look starts (a routine runs to its first
      // wait at once), so that look already sees this one counted.
      ++iterationCounter;
      co_await platform::Seconds(1);
      StartRoutine(UpdateOffset());
      co_return;
    }
    switch (frequncy) {
      case Frequency::High: _wait = random().Range(0.5f, 0.75f); break;
      case Frequency::Normal: _wait = random().Range(1.f, 1.3f); break;
      case Frequency::Low: _wait = random().Range(2.f, 3.f); break;
      default: break;  // any other value keeps the interval
    }
    originalOffset = agent->baseOffset;
  }
  co_await platform::Seconds(_wait);
  // The agent may have gone or been disabled during the wait. The round is then skipped but the
  // routine still restarts, so checks resume once the agent is enabled.
  if (agent && agent->Enabled()) Correct();
  StartRoutine(UpdateOffset());
}

void BaseOffsetHandler::Correct() {
  const platform::vec3 at = agent->NextPosition();
  const platform::RaycastHit hit = GetHit(at + platform::vec3(0, kRayRise, 0), platform::vec3(0, -1, 0), kRayLength, GroundMask());
  if (!hit.collider) return;
  const float d = at.y - hit.point.y;
  if (std::fabs(d) <= kIgnoredDifference) return;
  // With a stored offset of 0, an agent at height 2.0 over floor at 1.8 gives d = 0.2 and an
  // offset of -0.2. A floor 3 units down would give -3, held to -0.99.
  const float offset = std::clamp(originalOffset - d, -kOffsetLimit, kOffsetLimit);
  if (std::fabs(offset - agent->baseOffset) > kSmallestChange) {
    agent->baseOffset = offset;
    originalOffset = offset;
  }
}

platform::RaycastHit BaseOffsetHandler::GetHit(platform::vec3 from, platform::vec3 direction, float maxDist,
                                              platform::LayerMask layerMask) {
  platform::RaycastHit hit;
  // A miss resets the whole hit, so Correct can rely on the empty collider to tell that no ground
  // was found.
  if (!world().physics().Raycast(from, direction, hit, maxDist, layerMask, false)) hit = {};
  return hit;
}

void BaseOffsetHandler::Describe(platform::TypeBuilder<BaseOffsetHandler>& t) {
  t.Doc("Shifts the navigation agent's base offset so its object stands on the floor a ray finds.");
  t.Field("agent", &BaseOffsetHandler::agent, "Set by code: the agent on this object.").State();
  t.Field("frequncy", &BaseOffsetHandler::frequncy, "How often to check: 0 High (0.5-0.75 s), 1 Normal (1-1.3 s), 2 Low (2-3 s).");
  t.Field("_wait", &BaseOffsetHandler::_wait, "Set by code: seconds between checks, drawn once.").State();
  t.Field("originalOffset", &BaseOffsetHandler::originalOffset, "Set by code: the base offset applied last.").State();
  t.Field("iterationCounter", &BaseOffsetHandler::iterationCounter, "Set by code: looks for a missing agent so far.").State();
}

}  // namespace game
