/*
 * Tries each door that a listed script can slam as a wall and reports the slams that cost the
 * player the level. A slam pairs a door with a world rotation, taken from a locker's angles or a
 * clip's last turn, and the door is posed there just long enough to read its solid boxes. The
 * caller's walk runs first without a trial for the goals, then from floor beside the shut door; a
 * goal missing from the second result becomes a fault.
 */
#include "world/lock_ins.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/content/scene_manager.h"
#include "platform/core/text.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/services/animation.h"
#include "player/player_controller.h"
#include "scares/door_slams.h"
#include "world/door_lockers.h"

namespace game {

namespace {

using platform::Component;
using platform::Entity;
using platform::NavBox;
using platform::quat;
using platform::vec3;

// ---- what slams which door -------------------------------------------------------
// A door some volume's script turns shut, and the world rotation it ends at.
struct Slam {
  Entity* door = nullptr;
  quat shut{1, 0, 0, 0};
};

template <class T> void LockerSlam(Component& c, std::vector<Slam>& out) {
  // The cast is unchecked, so the table must pair T with its own type name.
  auto& locker = static_cast<T&>(c);
  if (locker.door) out.push_back({locker.door.get(), platform::EulerToQuat(locker.ShutAngles())});
}

// A clip leaves the object it plays on at its last key's turn (local).
void ClipSlam(platform::ClipPlayer* player, const std::string& name, std::vector<Slam>& out) {
  if (!player) return;
  Entity& door = player->entity();
  const platform::AnimationClip* clip = door.world().animation().FindClip(name);
  if (!clip) return;
  // Searched from the end because a late key may carry no rotation: with keys turning, turning,
  // not turning, the second gives the pose.
  auto last =
      std::find_if(clip->keys.rbegin(), clip->keys.rend(), [](const platform::ClipKey& k) { return k.hasRotation; });
  if (last == clip->keys.rend()) return;
  const platform::Transform* parent = door.transform().Parent();
  // Key angles are local and a slam is kept in world terms, so the parent's rotation goes on the
  // left.
  out.push_back({&door, (parent ? parent->Rotation() : quat(1, 0, 0, 0)) * platform::EulerToQuat(last->rotation)});
}

void GhostSlam(Component& c, std::vector<Slam>& out) {
  ClipSlam(static_cast<GhostDoorClose&>(c).doorCloseAnim.get(), "GhostDoorAnimation", out);
}

// One script can yield two slams, one per clip, each tried on its own.
void SuddenSlam(Component& c, std::vector<Slam>& out) {
  auto& s = static_cast<SuddenDoorClose&>(c);
  if (s.doorAnim) ClipSlam(s.doorAnim.get(), s.doorAnim->clip, out);
  ClipSlam(s.doorOpenAnim.get(), "GhostDoorAnimation 1", out);
}

struct Shutter {
  std::string_view type;
  void (*slams)(Component&, std::vector<Slam>&);
};

// A script's slams are tried only if its exact type name is listed here.
const Shutter kShutters[] = {
    {"DoorLocker", &LockerSlam<DoorLocker>},
    {"BasementDoorLocker", &LockerSlam<BasementDoorLocker>},
    {"GhostDoorClose", &GhostSlam},
    {"SuddenDoorClose", &SuddenSlam},
};

// ---- the shut door as walls --------------------------------------------------------

NavBox WorldBox(const platform::BoxCollider& box) {
  const platform::Transform& t = box.entity().transform();
  // Half sizes must stay positive for the clamp in CanFire: size 2 at scale -3 gives 3.
  const vec3 scale = glm::abs(t.LossyScale());
  return {t.Position() + t.Rotation() * (box.center * scale), box.size * 0.5f * scale, t.Rotation()};
}

void AddSolidBoxes(const platform::Transform& t, std::vector<NavBox>& out) {
  for (const auto& box : t.entity().GetComponents<platform::BoxCollider>())
    if (!box->isTrigger) out.push_back(WorldBox(*box));
  for (const platform::Transform* child : t.Children()) AddSolidBoxes(*child, out);
}

// The solid boxes of the door and what it carries, turned to the shut pose
// (and the door put back). None: a door with nothing solid shuts no way.
std::vector<NavBox> ShutBoxes(const Slam& slam) {
  platform::Transform& t = slam.door->transform();
  const quat rest = t.LocalRotation();
  // The boxes must be read before the restore, and the restore must happen, since later slams and
  // walks read the same world.
  t.SetRotation(slam.shut);
  std::vector<NavBox> boxes;
  AddSolidBoxes(t, boxes);
  t.SetLocalRotation(rest);
  return boxes;
}

// A place to stand on either face of the door's largest box, a stride off.
constexpr float kStride = 0.8f;
// Needs at least one box; the caller drops empty lists first. For an upright door with half sizes
// 0.5, 1 and 0.05, the third axis is the thin one and the points lie 0.05 + 0.8 = 0.85 from the
// centre.
std::vector<vec3> Sides(const std::vector<NavBox>& boxes) {
  const auto leaf = std::max_element(boxes.begin(), boxes.end(), [](const NavBox& a, const NavBox& b) {
    return a.halfSize.x * a.halfSize.y * a.halfSize.z < b.halfSize.x * b.halfSize.y * b.halfSize.z;
  });
  int thin = -1;
  for (int i = 0; i < 3; ++i) {
    vec3 axis(0);
    axis[i] = 1;
    // An axis that passes keeps a horizontal part of about 0.71 or more, so flattening it below
    // never leaves a zero vector to normalize.
    if (std::abs((leaf->rotation * axis).y) > 0.7f) continue;  // up and down is no way through
    if (thin < 0 || leaf->halfSize[i] < leaf->halfSize[thin]) thin = i;
  }
  if (thin < 0) return {};
  vec3 axis(0);
  axis[thin] = 1;
  axis = leaf->rotation * axis;
  axis.y = 0;
  axis = glm::normalize(axis) * (leaf->halfSize[thin] + kStride);
  return {leaf->center + axis, leaf->center - axis};
}

// The volume can fire once a body standing on reachable floor can touch it.
constexpr float kBodyRadius = 0.5f, kBodyHalfHeight = 1.0f;
bool CanFire(const platform::NavReach& reach, const Entity& volume) {
  for (const auto& box : volume.GetComponents<platform::BoxCollider>()) {
    if (!box->isTrigger) continue;
    const NavBox b = WorldBox(*box);
    vec3 foot;
    if (!reach.Nearest(b.center, &foot)) continue;
    // Clamping the body's centre in the box's frame gives the nearest point of the box, and the
    // remainder is the gap. The limit is 0.5 + 1 = 1.5, so a gap of 1.4 fires and 1.6 does not.
    const vec3 local = glm::inverse(b.rotation) * (foot + vec3(0, kBodyHalfHeight, 0) - b.center);
    const vec3 out = local - glm::clamp(local, -b.halfSize, b.halfSize);
    if (glm::length(out) <= kBodyRadius + kBodyHalfHeight) return true;
  }
  return false;
}

std::string Quoted(const Entity& o) { return "'" + o.Path() + "'"; }

}  // namespace

void CheckLockIns(platform::World& world, const std::string& scene, const ChainWalk& walk,
                  std::vector<platform::ContentFault>& faults) {
  auto players = world.FindComponents<PlayerController>(true);
  if (players.empty()) return;
  std::vector<std::pair<Component*, Slam>> slams;  // the volume's script, the door it slams
  for (const auto& o : world.Objects())
    for (const auto& c : o->Components())
      for (const Shutter& s : kShutters)
        if (c->TypeName() == s.type) {
          std::vector<Slam> found;
          s.slams(*c, found);
          for (const Slam& slam : found) slams.push_back({c.get(), slam});
        }
  if (slams.empty()) return;
  // The baseline: a goal this walk cannot finish is never blamed on a slam.
  const std::vector<const Entity*> goals = walk(nullptr);
  if (goals.empty()) return;  // nothing to finish, or the chain's own faults say why

  const PlayerController& player = *players.front();
  const vec3 start = player.entity().transform().Position();
  // No door is added as a wall here, so this reach also covers floor behind doors the chain still
  // has to open.
  const platform::NavReach open(world, world.navigation().sceneSettings, {}, start);
  vec3 floor;
  if (!open.Nearest(start, &floor)) return;
  const float eye = player.fpsCam ? player.fpsCam->transform().Position().y : start.y;
  const float eyeUp = std::max(0.f, eye - floor.y);

  for (const auto& [volume, slam] : slams) {
    const std::vector<NavBox> shut = ShutBoxes(slam);
    if (shut.empty() || !CanFire(open, volume->entity())) continue;
    for (const vec3& side : Sides(shut)) {
      vec3 foot;
      // The nearest reachable floor may be far from the door, so it counts only within 0.5
      // sideways. Height is left out because the side point sits level with the box's centre.
      const bool standing =
          open.Nearest(side, &foot) && glm::length(glm::vec2(foot.x - side.x, foot.z - side.z)) <= kBodyRadius;
      if (!standing) continue;
      const ChainTrial trial{foot, eyeUp, slam.door, shut};
      const std::vector<const Entity*> done = walk(&trial);
      std::vector<const Entity*> lost;
      // Keeps the baseline's order, so the fault names the earliest lost goal; three lost read as
      // the first "and 2 more".
      for (const Entity* g : goals)
        if (std::find(done.begin(), done.end(), g) == done.end()) lost.push_back(g);
      if (lost.empty()) continue;
      const std::string more = lost.size() > 1 ? " and " + std::to_string(lost.size() - 1) + " more" : "";
      const std::string by = Quoted(volume->entity()) + " (" + std::string(volume->TypeName()) + ")";
      faults.push_back({scene, "", "",
                        Quoted(*slam.door) + ", slammed by " + by + ", can shut the player in at " +
                            platform::ToText(foot) + ": " + Quoted(*lost.front()) + more +
                            " can no longer be reached from there, so the level cannot be finished"});
      // One fault per slam is enough; the other side is not walked.
      break;
    }
  }
}

}  // namespace game
