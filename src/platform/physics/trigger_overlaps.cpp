// Trigger overlaps, measured after each step.
//
// Each enabled trigger tests the bodies its bounds touch afresh instead of
// reading the simulation's cached manifolds: cached contact points outlive the
// overlap that made them, so an object that leaves along the contact normal
// would exit a step late. A fresh test also sees static and kinematic bodies,
// which the simulation never pairs with each other.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/scene_impl.h"

namespace platform::physics {
namespace {

// Faces that merely touch (a volume resting on the floor) must read as apart
// every step, not flicker with rounding: overlap means a little more than that.
constexpr btScalar kMinOverlap = btScalar(1e-4);

// Bodies whose bounds touch the trigger's, minus the ones it does not pair with.
struct Candidates : btBroadphaseAabbCallback {
  explicit Candidates(std::vector<const BodyRecord*>& room) : found(room) {}
  const BodyRecord* trigger = nullptr;
  std::vector<const BodyRecord*>& found;  // the scene's, reused step after step

  bool process(const btBroadphaseProxy* proxy) override {
    const BodyRecord* other = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Two triggers make one pair, owned by the lower id; scenery is no
    // partner for scenery.
    if (other && other != trigger && !(other->trigger && other->id < trigger->id) &&
        !(other->scenery && trigger->scenery))
      found.push_back(other);
    return true;
  }
};

struct AnyPenetration : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet also reports points a little apart; only real overlap counts.
    if (point.getDistance() < -kMinOverlap) found = true;
    return 0;
  }
};

bool Overlap(btCollisionWorld& world, const BodyRecord& a, const BodyRecord& b) {
  const btCollisionShape& shapeA = *a.shape;
  const btCollisionShape& shapeB = *b.shape;
  if (shapeA.isConvex() && shapeB.isConvex()) {
    // A distance query, not a contact: no penetration depth is needed, and
    // working it out (EPA) is what makes contact tests slow.
    const btTransform& ta = a.body->getWorldTransform();
    const btTransform& tb = b.body->getWorldTransform();
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(&shapeA), ta,
                                  static_cast<const btConvexShape*>(&shapeB), tb, guess, result)) {
      // Distance between the shapes' cores; their margins make up the rest.
      return result.distance < shapeA.getMargin() + shapeB.getMargin() - kMinOverlap;
    }
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  }
  AnyPenetration contact;
  world.contactPairTest(a.body.get(), b.body.get(), contact);
  return contact.found;
}

}  // namespace

void PhysicsScene::Impl::UpdateOverlaps() {
  current.clear();
  Candidates candidates(candidateRoom);
  for (BodyId id : triggers) {
    const BodyRecord* record = Find(id);
    if (!record || !record->inWorld) continue;
    candidates.trigger = record;
    candidates.found.clear();
    btVector3 low, high;
    record->shape->getAabb(record->body->getWorldTransform(), low, high);
    broadphase.aabbTest(low, high, candidates);
    std::sort(candidates.found.begin(), candidates.found.end(),
              [](const BodyRecord* x, const BodyRecord* y) { return x->id < y->id; });
    for (const BodyRecord* other : candidates.found) {
      ++overlapTests;
      if (Overlap(world, *record, *other)) current.push_back({record->id, other->id, record->payload, other->payload});
    }
  }
  // Triggers are visited in id order and their partners sorted, so `current`
  // is already in (trigger, other) order; merge it with the last step's.
  events.clear();
  auto previous = overlaps.begin();
  auto now = current.begin();
  auto emit = [this](OverlapPhase phase, const OverlapPair& pair) {
    events.push_back({phase, pair.trigger, pair.other, pair.triggerPayload, pair.otherPayload});
  };
  while (previous != overlaps.end() || now != current.end()) {
    if (now == current.end() || (previous != overlaps.end() && previous->Before(*now))) {
      emit(OverlapPhase::Exit, *previous++);
    } else if (previous == overlaps.end() || now->Before(*previous)) {
      emit(OverlapPhase::Enter, *now++);
    } else {
      emit(OverlapPhase::Stay, *now++);
      ++previous;
    }
  }
  overlaps.swap(current);
}

}  // namespace platform::physics
