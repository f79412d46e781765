// Navigation agents on top of the Recast/Detour backend (navigation/nav_world.h).
#include "platform/navigation/navigation.h"

#include <cmath>

#include "platform/navigation/nav_world.h"
#include "platform/physics/physics.h"
#include "platform/core/world.h"

namespace platform {

// PreparedBake and Impl both build their NavWorld with this limit, so a mesh baked ahead brings
// the same crowd capacity when it is moved in.
constexpr int kMaxAgents = 256;

// The triangles are kept beside the mesh because Navigation::Bake accepts an offer only after
// comparing them. `ok` and `error` travel too, so a bake that failed ahead is reported as failed
// without being run again.
struct PreparedBake {
  std::vector<vec3> vertices;
  std::vector<int> indices;
  nav::BakeSettings settings;
  bool ok = false;
  std::string error;
  nav::NavWorld nav{kMaxAgents};
};

struct Navigation::Impl {
  nav::NavWorld nav{kMaxAgents};
  // Holds disabled agents as well as live ones: Detach leaves the entry, and Update drops it once
  // the reference is empty.
  std::vector<Ref<NavAgent>> agents;
  std::shared_ptr<PreparedBake> offered;
  bool keepBakes = false;
  std::shared_ptr<PreparedBake> kept;
};

namespace {
// Filled by position, so the order must match the fields of nav::AgentParams. Base offset and
// turning stay out because the crowd knows neither; Place and Turn apply them.
nav::AgentParams ParamsOf(const NavAgent& a) {
  return {a.radius, a.height, a.speed, a.acceleration, a.stoppingDistance};
}
bool SameParams(const nav::AgentParams& x, const nav::AgentParams& y) {
  return x.radius == y.radius && x.height == y.height && x.speed == y.speed && x.acceleration == y.acceleration &&
         x.stoppingDistance == y.stoppingDistance;
}
// Callers check agent_ >= 0 first: -1 would turn into 4294967295, which Valid() accepts because it
// is not zero.
nav::AgentId Id(int v) { return nav::AgentId{static_cast<std::uint32_t>(v)}; }
// A field added to BakeSettings must be compared here too, or an offered mesh baked with another
// value of it would be accepted.
bool SameSettings(const nav::BakeSettings& a, const nav::BakeSettings& b) {
  return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.agentClimb == b.agentClimb &&
         a.agentSlope == b.agentSlope && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
         a.minRegionArea == b.minRegionArea && a.tileSize == b.tileSize;
}
}  // namespace

Navigation::Navigation(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
Navigation::~Navigation() = default;

bool Navigation::Bake(const NavBakeSettings& settings) {
  std::vector<vec3> vertices;
  std::vector<int> indices;
  world_.physics().CollectStaticTriangles(vertices, indices);
  const nav::BakeSettings s = nav::SettingsForAgent(settings);
  std::string error;
  // Read now because `indices` may be moved away below, while the log line still needs the answer.
  const bool none = indices.empty();
  // Moved out of impl_, so an offer serves one bake at most, whether or not it matches.
  std::shared_ptr<PreparedBake> offered = std::move(impl_->offered);
  bool ok = false;
  if (offered && SameSettings(offered->settings, s) && offered->indices == indices && offered->vertices == vertices) {
    impl_->nav = std::move(offered->nav);
    ok = offered->ok;
    error = offered->error;
  } else {
    ok = !none && impl_->nav.Bake(vertices, indices, s, &error);
  }
  if (impl_->keepBakes) {
    auto kept = std::make_shared<PreparedBake>();
    kept->vertices = std::move(vertices);
    kept->indices = std::move(indices);
    kept->settings = s;
    kept->ok = ok;
    kept->error = error;
    // The new mesh goes into the kept bake and this world gets that bake's empty NavWorld. With
    // keepBakes on, HasMesh() is therefore false afterwards even when Bake returns true, and the
    // Attach calls below put no agent on.
    std::swap(kept->nav, impl_->nav);
    impl_->kept = std::move(kept);
  }
  if (!ok) world_.log.Line("Navigation mesh not baked: " + (none ? std::string("no static colliders") : error));
  // A bake drops every agent: put the live ones back on the new mesh.
  for (auto& r : impl_->agents)
    if (NavAgent* a = r.get(); a && a->IsActiveAndEnabled()) Attach(*a);
  return ok;
}

bool Navigation::HasMesh() const { return impl_->nav.HasMesh(); }

bool Navigation::FindPath(const vec3& from, const vec3& to, Path& path) const {
  return impl_->nav.FindPath(from, to, &path.corners, &path.reached);
}

void Navigation::Offer(std::shared_ptr<PreparedBake> bake) { impl_->offered = std::move(bake); }
void Navigation::KeepBakes() { impl_->keepBakes = true; }
// Moving out leaves `kept` null, so a second call returns null until another bake is kept.
std::shared_ptr<PreparedBake> Navigation::TakeBake() { return std::move(impl_->kept); }

// Any old handle is given up first, so on failure agent_ is -1 and the agent's methods use their
// fallbacks. Nothing retries each frame; the next Bake or OnEnable does.
bool Navigation::Attach(NavAgent& a) {
  nav::NavWorld& nav = impl_->nav;
  if (a.agent_ >= 0) nav.RemoveAgent(Id(a.agent_));
  a.agent_ = -1;
  if (!nav.HasMesh()) return false;
  // The crowd works at mesh level. With baseOffset 1 and the object at y 1.1, the search starts at
  // 0.1; if the mesh there is at 0, Place then sets the object to y 1.
  vec3 feet = a.transform().Position() - vec3(0, a.baseOffset, 0);
  nav::AgentId id = nav.AddAgent(feet, ParamsOf(a));
  if (!id.Valid()) {
    world_.log.Line("NavAgent on '" + a.entity().Path() + "' is not close enough to the navigation mesh");
    return false;
  }
  a.agent_ = static_cast<int>(id.value);
  a.Place();
  return true;
}

void Navigation::Detach(NavAgent& a) {
  if (a.agent_ >= 0) impl_->nav.RemoveAgent(Id(a.agent_));
  a.agent_ = -1;
}

// Runs in two passes around the crowd step: first the objects' settings and moves go into the
// crowd, then its results go back to the objects. With dt 0 the crowd and the headings stand
// still, but changed settings and moved objects are still taken over.
void Navigation::Update(float dt) {
  nav::NavWorld& nav = impl_->nav;
  std::erase_if(impl_->agents, [](const Ref<NavAgent>& r) { return !r; });
  for (auto& r : impl_->agents) {
    NavAgent* a = r.get();
    if (!a || a->agent_ < 0 || !a->IsActiveAndEnabled()) continue;
    nav::AgentId id = Id(a->agent_);
    if (!nav.IsValid(id)) {
      // Forgetting a dead handle makes the second pass skip this agent; otherwise Place would use
      // the zero position that an invalid id answers.
      a->agent_ = -1;
      continue;
    }
    nav::AgentParams p = ParamsOf(*a);
    if (!SameParams(p, nav.Params(id))) nav.SetParams(id, p);
    if (nav.IsStopped(id) != a->isStopped) nav.SetStopped(id, a->isStopped);
    // A script moved the object while the agent is on: the agent goes there.
    if (a->transform().Version() != a->placedVersion_) nav.Warp(id, a->transform().Position() - vec3(0, a->baseOffset, 0));
  }
  if (dt > 0) nav.Update(dt);
  for (auto& r : impl_->agents) {
    NavAgent* a = r.get();
    if (!a || a->agent_ < 0 || !a->IsActiveAndEnabled()) continue;
    a->Place();
    if (a->updateRotation && dt > 0) a->Turn(dt);
  }
}

// ---- the agent ---------------------------------------------------------------

struct NavBackend {
  // Navigation::impl() is private and only this struct is its friend, so the free function NavOf
  // has to go through it.
  static nav::NavWorld& Of(const NavAgent& a) { return a.world().navigation().impl().nav; }
};

namespace {
nav::NavWorld& NavOf(const NavAgent& a) { return NavBackend::Of(a); }
}  // namespace

void NavAgent::Place() {
  transform().SetPosition(NavOf(*this).Position(Id(agent_)) + vec3(0, baseOffset, 0));
  // Read after the write, so that Update does not take the agent's own placement for a move by
  // script and warp it.
  placedVersion_ = transform().Version();
}

void NavAgent::Turn(float dt) {
  vec3 v = NavOf(*this).Velocity(Id(agent_));
  // Only the horizontal part counts, so the object does not tilt on slopes. Below 0.05 m/s it
  // keeps its heading, as the direction of a near-zero velocity means little.
  v.y = 0;
  if (glm::length(v) < 0.05f) return;
  quat want = LookRotation(glm::normalize(v));
  quat now = transform().Rotation();
  // q and -q are the same rotation, so abs picks the shorter way round; min keeps a dot product
  // rounded above 1 from making acos return NaN.
  float angle = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(now, want)))));
  float step = angularSpeed * dt;
  // At 120 degrees per second and dt 0.02 the step is 2.4 degrees: 90 degrees off, Slerp goes 2.4
  // / 90 of the way; 2 degrees off, the heading is set outright. The tiny-angle test also keeps
  // the division away from zero.
  transform().SetRotation(angle <= step || angle < 1e-3f ? want : Slerp(now, want, step / angle));
  placedVersion_ = transform().Version();
}

bool NavAgent::SetDestination(const vec3& target) {
  if (agent_ < 0 || !IsActiveAndEnabled()) return false;
  return NavOf(*this).SetDestination(Id(agent_), target);
}

vec3 NavAgent::Destination() const {
  // Without a crowd agent this answers the object's own foot point, at mesh level like a real
  // destination.
  return agent_ >= 0 ? NavOf(*this).Destination(Id(agent_)) : transform().Position() - vec3(0, baseOffset, 0);
}

vec3 NavAgent::NextPosition() const {
  return agent_ >= 0 ? NavOf(*this).Position(Id(agent_)) + vec3(0, baseOffset, 0) : transform().Position();
}

vec3 NavAgent::SteeringTarget() const {
  return agent_ >= 0 ? NavOf(*this).NextCorner(Id(agent_)) : transform().Position();
}

float NavAgent::RemainingDistance() const { return agent_ >= 0 ? NavOf(*this).RemainingDistance(Id(agent_)) : 0.f; }
bool NavAgent::HasPath() const { return agent_ >= 0 && NavOf(*this).HasPath(Id(agent_)); }
bool NavAgent::HasArrived() const { return agent_ >= 0 && NavOf(*this).HasArrived(Id(agent_)); }
vec3 NavAgent::Velocity() const { return agent_ >= 0 ? NavOf(*this).Velocity(Id(agent_)) : vec3(0); }
bool NavAgent::IsOnNavMesh() const { return agent_ >= 0 && NavOf(*this).IsValid(Id(agent_)); }

// Off the crowd the object still moves, but the answer is false. On it, Place runs even when the
// warp fails, so the object ends up where the agent is and not at `position`.
bool NavAgent::Warp(const vec3& position) {
  if (agent_ < 0) {
    transform().SetPosition(position);
    return false;
  }
  bool ok = NavOf(*this).Warp(Id(agent_), position - vec3(0, baseOffset, 0));
  Place();
  return ok;
}

void NavAgent::ResetPath() {
  if (agent_ >= 0) NavOf(*this).ResetPath(Id(agent_));
}

void NavAgent::OnEnable() {
  Navigation& n = world().navigation();
  auto& list = n.impl().agents;
  // The entry survives OnDisable, so enabling again must not add a second one. It is listed even
  // if Attach finds no mesh yet, which lets a later Bake put the agent on.
  if (std::find_if(list.begin(), list.end(), [&](const Ref<NavAgent>& r) { return r.get() == this; }) == list.end())
    list.push_back(RefTo(this));
  n.Attach(*this);
}

void NavAgent::OnDisable() { world().navigation().Detach(*this); }

}  // namespace platform
