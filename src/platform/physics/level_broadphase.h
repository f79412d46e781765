#pragma once
// Internal to the physics backend: Bullet's two-tree broadphase, taught to
// take a level's static bodies in one go.
//
// Bullet puts every new body in its tree of moving bodies, one descent of
// the tree per insertion, and moves the ones that stay still to its tree of
// fixed bodies one by one at the next steps: for a level of 100,000 walls
// that is most of the load. Here a static body waits in a list until the
// broadphase is next asked anything (a cast, a step, another body that is
// not static), and the waiting ones join the fixed tree together, built top
// down in one pass when they are many. Everything a caller can see is as
// Bullet's: the same proxies and ids in the same order, the same pairs
// (found for each waiting body, in creation order, when it joins), bounds
// set on a waiting body kept for when it joins. A static body whose bounds
// change stays in the fixed tree, where Bullet would move it out and back.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace platform::physics {

class LevelBroadphase : public btDbvtBroadphase {
 public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;

  // Puts the waiting static bodies into the fixed tree now.
  void Flush();
  // Rebuilds the tree of moving bodies top down (after a load left it
  // lopsided); the fixed tree is built well as it fills. Waiting bodies
  // keep waiting: the step widens their bounds before they join.
  void OptimizeMoving();
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  std::vector<btDbvtProxy*> waiting_;
  btVector3 waitingMin_{0, 0, 0}, waitingMax_{0, 0, 0};
};

}  // namespace platform::physics
