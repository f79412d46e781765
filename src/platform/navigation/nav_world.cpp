#include "platform/navigation/nav_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "platform/navigation/nav_mesh_bake.h"

namespace platform::nav {
namespace {

struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Search nodes for our own path plans: enough for a house-sized mesh.
constexpr int kQueryNodes = 2048;
// The crowd's corridor holds at most this many polygons.
constexpr int kMaxPath = 256;
constexpr int kMaxStraightPath = 256;

// An agent whose path left is within stoppingDistance + this has arrived.
// Also covers the last centimetre the crowd drops from its corner list.
constexpr float kArrivalTolerance = 0.02f;
// An agent with a target that stays within this distance of one spot for
// kBlockedSeconds plans its path again (once per stall).
constexpr float kBlockedDistance = 0.1f;
constexpr float kBlockedSeconds = 2.0f;

constexpr unsigned char kFollowFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
// An agent without a path only stands; collisions still push it aside.
constexpr unsigned char kIdleFlags = 0;

constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};

glm::vec3 ToGlm(const float* p) { return {p[0], p[1], p[2]}; }

dtCrowdAgentParams ToCrowd(const AgentParams& p) {
  dtCrowdAgentParams c{};
  c.radius = std::max(p.radius, 0.01f);
  c.height = std::max(p.height, 0.01f);
  c.maxAcceleration = std::max(p.acceleration, 0.0f);
  c.maxSpeed = std::max(p.speed, 0.0f);
  // Walls and agents within a few body widths steer the agent; farther ones
  // only cost time.
  c.collisionQueryRange = c.radius * 8.0f;
  c.pathOptimizationRange = c.radius * 30.0f;
  c.separationWeight = 0.0f;
  c.updateFlags = kIdleFlags;
  c.obstacleAvoidanceType = 0;
  c.queryFilterType = 0;
  return c;
}

bool EndInSight(const dtCrowdAgent& ag) {
  return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

// Length of the path from the agent through its corner list.
float CornerPathLength(const dtCrowdAgent& ag) {
  float length = 0.0f;
  const float* from = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    const float* to = &ag.cornerVerts[i * 3];
    length += dtVdist(from, to);
    from = to;
  }
  return length;
}

}  // namespace

struct NavWorld::Impl {
  struct Agent {
    bool active = false;
    std::uint16_t generation = 0;
    AgentParams params;
    bool following = false;  // has a path it walks along
    bool stopped = false;    // holds still on its path by request
    bool arrived = false;
    glm::vec3 requested{0.0f};    // the raw target, for a replan
    glm::vec3 destination{0.0f};  // the end of the planned path
    glm::vec3 stillAnchor{0.0f};
    float stillSeconds = 0.0f;
    bool replannedThisStall = false;
    int blockedReplans = 0;
  };

  // A slot's state from scratch; the generation outlives the agent so that
  // old handles to the slot stay invalid.
  static Agent Fresh(bool active, std::uint16_t generation) {
    Agent a;
    a.active = active;
    a.generation = generation == 0 ? std::uint16_t{1} : generation;
    return a;
  }

  // Slots are numbered in 16 bits of the handle.
  explicit Impl(int maxAgents)
      : agents(static_cast<std::size_t>(std::clamp(maxAgents, 1, 0xFFFE))) {}

  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  std::vector<Agent> agents;  // indexed like the crowd's slots

  const dtQueryFilter* Filter() const { return crowd->getFilter(0); }

  static AgentId MakeId(int slot, std::uint16_t generation) {
    return AgentId{(static_cast<std::uint32_t>(generation) << 16) |
                   static_cast<std::uint32_t>(slot + 1)};
  }

  int SlotOf(AgentId id) const {
    if (!id.Valid() || !crowd) return -1;
    const int slot = static_cast<int>(id.value & 0xFFFFu) - 1;
    if (slot < 0 || slot >= static_cast<int>(agents.size())) return -1;
    const Agent& a = agents[static_cast<std::size_t>(slot)];
    if (!a.active || a.generation != (id.value >> 16)) return -1;
    return slot;
  }

  dtPolyRef Nearest(glm::vec3 point, glm::vec3 halfExtents, float* out) const {
    if (!crowd) return 0;
    dtPolyRef ref = 0;
    query->findNearestPoly(&point.x, &halfExtents.x, Filter(), &ref, out);
    return ref;  // 0 when nothing is near, although the status says success
  }

  void RetireAll() {
    for (Agent& a : agents) {
      if (a.active) a = Fresh(false, static_cast<std::uint16_t>(a.generation + 1));
    }
  }

  // Stand still: the crowd's own "no target" state keeps the last desired
  // velocity, so an explicit zero velocity is what makes the agent brake.
  void StandStill(int slot) {
    Agent& a = agents[static_cast<std::size_t>(slot)];
    crowd->resetMoveTarget(slot);
    crowd->requestMoveVelocity(slot, kZero);
    dtCrowdAgent* ag = crowd->getEditableAgent(slot);
    ag->ncorners = 0;
    ag->params.updateFlags = kIdleFlags;
    ag->params.maxSpeed = std::max(a.params.speed, 0.0f);
    a.following = false;
  }

  // Plans from where the agent stands to `target` and hands the path to the
  // crowd. Done here, not by the crowd's queued planner, so that the path,
  // its end and the remaining distance are known the moment a destination is
  // set, and a destination set every frame cannot starve the queue.
  bool Plan(int slot, glm::vec3 target) {
    dtCrowdAgent* ag = crowd->getEditableAgent(slot);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    float end[3];
    const dtPolyRef targetRef = Nearest(target, kSearchExtents, end);
    if (!targetRef) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status = query->findPath(ag->corridor.getFirstPoly(), targetRef, ag->npos, end,
                                            Filter(), path, &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return false;
    if (path[count - 1] != targetRef) {
      // Unreachable (or past what a corridor holds): end at the nearest
      // point of the part that can be reached.
      float nearest[3];
      if (dtStatusSucceed(query->closestPointOnPoly(path[count - 1], end, nearest, nullptr))) {
        dtVcopy(end, nearest);
      }
    }
    ag->corridor.setCorridor(end, path, count);
    ag->targetRef = path[count - 1];
    dtVcopy(ag->targetPos, end);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->partial = false;
    ag->topologyOptTime = 0.0f;
    // The speed shaping in Update reads the corners before the crowd
    // recomputes them, so they must describe the new path already.
    ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                            DT_CROWDAGENT_MAX_CORNERS, query.get(), Filter());
    Agent& a = agents[static_cast<std::size_t>(slot)];
    if (!a.following) {
      // A stall is about standing still, so a new target while following
      // (a chase sets one every frame) does not end one.
      a.stillAnchor = ToGlm(ag->npos);
      a.stillSeconds = 0.0f;
      a.replannedThisStall = false;
    }
    a.following = true;
    a.arrived = false;
    a.requested = target;
    a.destination = ToGlm(end);
    return true;
  }

  // Detour slows an agent down over the last two radii of its path and never
  // reports arrival. Our agents keep their speed until they must brake to
  // stop at the stopping distance, so the crowd's top speed is set each
  // frame to cancel its own slow-down.
  void ShapeSpeed(const Agent& a, dtCrowdAgent& ag) const {
    const float speed = a.stopped ? 0.0f : std::max(a.params.speed, 0.0f);
    ag.params.updateFlags = kFollowFlags;
    ag.params.maxSpeed = speed;
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || !EndInSight(ag)) return;
    const float toStop = CornerPathLength(ag) - a.params.stoppingDistance;
    float desired =
        std::min(speed, std::sqrt(2.0f * ag.params.maxAcceleration * std::max(toStop, 0.0f)));
    const float slowRadius = ag.params.radius * 2.0f;
    const float toEnd = dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]);
    if (toEnd < slowRadius) {
      desired *= slowRadius / std::max(toEnd, 1e-3f);
      // Avoidance samples velocities up to the top speed; with the inflated
      // value its samples would be too coarse, so the last stretch is walked
      // without it (collisions with other agents still apply).
      ag.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    ag.params.maxSpeed = desired;
  }

  void AfterStep(int slot, float dt) {
    Agent& a = agents[static_cast<std::size_t>(slot)];
    dtCrowdAgent* ag = crowd->getEditableAgent(slot);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      StandStill(slot);  // the crowd lost the agent or gave its target up
      return;
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      // No corners left on a valid path: the agent stands on its end.
      const bool atEnd = ag->ncorners == 0 ||
                         (EndInSight(*ag) && CornerPathLength(*ag) <=
                                                 a.params.stoppingDistance + kArrivalTolerance);
      if (atEnd) {
        StandStill(slot);
        a.arrived = true;
        return;
      }
    }
    const glm::vec3 pos = ToGlm(ag->npos);
    if (a.stopped || glm::distance(pos, a.stillAnchor) > kBlockedDistance) {
      a.stillAnchor = pos;
      a.stillSeconds = 0.0f;
      a.replannedThisStall = false;
    } else {
      a.stillSeconds += dt;
      if (a.stillSeconds > kBlockedSeconds && !a.replannedThisStall) {
        a.replannedThisStall = true;
        ++a.blockedReplans;
        if (!Plan(slot, a.requested)) StandStill(slot);
      }
    }
  }
};

NavWorld::NavWorld(int maxAgents) : impl_(std::make_unique<Impl>(maxAgents)) {}
NavWorld::~NavWorld() = default;
NavWorld::NavWorld(NavWorld&&) noexcept = default;
NavWorld& NavWorld::operator=(NavWorld&&) noexcept = default;

bool NavWorld::Bake(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                    const BakeSettings& settings, std::string* error) {
  Impl& m = *impl_;
  m.RetireAll();
  m.crowd.reset();
  m.query.reset();
  m.mesh = BakeNavMesh(vertices, indices, settings, error);
  if (!m.mesh) return false;
  m.query.reset(dtAllocNavMeshQuery());
  m.crowd.reset(dtAllocCrowd());
  if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), kQueryNodes)) || !m.crowd ||
      !m.crowd->init(static_cast<int>(m.agents.size()), std::max(settings.agentRadius, 0.1f),
                     m.mesh.get())) {
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    if (error) *error = "out of memory for the navigation queries";
    return false;
  }
  return true;
}

bool NavWorld::HasMesh() const { return impl_->crowd != nullptr; }

int NavWorld::PolygonCount() const {
  if (!HasMesh()) return 0;
  const dtNavMesh& mesh = *impl_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

bool NavWorld::FindNearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3* out) const {
  float nearest[3];
  if (!impl_->Nearest(point, halfExtents, nearest)) return false;
  if (out) *out = ToGlm(nearest);
  return true;
}

bool NavWorld::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>* corners, bool* reached) const {
  const Impl& m = *impl_;
  corners->clear();
  *reached = false;
  float start[3], end[3];
  const dtPolyRef startRef = m.Nearest(from, kSearchExtents, start);
  const dtPolyRef endRef = startRef ? m.Nearest(to, kSearchExtents, end) : 0;
  if (!endRef) return false;
  dtPolyRef path[kMaxPath];
  int count = 0;
  const dtStatus status = m.query->findPath(startRef, endRef, start, end, m.Filter(), path, &count, kMaxPath);
  if (dtStatusFailed(status) || count == 0) return false;
  *reached = path[count - 1] == endRef;
  if (!*reached) {
    float nearest[3];
    if (dtStatusSucceed(m.query->closestPointOnPoly(path[count - 1], end, nearest, nullptr))) dtVcopy(end, nearest);
  }
  float points[kMaxStraightPath * 3];
  int n = 0;
  m.query->findStraightPath(start, end, path, count, points, nullptr, nullptr, &n, kMaxStraightPath);
  for (int i = 0; i < n; ++i) corners->push_back(ToGlm(&points[i * 3]));
  return !corners->empty();
}

bool NavWorld::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3* out) const {
  glm::vec3 nearest;
  if (!(maxDistance >= 0.0f) || !FindNearest(point, glm::vec3(maxDistance), &nearest) ||
      glm::distance(point, nearest) > maxDistance) {
    return false;
  }
  if (out) *out = nearest;
  return true;
}

std::vector<std::uint64_t> NavWorld::ConnectedPolygons(glm::vec3 from) const {
  std::vector<std::uint64_t> reached;
  const Impl& m = *impl_;
  float snapped[3];
  const dtPolyRef start = m.Nearest(from, kSearchExtents, snapped);
  if (!start) return reached;
  // A flood over the polygons' links: every neighbour a walker can step to,
  // whatever the path costs.
  std::unordered_set<dtPolyRef> seen{start};
  std::vector<dtPolyRef> open{start};
  while (!open.empty()) {
    const dtPolyRef ref = open.back();
    open.pop_back();
    reached.push_back(ref);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m.mesh->getTileAndPolyByRef(ref, &tile, &poly))) continue;
    for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
      const dtPolyRef next = tile->links[i].ref;
      if (next && seen.insert(next).second) open.push_back(next);
    }
  }
  return reached;
}

bool NavWorld::NearestOn(const std::vector<std::uint64_t>& polygons, glm::vec3 point, glm::vec3* out) const {
  const Impl& m = *impl_;
  if (!m.query) return false;
  bool found = false;
  float best = 0;
  for (std::uint64_t ref : polygons) {
    float closest[3];
    if (dtStatusFailed(m.query->closestPointOnPoly(static_cast<dtPolyRef>(ref), &point.x, closest, nullptr))) continue;
    const float d = glm::distance(point, ToGlm(closest));
    if (!found || d < best) {
      best = d;
      found = true;
      if (out) *out = ToGlm(closest);
    }
  }
  return found;
}

bool NavWorld::Raycast(glm::vec3 from, glm::vec3 to, glm::vec3* hit) const {
  const Impl& m = *impl_;
  float start[3];
  const dtPolyRef startRef = m.Nearest(from, kSearchExtents, start);
  if (!startRef) return false;
  float t = 0.0f;
  float normal[3];
  dtPolyRef visited[kMaxPath];
  int visitedCount = 0;
  m.query->raycast(startRef, start, &to.x, m.Filter(), &t, normal, visited, &visitedCount,
                   kMaxPath);
  const bool blocked = t <= 1.0f;
  glm::vec3 end = blocked ? ToGlm(start) + (to - ToGlm(start)) * t : to;
  if (visitedCount > 0) {
    // The ray runs in the ground plane; put the end point back on the surface.
    float h = 0.0f;
    if (dtStatusSucceed(m.query->getPolyHeight(visited[visitedCount - 1], &end.x, &h))) {
      end.y = h;
    }
  }
  if (hit) *hit = end;
  return blocked;
}

AgentId NavWorld::AddAgent(glm::vec3 position, const AgentParams& params) {
  Impl& m = *impl_;
  if (!m.crowd) return {};
  float nearest[3];
  if (!m.Nearest(position, kSearchExtents, nearest)) return {};
  const dtCrowdAgentParams crowdParams = ToCrowd(params);
  const int slot = m.crowd->addAgent(nearest, &crowdParams);
  if (slot < 0) return {};
  // The crowd hands out a slot even when it found no polygon; such an agent
  // would never move.
  if (m.crowd->getAgent(slot)->state != DT_CROWDAGENT_STATE_WALKING) {
    m.crowd->removeAgent(slot);
    return {};
  }
  Impl::Agent& a = m.agents[static_cast<std::size_t>(slot)];
  a = Impl::Fresh(true, a.generation);
  a.params = params;
  a.destination = ToGlm(nearest);
  a.requested = a.destination;
  m.StandStill(slot);
  return Impl::MakeId(slot, a.generation);
}

void NavWorld::RemoveAgent(AgentId id) {
  Impl& m = *impl_;
  const int slot = m.SlotOf(id);
  if (slot < 0) return;
  m.crowd->removeAgent(slot);
  Impl::Agent& a = m.agents[static_cast<std::size_t>(slot)];
  a = Impl::Fresh(false, static_cast<std::uint16_t>(a.generation + 1));
}

bool NavWorld::IsValid(AgentId id) const { return impl_->SlotOf(id) >= 0; }

bool NavWorld::SetParams(AgentId id, const AgentParams& params) {
  Impl& m = *impl_;
  const int slot = m.SlotOf(id);
  if (slot < 0) return false;
  dtCrowdAgent* ag = m.crowd->getEditableAgent(slot);
  const unsigned char flags = ag->params.updateFlags;
  ag->params = ToCrowd(params);
  ag->params.updateFlags = flags;  // Update shapes flags and top speed of walking agents
  m.agents[static_cast<std::size_t>(slot)].params = params;
  return true;
}

AgentParams NavWorld::Params(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot < 0 ? AgentParams{} : impl_->agents[static_cast<std::size_t>(slot)].params;
}

bool NavWorld::SetDestination(AgentId id, glm::vec3 target) {
  Impl& m = *impl_;
  const int slot = m.SlotOf(id);
  if (slot < 0) return false;
  const Impl::Agent& a = m.agents[static_cast<std::size_t>(slot)];
  // The same target again (a script setting it every frame) keeps the path.
  if (a.following && a.requested == target) return true;
  return m.Plan(slot, target);
}

glm::vec3 NavWorld::Destination(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot < 0 ? glm::vec3(0.0f) : impl_->agents[static_cast<std::size_t>(slot)].destination;
}

bool NavWorld::Warp(AgentId id, glm::vec3 position) {
  Impl& m = *impl_;
  const int slot = m.SlotOf(id);
  if (slot < 0) return false;
  float nearest[3];
  const dtPolyRef ref = m.Nearest(position, kSearchExtents, nearest);
  if (!ref) return false;
  dtCrowdAgent* ag = m.crowd->getEditableAgent(slot);
  ag->corridor.reset(ref, nearest);
  ag->boundary.reset();
  dtVcopy(ag->npos, nearest);
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
  ag->desiredSpeed = 0.0f;
  ag->nneis = 0;
  ag->topologyOptTime = 0.0f;
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  m.StandStill(slot);
  Impl::Agent& a = m.agents[static_cast<std::size_t>(slot)];
  a.arrived = false;
  a.destination = ToGlm(nearest);
  a.requested = a.destination;
  return true;
}

void NavWorld::ResetPath(AgentId id) {
  Impl& m = *impl_;
  const int slot = m.SlotOf(id);
  if (slot < 0) return;
  m.StandStill(slot);
  m.agents[static_cast<std::size_t>(slot)].arrived = false;
}

void NavWorld::SetStopped(AgentId id, bool stopped) {
  const int slot = impl_->SlotOf(id);
  if (slot >= 0) impl_->agents[static_cast<std::size_t>(slot)].stopped = stopped;
}

bool NavWorld::IsStopped(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot >= 0 && impl_->agents[static_cast<std::size_t>(slot)].stopped;
}

glm::vec3 NavWorld::Position(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot < 0 ? glm::vec3(0.0f) : ToGlm(impl_->crowd->getAgent(slot)->npos);
}

glm::vec3 NavWorld::Velocity(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot < 0 ? glm::vec3(0.0f) : ToGlm(impl_->crowd->getAgent(slot)->vel);
}

glm::vec3 NavWorld::NextCorner(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  if (slot < 0) return glm::vec3(0.0f);
  const dtCrowdAgent* ag = impl_->crowd->getAgent(slot);
  if (!impl_->agents[static_cast<std::size_t>(slot)].following || ag->ncorners == 0) {
    return ToGlm(ag->npos);
  }
  return ToGlm(ag->cornerVerts);
}

float NavWorld::RemainingDistance(AgentId id) const {
  const Impl& m = *impl_;
  const int slot = m.SlotOf(id);
  if (slot < 0 || !m.agents[static_cast<std::size_t>(slot)].following) return 0.0f;
  const dtCrowdAgent* ag = m.crowd->getAgent(slot);
  const dtPathCorridor& corridor = ag->corridor;
  float points[kMaxStraightPath * 3];
  int count = 0;
  m.query->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                            corridor.getPathCount(), points, nullptr, nullptr, &count,
                            kMaxStraightPath);
  if (count == 0) return dtVdist(ag->npos, corridor.getTarget());
  float length = dtVdist(ag->npos, points);
  for (int i = 1; i < count; ++i) length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
  // A path with more corners than the buffer: the rest as the crow flies.
  return length + dtVdist(&points[(count - 1) * 3], corridor.getTarget());
}

bool NavWorld::HasPath(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot >= 0 && impl_->agents[static_cast<std::size_t>(slot)].following;
}

bool NavWorld::HasArrived(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot >= 0 && impl_->agents[static_cast<std::size_t>(slot)].arrived;
}

int NavWorld::BlockedReplans(AgentId id) const {
  const int slot = impl_->SlotOf(id);
  return slot < 0 ? 0 : impl_->agents[static_cast<std::size_t>(slot)].blockedReplans;
}

void NavWorld::Update(float dt) {
  Impl& m = *impl_;
  if (!m.crowd || !(dt > 0.0f)) return;
  const int n = static_cast<int>(m.agents.size());
  for (int slot = 0; slot < n; ++slot) {
    const Impl::Agent& a = m.agents[static_cast<std::size_t>(slot)];
    if (a.active && a.following) m.ShapeSpeed(a, *m.crowd->getEditableAgent(slot));
  }
  m.crowd->update(dt, nullptr);
  for (int slot = 0; slot < n; ++slot) {
    const Impl::Agent& a = m.agents[static_cast<std::size_t>(slot)];
    if (a.active && a.following) m.AfterStep(slot, dt);
  }
}

}  // namespace platform::nav
