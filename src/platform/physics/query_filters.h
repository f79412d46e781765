#pragma once
// Nearest-hit callbacks for rays and sweeps that judge bodies by their record
// (layer, trigger flag) instead of Bullet's two-way filter bits (internal).
#include "platform/physics/scene_impl.h"

namespace platform::physics {

struct QueryFilter {
  std::uint32_t layerMask = 0xFFFFFFFFu;
  bool hitTriggers = true;
  const btCollisionObject* ignore = nullptr;

  bool Accepts(const btCollisionObject* object) const {
    const BodyRecord* record = RecordOf(object);
    if (!record || object == ignore) return false;
    if (record->trigger && !hitTriggers) return false;
    return (layerMask >> record->layer & 1u) != 0;
  }
};

class NearestRay : public btCollisionWorld::RayResultCallback {
 public:
  explicit NearestRay(const QueryFilter& filter) : filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  btVector3 normal{0, 0, 0};

 private:
  QueryFilter filter_;
};

// Nearest sweep hit. A sweep that starts touching a collider gets fraction 0
// and an arbitrary normal from Bullet; casts skip those, the character mover
// instead skips surfaces it is moving away from (see character_mover.cpp).
class NearestSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  enum class Skip { StartContacts, SurfacesBehind };

  NearestSweep(const QueryFilter& filter, Skip skip, const btVector3& direction)
      : filter_(filter), skip_(skip), direction_(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? result.m_hitNormalLocal
                            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (skip_ == Skip::StartContacts && result.m_hitFraction <= 0) return m_closestHitFraction;
    // Moving along or away from a surface never blocks.
    if (skip_ == Skip::SurfacesBehind && n.dot(direction_) > btScalar(-1e-4)) return m_closestHitFraction;
    if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    object = result.m_hitCollisionObject;
    normal = n;
    point = result.m_hitPointLocal;  // Bullet passes the world point here
    return result.m_hitFraction;
  }

  bool HasHit() const { return object != nullptr; }

  const btCollisionObject* object = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

 private:
  QueryFilter filter_;
  Skip skip_;
  btVector3 direction_;
};

}  // namespace platform::physics
