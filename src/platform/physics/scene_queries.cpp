// Ray and sphere casts.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/query_filters.h"
#include "platform/physics/ray_shapes.h"

namespace platform::physics {
namespace {

// The usable part of a cast. The length is kept beside the two ends so that a hit fraction can be
// turned back into a distance with one multiplication.
struct CastLine {
  btVector3 from, to;
  float length = 0;
};

// Callers pass "infinitely far" as a huge distance. Bullet measures mesh and
// sweep hits as a fraction of the line, so a line millions of metres long
// loses centimetres of precision: end it where the world ends instead.
std::optional<CastLine> MakeLine(const btBroadphaseInterface& broadphase, glm::vec3 origin, glm::vec3 direction,
                                 float maxDistance, float radius) {
  const float length2 = glm::dot(direction, direction);
  // Negated comparisons are true for NaN, so a NaN maxDistance is refused along with zero and
  // negative ones. An infinite one passes and is cut to the reach below. The direction is compared
  // squared, so anything up to about 1e-6 long is too short to normalise.
  if (!IsFinite(origin) || !IsFinite(direction) || !(length2 > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
  btVector3 low, high;
  broadphase.getBroadphaseAabb(low, high);
  const btVector3 from = ToBt(origin);
  // On each axis, takes the world face farther from the start, which makes the vector's length the
  // distance to the farthest corner. With x bounds of -100 and 100 and a start at 30, x gives 130.
  // It holds for a start outside the bounds too.
  const btVector3 farCorner(std::max(std::abs(low.x() - from.x()), std::abs(high.x() - from.x())),
                            std::max(std::abs(low.y() - from.y()), std::abs(high.y() - from.y())),
                            std::max(std::abs(low.z() - from.z()), std::abs(high.z() - from.z())));
  // A sphere's centre may have to travel past the corner, hence the radius, and one more unit
  // keeps the end clear of the boundary. A corner 200 away and a radius of 0.5 give 201.5.
  const float reach = float(farCorner.length()) + radius + 1.0f;
  CastLine line;
  line.length = std::min(maxDistance, reach);
  line.from = from;
  line.to = from + ToBt(direction / std::sqrt(length2)) * line.length;
  return line;
}

// Walks Bullet's broadphase tree along the ray and tests each candidate
// itself: closed-form for primitives, Bullet's triangle tree for meshes.
class NearestRayCaster : public btBroadphaseRayCallback {
 public:
  // The two ends must differ, because the direction is normalised from their difference.
  NearestRayCaster(const QueryFilter& filter, const btVector3& from, const btVector3& to)
      : filter_(filter), from_(from), to_(to) {
    direction_ = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // The broadphase's box test reads these inherited fields. A zero component gets a huge
      // inverse instead of a division by zero, and the sign marks axes the ray runs down: (0, -1,
      // 0) gives inverses (huge, -1, huge) and signs 0, 1, 0.
      m_rayDirectionInverse[i] = direction_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction_[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The tree walk gets the full length here, while bestT shrinks with each nearer hit and
    // shortens the shape tests that follow.
    m_lambda_max = direction_.dot(to - from);
    bestT = m_lambda_max;
  }

  // Returns true on every path: candidates do not arrive sorted by distance, so a later one may
  // still be nearer.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter_.Accepts(object)) return true;
    const btTransform& transform = object->getWorldTransform();
    const btCollisionShape& shape = *object->getCollisionShape();
    // The ray is moved into the shape's space instead of the shape into the world's. A rotation's
    // transpose is its inverse and keeps lengths, so t stays a world distance comparable between
    // bodies.
    const btVector3 origin = transform.invXform(from_);
    const btVector3 direction = transform.getBasis().transpose() * direction_;
    std::optional<LocalRayHit> hit;
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        hit = RayBox(origin, direction, bestT, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        hit = RaySphere(origin, direction, bestT, static_cast<const btSphereShape&>(shape).getRadius());
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        hit = RayCapsule(origin, direction, bestT, capsule.getRadius(), capsule.getHalfHeight(), capsule.getUpAxis());
        break;
      }
      default:
        hit = MeshHit(object, shape, transform);
        if (hit) {
          // No comparison with bestT is needed here, because MeshHit starts its search from that
          // limit.
          bestT = hit->t;
          this->object = object;
          normal = hit->normal;  // already in world space
        }
        return true;
    }
    // Strictly less, so on a tie the earlier candidate stays. The local normal needs only the
    // rotation to return to world space.
    if (hit && hit->t < bestT) {
      bestT = hit->t;
      this->object = object;
      normal = transform.getBasis() * hit->normal;
    }
    return true;
  }

  // Stays null until something is hit, which is how Raycast tells a miss.
  const btCollisionObject* object = nullptr;
  btScalar bestT = 0;
  btVector3 normal{0, 0, 0};

 private:
  // Meshes keep Bullet's own ray test, limited to the nearest hit so far.
  std::optional<LocalRayHit> MeshHit(const btCollisionObject* object, const btCollisionShape& shape,
                                     const btTransform& transform) const {
    const btScalar length = direction_.dot(to_ - from_);
    NearestRay nearest(QueryFilter{});
    // Bullet works in fractions of the whole line, bestT in distance. On a line of 200 with bestT
    // at 50 the search starts from 0.25, and a hit at 0.1 comes back as t = 20.
    nearest.m_closestHitFraction = bestT / length;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to_), const_cast<btCollisionObject*>(object),
                                    &shape, transform, nearest);
    if (!nearest.hasHit()) return std::nullopt;
    return LocalRayHit{nearest.m_closestHitFraction * length, nearest.normal};
  }

  QueryFilter filter_;
  btVector3 from_, to_, direction_;
};

}  // namespace

std::optional<Hit> PhysicsScene::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                         std::uint32_t layerMask, bool hitTriggers, BodyId ignore) const {
  const auto line = MakeLine(impl_->broadphase, origin, direction, maxDistance, 0.0f);
  if (!line) return std::nullopt;
  NearestRayCaster caster(QueryFilter{layerMask, hitTriggers, impl_->ObjectOf(ignore)}, line->from, line->to);
  impl_->broadphase.rayTest(line->from, line->to, caster);
  if (!caster.object) return std::nullopt;
  const BodyRecord* record = RecordOf(caster.object);
  const float distance = float(caster.bestT);
  // Normalising again cannot divide by zero, since MakeLine has already turned away directions
  // that are too short.
  return Hit{record->id, record->payload, origin + glm::normalize(direction) * distance,
             UnitOr(caster.normal, -glm::normalize(direction)), distance};
}

std::optional<Hit> PhysicsScene::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers, BodyId ignore) const {
  // Refuses NaN, zero, negative and infinite radii before the radius enters the line's reach.
  if (!(radius > 0.0f) || !std::isfinite(radius)) return std::nullopt;
  const auto line = MakeLine(impl_->broadphase, origin, direction, maxDistance, radius);
  if (!line) return std::nullopt;
  btSphereShape sphere(radius);
  const btVector3 along = (line->to - line->from).normalized();
  NearestSweep nearest(QueryFilter{layerMask, hitTriggers, impl_->ObjectOf(ignore)}, NearestSweep::Skip::StartContacts,
                       along);
  impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), line->from),
                               btTransform(btQuaternion::getIdentity(), line->to), nearest);
  if (!nearest.HasHit()) return std::nullopt;
  const BodyRecord* record = RecordOf(nearest.object);
  // The fraction belongs to the shortened line, so it is scaled by line->length and not by
  // maxDistance: 0.25 of a line cut to 200 is 50. This is how far the sphere's centre moved.
  return Hit{record->id, record->payload, ToGlm(nearest.point), UnitOr(nearest.normal, -glm::normalize(direction)),
             float(nearest.m_closestHitFraction) * line->length};
}

}  // namespace platform::physics
