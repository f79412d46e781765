/*
 * Chooses step sounds each frame from the held movement keys and the tag of the ground below
 * RayGo. The tag selects a row that pairs a clip list with a latch; the latches carry from frame
 * to frame which surface was stepped on, so a change can cut the old sound short. A random clip
 * then starts whenever the source is idle. ClipsFor answers the same tag-to-list question without
 * touching the latches or the source.
 */
#include "movement/foot_step_sound.h"

#include <array>

#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

using namespace platform;

void FootStepSound::OnFrame() {
  const Input& in = world().input();
  // Both keys are needed for PitchRun: Left Shift with only S, A or D keeps PitchWalk.
  AS->pitch = in.GetKey("LeftShift") && in.GetKey("W") ? PitchRun : PitchWalk;

  if (!in.GetKey("W") && !in.GetKey("S") && !in.GetKey("A") && !in.GetKey("D")) {
    // Stopping here ends the step in the frame the keys are released, instead of letting the clip
    // play out.
    AS->clip.clear();
    AS->Stop();
    go = 0;
    return;
  }

  RaycastHit ray;
  // A miss within dist returns before the source and latches are touched, so a clip already
  // started plays on and `hit` keeps the previous ground.
  if (!world().physics().Raycast(RayGo->transform().Position(), vec3(0, -1, 0), ray, dist) || !ray.collider) return;
  hit = GroundHit{RefTo(ray.collider), ray.point, ray.normal, ray.distance};

  struct Surface {
    const char* tag;
    const std::vector<std::string>& clips;
    // A reference, so writing a row's latch changes the member itself and lasts beyond this call,
    // though the table is rebuilt each frame.
    int& latch;
  };
  const std::array<Surface, 5> surfaces{{{"Metal", clipsMetal, go},
                                         {"Tree", clipsTree, go1},
                                         {"Grass", clipsGrass, go2},
                                         {"Dirt", clipsDirt, go3},
                                         {"Water", clipsWater, go4}}};
  const std::string& tag = ray.collider->entity().Tag();
  const Surface* found = nullptr;
  for (const Surface& s : surfaces)
    if (tag == s.tag) found = &s;

  if (!found) {
    AS->Stop();
    // Ground with no listed tag counts as a change: the next listed surface starts afresh.
    for (const Surface& s : surfaces) s.latch = 0;
    return;
  }
  if (found->latch == 0) {
    // A new surface: cut the last surface's step off mid-way.
    AS->clip.clear();
    AS->Stop();
    // Without the latch the cut above would repeat every frame, and no clip would get past its
    // beginning.
    found->latch = 1;
  }
  // An empty clip set leaves nothing to pick: that surface stays silent.
  if (!AS->IsPlaying() && !found->clips.empty()) {
    AS->clip = found->clips[static_cast<size_t>(random().Range(0, static_cast<int>(found->clips.size())))];
    AS->Play();
  }
  // Only the current surface stays latched. Going from Metal to Grass sets go2 and clears go, so
  // stepping back onto Metal cuts the Grass clip in turn.
  for (const Surface& s : surfaces)
    if (&s != found) s.latch = 0;
}

// Null means the tag has no list; a listed tag without clips gives a pointer to an empty list. The
// pointer refers to a member, so it must not outlive this object.
const std::vector<std::string>* FootStepSound::ClipsFor(const std::string& tag) const {
  const std::pair<const char*, const std::vector<std::string>*> table[] = {
      {"Metal", &clipsMetal}, {"Tree", &clipsTree}, {"Grass", &clipsGrass}, {"Dirt", &clipsDirt}, {"Water", &clipsWater}};
  for (const auto& [name, clips] : table)
    if (tag == name) return clips;
  return nullptr;
}

void FootStepSound::Describe(TypeBuilder<FootStepSound>& t) {
  using F = FootStepSound;
  t.Doc("Plays step sounds of the surface underfoot while W, A, S or D is held.");
  t.Field("hit", &F::hit, "Set by code: the last ground hit.").State();
  t.Field("RayGo", &F::RayGo, "The point the ground ray starts from.").Required();
  t.Field("clipsMetal", &F::clipsMetal, "Step clips for ground tagged \"Metal\".").Names(AssetKind::Sound);
  t.Field("clipsTree", &F::clipsTree, "Step clips for ground tagged \"Tree\".").Names(AssetKind::Sound);
  t.Field("clipsGrass", &F::clipsGrass, "Step clips for ground tagged \"Grass\".").Names(AssetKind::Sound);
  t.Field("clipsDirt", &F::clipsDirt, "Step clips for ground tagged \"Dirt\".").Names(AssetKind::Sound);
  t.Field("clipsWater", &F::clipsWater, "Step clips for ground tagged \"Water\".").Names(AssetKind::Sound);
  t.Field("dist", &F::dist, "Longest ground ray, world units.");
  t.Field("tagProv", &F::tagProv, "Not used by the game.");
  t.Field("j", &F::j, "Not used by the game.");
  t.Field("go", &F::go, "Set by code: 1 while stepping on \"Metal\" without a change.").State();
  t.Field("go1", &F::go1, "Set by code: 1 while stepping on \"Tree\" without a change.").State();
  t.Field("go2", &F::go2, "Set by code: 1 while stepping on \"Grass\" without a change.").State();
  t.Field("go3", &F::go3, "Set by code: 1 while stepping on \"Dirt\" without a change.").State();
  t.Field("go4", &F::go4, "Set by code: 1 while stepping on \"Water\" without a change.").State();
  t.Field("AS", &F::AS, "The audio source that plays the steps.").Required();
  t.Field("PitchWalk", &F::PitchWalk, "Pitch of the steps while walking.");
  t.Field("PitchRun", &F::PitchRun, "Pitch of the steps while running (Left Shift with W).");
}

}  // namespace game

namespace platform {

Value Codec<game::GroundHit>::Write(const game::GroundHit& h) {
  Value::Object o;
  // A hit that was never filled has no collider and is written as a null reference.
  o["collider"] = WriteObjectRef(h.collider ? &h.collider->entity() : nullptr);
  o["point"] = WriteFloats(&h.point.x, 3);
  o["normal"] = WriteFloats(&h.normal.x, 3);
  o["distance"] = h.distance;
  return o;
}

bool Codec<game::GroundHit>::Read(const Value& v, const RefResolver&, game::GroundHit&, std::string& err) {
  // Null is accepted and leaves the hit unchanged; any other value is refused with a message.
  if (v.IsNull()) return true;
  err = "the ground hit is filled by the game, not by the scene file";
  return false;
}

}  // namespace platform
