// The character capsule: collide-and-slide on Bullet's convex sweeps.
//
// Bullet ships a kinematic character controller, but it jitters in corners and
// can be pushed through walls; this mover follows the classic three-pass
// scheme instead:
//   1. up:   lift by the step offset (to walk onto ledges) or by the upward
//            part of the displacement (a jump);
//   2. side: slide the horizontal part along whatever it meets;
//   3. down: come back down by the lift plus the downward part, sliding down
//            surfaces too steep to stand on.
// Only what lies within stepOffset of the unlifted foot can be walked onto. A
// lifted attempt that ends higher than it started without standing on such
// ground (a steep slope, the edge of a high ledge) is thrown away and run
// again without the lift, so the step offset never climbs what it should not.
// Ground counts by the surface under the contact, not by the contact normal:
// the round foot meets a ledge's edge at a slant.
//
// Every sweep uses the capsule grown by the skin width, and each move stops a
// further kContactOffset short, so the real capsule keeps skinWidth away from
// what it touches and sweeps never start inside Bullet's contact tolerance.
#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/query_filters.h"
#include "platform/physics/shape_builder.h"

namespace platform::physics {
namespace {

// Above Bullet's sweep tolerance (1-2 mm), far below any skin width in use.
constexpr float kContactOffset = 0.01f;
constexpr float kMinMove = 1e-5f;
constexpr int kSideSlides = 4;
constexpr int kDownSlides = 3;
constexpr int kDepenetrationRounds = 4;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

CharacterShape Sanitized(CharacterShape shape) {
  auto finiteOr = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
  shape.radius = std::max(finiteOr(shape.radius, 0.5f), 0.001f);
  shape.height = std::max(finiteOr(shape.height, 2.0f), 2.0f * shape.radius);
  if (!IsFinite(shape.center)) shape.center = glm::vec3(0.0f);
  shape.stepOffset = std::clamp(finiteOr(shape.stepOffset, 0.0f), 0.0f, shape.height);
  shape.slopeLimitDegrees = std::clamp(finiteOr(shape.slopeLimitDegrees, 45.0f), 0.0f, 90.0f);
  shape.skinWidth = std::clamp(finiteOr(shape.skinWidth, 0.0f), 0.0f, shape.radius);
  return shape;
}

btTransform At(glm::vec3 centre) { return btTransform(btQuaternion::getIdentity(), ToBt(centre)); }

// One try at a move, kept apart so a failed step can be thrown away.
struct Attempt {
  glm::vec3 centre{0.0f};
  CollisionFlags flags = CollisionFlags::None;
  std::vector<CharacterHit> hits;
  bool standing = false;  // the down pass ended on ground gentle enough to stand on
};

class CapsuleMover {
 public:
  CapsuleMover(PhysicsScene::Impl& impl, const CharacterRecord& character, const BodyRecord& body)
      : impl_(impl),
        shape_(*character.sweepShape),
        filter_{0xFFFFFFFFu, false, body.body.get()},
        cosLimit_(std::cos(glm::radians(character.shape.slopeLimitDegrees))),
        stepOffset_(character.shape.stepOffset) {}

  // Pushes the capsule out of whatever it overlaps (a door swung into it, a
  // box fell on it, it grew when standing up), back to the contact offset.
  // `settled` tells whether the centre returned was found clear.
  glm::vec3 Depenetrate(glm::vec3 centre, bool& settled) const {
    struct Deepest : btCollisionWorld::ContactResultCallback {
      const QueryFilter* filter = nullptr;
      const btCollisionObject* probe = nullptr;
      btScalar distance = BT_LARGE_FLOAT;
      btVector3 push{0, 0, 0};
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      }
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < distance) {
          distance = point.getDistance();
          // The normal sits on the second object and points at the first.
          push = a->getCollisionObject() == probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0;
      }
    };
    btCollisionObject probe;
    probe.setCollisionShape(&shape_);
    settled = false;
    for (int round = 0; round < kDepenetrationRounds; ++round) {
      probe.setWorldTransform(At(centre));
      Deepest deepest;
      deepest.filter = &filter_;
      deepest.probe = &probe;
      impl_.world.contactTest(&probe, deepest);
      if (deepest.distance >= btScalar(0.5f * kContactOffset)) {
        settled = true;
        break;
      }
      centre += ToGlm(deepest.push) * float(kContactOffset - deepest.distance);
    }
    return centre;
  }

  // `storage` is a used hit list whose room the attempt reuses.
  Attempt Run(glm::vec3 centre, glm::vec3 horizontal, float rise, float fall, float lift,
              std::vector<CharacterHit>&& storage) const {
    Attempt attempt;
    attempt.hits = std::move(storage);
    attempt.hits.clear();
    attempt.centre = centre;
    float lifted = 0.0f;
    if (lift + rise > kMinMove) {
      const float travelled = Straight(attempt, kUp, lift + rise, rise > 0.0f);
      lifted = std::min(travelled, lift);
    }
    // Only what lies within a step of the unlifted foot can be walked up.
    const float climbable = centre.y - float(shape_.getHalfHeight() + shape_.getRadius()) + stepOffset_;
    Slide(attempt, horizontal, false, climbable);
    const float down = lifted + fall;
    if (down > kMinMove) Slide(attempt, -kUp * down, true, climbable);
    return attempt;
  }

  // A lifted attempt holds if it did not climb, or climbed onto ground it can
  // stand on.
  static bool StepHolds(const Attempt& attempt, float startHeight) {
    return attempt.centre.y <= startHeight + kMinMove || attempt.standing;
  }

 private:
  struct SweepHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    const BodyRecord* body = nullptr;
  };

  bool Walkable(glm::vec3 normal) const { return normal.y + 1e-4f >= cosLimit_; }

  std::optional<SweepHit> Sweep(glm::vec3 from, glm::vec3 direction, float distance) const {
    NearestSweep nearest(filter_, NearestSweep::Skip::SurfacesBehind, ToBt(direction));
    impl_.world.convexSweepTest(&shape_, At(from), At(from + direction * distance), nearest);
    if (!nearest.HasHit()) return std::nullopt;
    return SweepHit{float(nearest.m_closestHitFraction) * distance, ToGlm(nearest.point),
                    UnitOr(nearest.normal, -direction), RecordOf(nearest.object)};
  }

  // How far to go towards a hit so that the gap along its normal is the
  // contact offset; grazing hits end up not moving at all, and the slide then
  // carries the whole move along the surface.
  static float Travel(const SweepHit& hit, glm::vec3 direction) {
    const float facing = std::max(-glm::dot(direction, hit.normal), 1e-3f);
    return std::max(hit.distance - kContactOffset / facing, 0.0f);
  }

  static void Record(Attempt& attempt, const SweepHit& hit, glm::vec3 direction, float travel) {
    attempt.hits.push_back({hit.body->id, hit.body->payload, hit.point, hit.normal, direction, travel});
  }

  // Moves straight along direction, stopping at the first hit; returns how far.
  float Straight(Attempt& attempt, glm::vec3 direction, float distance, bool report) const {
    const auto hit = Sweep(attempt.centre, direction, distance);
    const float travel = hit ? Travel(*hit, direction) : distance;
    attempt.centre += direction * travel;
    if (hit && report) {
      attempt.flags = attempt.flags | CollisionFlags::Above;
      Record(attempt, *hit, direction, travel);
    }
    return travel;
  }

  void Slide(Attempt& attempt, glm::vec3 motion, bool downPass, float climbableHeight) const {
    glm::vec3 remaining = motion;
    glm::vec3 previousPlane(0.0f);
    const int rounds = downPass ? kDownSlides : kSideSlides;
    for (int round = 0; round < rounds; ++round) {
      const float length = glm::length(remaining);
      if (length <= kMinMove) break;
      const glm::vec3 direction = remaining / length;
      const auto hit = Sweep(attempt.centre, direction, length);
      if (!hit) {
        attempt.centre += remaining;
        break;
      }
      const float travel = Travel(*hit, direction);
      attempt.centre += direction * travel;
      Record(attempt, *hit, direction, travel);

      glm::vec3 plane = hit->normal;
      if (downPass) {
        // Something met on the way down but higher than a step (the edge of a
        // ledge in front) is in the way rather than underfoot.
        const bool underfoot = plane.y > 0.0f && hit->point.y <= climbableHeight;
        attempt.flags = attempt.flags | (underfoot ? CollisionFlags::Below : CollisionFlags::Sides);
        // Resting on something higher than a step would climb it bit by bit.
        if (hit->point.y <= climbableHeight &&
            (Walkable(plane) || GroundUnderContactWalkable(hit->point, attempt.centre))) {
          attempt.standing = true;
          break;
        }
        // Too steep to stand on: slide down it.
      } else {
        attempt.flags = attempt.flags | CollisionFlags::Sides;
        // Steep ground, ceilings and anything higher than a step act as
        // upright walls, so sliding along them never lifts the capsule.
        if (!Walkable(plane) || hit->point.y > climbableHeight) {
          const glm::vec3 flat(plane.x, 0.0f, plane.z);
          if (glm::dot(flat, flat) > 1e-8f) plane = glm::normalize(flat);
        }
      }
      remaining = direction * (length - travel);
      remaining -= plane * std::min(glm::dot(remaining, plane), 0.0f);
      if (round > 0 && glm::dot(remaining, previousPlane) < 0.0f) {
        // Wedged between two surfaces: follow their crease, or stop.
        const glm::vec3 crease = glm::cross(previousPlane, plane);
        const float creaseLength = glm::length(crease);
        remaining = creaseLength > 1e-4f ? crease * (glm::dot(remaining, crease) / (creaseLength * creaseLength))
                                         : glm::vec3(0.0f);
      }
      if (glm::dot(remaining, motion) <= 0.0f) break;  // never bounce back against the move
      previousPlane = plane;
    }
  }

  // Looks just past a contact point, away from the capsule's axis: on a ledge
  // that finds the ledge's top, on a steep slope the slope itself.
  bool GroundUnderContactWalkable(glm::vec3 point, glm::vec3 centre) const {
    glm::vec3 away(point.x - centre.x, 0.0f, point.z - centre.z);
    const float awayLength = glm::length(away);
    away = awayLength > 1e-5f ? away / awayLength : glm::vec3(0.0f);
    const btVector3 from = ToBt(point + away * 0.02f + kUp * 0.2f);
    const btVector3 to = from - ToBt(kUp) * 0.25f;
    NearestRay nearest(filter_);
    impl_.world.rayTest(from, to, nearest);
    return nearest.hasHit() && Walkable(UnitOr(nearest.normal, kUp));
  }

  PhysicsScene::Impl& impl_;
  btCapsuleShape& shape_;
  QueryFilter filter_;
  float cosLimit_;
  float stepOffset_;
};

std::unique_ptr<btCapsuleShape> GrownCapsule(const CharacterShape& s) {
  return BuildUprightCapsule(s.radius + s.skinWidth, s.height + 2.0f * s.skinWidth);
}

}  // namespace

void PhysicsScene::Impl::MoveCharacter(CharacterRecord& character, glm::vec3 displacement, MoveResult& result) {
  // The hit lists of the last move are reused: a body moving every step
  // allocates nothing once they have grown.
  std::vector<CharacterHit> storage = std::move(result.hits);
  result = MoveResult{};
  const BodyRecord* body = Find(character.body);
  if (!body || !body->enabled) {
    result.hits = std::move(storage);
    result.hits.clear();
    return;
  }
  if (!IsFinite(displacement)) displacement = glm::vec3(0.0f);
  const CapsuleMover mover(*this, character, *body);
  const glm::vec3 begin = character.position + character.shape.center;
  // Nothing near the capsule changed since the last move found it clear
  // here: pushing it out again would find the same nothing.
  bool settled = character.settled && character.settledAt == changes && character.settledCentre == begin;
  const glm::vec3 start = settled ? begin : mover.Depenetrate(begin, settled);
  const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
  const float rise = std::max(displacement.y, 0.0f);
  const float fall = std::max(-displacement.y, 0.0f);
  // Stepping is for walking: not in the air, not while jumping.
  const bool tryStep = character.grounded && displacement.y <= 0.0f && glm::length(horizontal) > kMinMove &&
                       character.shape.stepOffset > 0.0f;
  Attempt attempt =
      mover.Run(start, horizontal, rise, fall, tryStep ? character.shape.stepOffset : 0.0f, std::move(storage));
  if (tryStep) {
    // The lifted try fails when it climbed onto nothing, and loses when it got
    // less far than walking flat would (a low ceiling stops the lifted capsule
    // where the unlifted one passes beneath).
    auto across = [&](const Attempt& a) { return glm::length(glm::vec2(a.centre.x - start.x, a.centre.z - start.z)); };
    const bool holds = CapsuleMover::StepHolds(attempt, start.y);
    if (!holds || across(attempt) + kMinMove < glm::length(horizontal)) {
      Attempt flat = mover.Run(start, horizontal, rise, fall, 0.0f, std::move(character.spareHits));
      if (!holds || across(flat) > across(attempt) + kMinMove) std::swap(attempt, flat);
      character.spareHits = std::move(flat.hits);
    }
  }
  // Bullet's sweeps can end a few centimetres deep against very large boxes;
  // settle out of any such overlap before the move is final.
  attempt.centre = mover.Depenetrate(attempt.centre, settled);

  character.position = attempt.centre - character.shape.center;
  character.grounded = HasFlag(attempt.flags, CollisionFlags::Below);
  PlaceCharacterBody(character);
  character.settled = settled;
  character.settledCentre = attempt.centre;
  character.settledAt = changes;
  result.flags = attempt.flags;
  result.grounded = character.grounded;
  result.moved = attempt.centre - begin;
  result.hits = std::move(attempt.hits);
}

CharacterId PhysicsScene::AddCharacter(const CharacterDesc& desc) {
  auto character = std::make_unique<CharacterRecord>();
  character->id = CharacterId{std::uint32_t(impl_->characters.size() + 1)};
  character->shape = Sanitized(desc.shape);
  character->position = IsFinite(desc.position) ? desc.position : glm::vec3(0.0f);

  BodyDesc body;
  body.shape = Capsule{character->shape.radius, character->shape.height, Axis::Y};
  body.pose.position = character->position;
  body.center = character->shape.center;
  body.layer = desc.layer;
  body.payload = desc.payload;
  character->body = impl_->CreateBody(body);
  BodyRecord& record = *impl_->Find(character->body);
  record.character = character->id;
  character->sweepShape = GrownCapsule(character->shape);

  const CharacterId id = character->id;
  impl_->characters.push_back(std::move(character));
  return id;
}

void PhysicsScene::RemoveCharacter(CharacterId id) {
  CharacterRecord* character = impl_->Find(id);
  if (!character) return;
  impl_->DestroyBody(character->body);
  impl_->characters[id.value - 1].reset();
}

BodyId PhysicsScene::CharacterBody(CharacterId id) const {
  const CharacterRecord* character = impl_->Find(id);
  return character ? character->body : BodyId{};
}

MoveResult PhysicsScene::Move(CharacterId id, glm::vec3 displacement) {
  MoveResult result;
  Move(id, displacement, result);
  return result;
}

void PhysicsScene::Move(CharacterId id, glm::vec3 displacement, MoveResult& result) {
  CharacterRecord* character = impl_->Find(id);
  if (character) {
    impl_->MoveCharacter(*character, displacement, result);
  } else {
    std::vector<CharacterHit> hits = std::move(result.hits);
    hits.clear();
    result = MoveResult{};
    result.hits = std::move(hits);
  }
}

void PhysicsScene::SetCharacterShape(CharacterId id, const CharacterShape& shape) {
  CharacterRecord* character = impl_->Find(id);
  if (!character) return;
  BodyRecord& body = *impl_->Find(character->body);
  character->shape = Sanitized(shape);
  // Bullet wants a body out of the world while its shape changes.
  const bool wasInWorld = body.inWorld;
  impl_->Extract(body);
  body.shape = BuildUprightCapsule(character->shape.radius, character->shape.height);
  body.body->setCollisionShape(body.shape.get());
  character->sweepShape = GrownCapsule(character->shape);
  impl_->PlaceCharacterBody(*character);
  if (wasInWorld) impl_->Insert(body);
}

CharacterShape PhysicsScene::GetCharacterShape(CharacterId id) const {
  const CharacterRecord* character = impl_->Find(id);
  return character ? character->shape : CharacterShape{};
}

void PhysicsScene::SetCharacterPosition(CharacterId id, glm::vec3 position) {
  CharacterRecord* character = impl_->Find(id);
  if (!character || !IsFinite(position)) return;
  character->position = position;
  impl_->PlaceCharacterBody(*character);
}

glm::vec3 PhysicsScene::GetCharacterPosition(CharacterId id) const {
  const CharacterRecord* character = impl_->Find(id);
  return character ? character->position : glm::vec3(0.0f);
}

bool PhysicsScene::IsGrounded(CharacterId id) const {
  const CharacterRecord* character = impl_->Find(id);
  return character && character->grounded;
}

}  // namespace platform::physics
