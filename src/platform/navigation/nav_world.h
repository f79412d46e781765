#pragma once
// The navigation mesh and the agents that walk it. Recast bakes the static
// world's triangles into a mesh, Detour answers queries on it and a Detour
// crowd moves the agents. None of their types appear here: the scene core
// wraps this in its navigation agent component and sees glm only.
//
// Conventions: world units are metres, left-handed, Y up. Positions handed in
// are snapped to the mesh within kSearchExtents (a box of half-size 2 m
// around the point). Queries about an invalid agent id answer zero or false.
// Same inputs in the same order give the same results: nothing here reads a
// clock or a random source.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace platform::nav {

// How far (half-size of a box, per axis) a position may be from the mesh and
// still be snapped onto it by AddAgent, Warp and SetDestination.
inline constexpr glm::vec3 kSearchExtents{2.0f, 2.0f, 2.0f};

struct BakeSettings {
  float agentRadius = 0.5f;   // walkable area keeps this far from walls and drops
  float agentHeight = 2.0f;   // clearance needed under ceilings
  float agentClimb = 0.4f;    // highest step walked up or down
  float agentSlope = 45.0f;   // steepest walkable slope, degrees
  float cellSize = 0.0f;      // voxel size across; 0 = agentRadius / 3
  // Voxel size up. The mesh lies within half of it of the real floor, well
  // inside the 0.075 m that agents' height correction lets pass.
  float cellHeight = 0.05f;
  float minRegionArea = 1.0f; // square metres; smaller islands are dropped
  // Cells per tile side; 0 bakes small worlds as one tile and large ones in
  // tiles (on several threads), so a level of any size bakes.
  int tileSize = 0;
};

// Bake settings for an agent of the given size (anything with the four
// agent numbers, such as a scene's navigation settings); the voxel and tile
// choices stay at their defaults.
template <class Agent> BakeSettings SettingsForAgent(const Agent& a) {
  BakeSettings s;
  s.agentRadius = a.agentRadius;
  s.agentHeight = a.agentHeight;
  s.agentClimb = a.agentClimb;
  s.agentSlope = a.agentSlope;
  return s;
}

// Detour agents have no heading: turning the object toward where it walks
// is the component's business.
struct AgentParams {
  float radius = 0.5f;          // for avoiding other agents
  float height = 2.0f;
  float speed = 3.5f;           // top speed, m/s
  float acceleration = 8.0f;    // m/s², also used to brake before arriving
  float stoppingDistance = 0.0f; // arrived when the path left is this short
};

// A handle to one agent. Stays invalid after the agent is removed (or a new
// bake dropped it); a slot that is reused gets a new handle.
struct AgentId {
  std::uint32_t value = 0;
  bool Valid() const { return value != 0; }
  friend bool operator==(AgentId, AgentId) = default;
};

class NavWorld {
 public:
  // maxAgents bounds the crowd; AddAgent fails once it is full.
  explicit NavWorld(int maxAgents = 64);
  ~NavWorld();
  NavWorld(NavWorld&&) noexcept;
  NavWorld& operator=(NavWorld&&) noexcept;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Bakes the mesh from the static world's triangles (three indices per
  // triangle). Triangles of either winding count: a surface is walkable when
  // it is flat enough, whichever way it faces, since the geometry's source
  // decides its winding. Replaces any earlier mesh and removes every agent.
  // On failure there is no mesh, and *error (if given) says why.
  bool Bake(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
            const BakeSettings& settings = {}, std::string* error = nullptr);
  bool HasMesh() const;
  int PolygonCount() const;

  // The nearest mesh point on the polygons that reach into the box of the
  // given half-size around `point` (so it may lie a little outside the box).
  bool FindNearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3* out) const;
  // The nearest point of the mesh no farther than maxDistance (straight line).
  bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3* out) const;
  // Walks a straight line along the mesh from the point nearest `from`
  // toward `to`. True when a mesh edge stops it; *hit is where it stopped
  // (or `to` brought onto the mesh when nothing did). False with no mesh.
  bool Raycast(glm::vec3 from, glm::vec3 to, glm::vec3* hit) const;
  // The corners of the shortest path along the mesh from the point nearest
  // `from` to the point nearest `to`, both ends included. *reached says
  // whether the path ends at that target point; when the target cannot be
  // reached the path ends at the nearest point that can. False (corners
  // empty) when there is no mesh near either end.
  bool FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>* corners, bool* reached) const;

  // The polygons a walker can reach from the mesh point nearest `from`
  // (snapped within kSearchExtents), across every link of the mesh; empty
  // when `from` is off the mesh. Polygon references stay valid until the next
  // bake.
  std::vector<std::uint64_t> ConnectedPolygons(glm::vec3 from) const;
  // The point of those polygons nearest `point` (straight line); false when
  // the list is empty.
  bool NearestOn(const std::vector<std::uint64_t>& polygons, glm::vec3 point, glm::vec3* out) const;

  // Adds an agent at the mesh point nearest `position`. Invalid id when
  // there is no mesh near, no mesh at all or the crowd is full.
  AgentId AddAgent(glm::vec3 position, const AgentParams& params = {});
  void RemoveAgent(AgentId id);
  bool IsValid(AgentId id) const;
  // Changes speed, stopping distance etc. from the next Update; path kept.
  bool SetParams(AgentId id, const AgentParams& params);
  AgentParams Params(AgentId id) const;

  // Plans a path now. A target off the mesh is snapped to it; a target that
  // cannot be reached is replaced by the nearest point that can. False (and
  // the previous destination kept) when the agent is invalid or no mesh is
  // near the target.
  bool SetDestination(AgentId id, glm::vec3 target);
  // The point the agent is walking to (or walked to last): the snapped or
  // nearest reachable point, not the raw target.
  glm::vec3 Destination(AgentId id) const;
  // Moves the agent to the mesh point nearest `position` and drops its path.
  bool Warp(AgentId id, glm::vec3 position);
  // Drops the path; the agent brakes to a halt where it is.
  void ResetPath(AgentId id);
  // A stopped agent brakes to a halt but keeps its path, and walks on along
  // it when let go. Standing stopped does not count as being blocked.
  void SetStopped(AgentId id, bool stopped);
  bool IsStopped(AgentId id) const;

  glm::vec3 Position(AgentId id) const;  // on the mesh surface
  glm::vec3 Velocity(AgentId id) const;
  // The corner of the path the agent is heading for (its position when it
  // has no path).
  glm::vec3 NextCorner(AgentId id) const;
  // Length of the path left, around corners; 0 without a path.
  float RemainingDistance(AgentId id) const;
  bool HasPath(AgentId id) const;
  // True once the path left fell within the stopping distance; cleared by
  // the next SetDestination, Warp or ResetPath.
  bool HasArrived(AgentId id) const;
  // How often the agent planned again because it stood blocked (diagnostics).
  int BlockedReplans(AgentId id) const;

  // Advances every agent by dt seconds (nothing happens for dt <= 0). An
  // agent keeps its speed along the path and brakes at its acceleration so
  // as to stop where the path left equals its stopping distance; there it
  // has arrived and drops the path. An agent that has a path but stays within
  // 0.1 m of one spot for more than 2 s plans its path again, once per stall.
  void Update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::nav
