#include "platform/physics/level_broadphase.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace platform::physics {

namespace {

void Append(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

// Nodes are made and freed as Bullet's own tree makes and frees them, so
// the tree can take them over.
btDbvtNode* NewNode() { return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(); }

// Pairs of one body that joins a tree, as Bullet finds them for a new body.
struct Joiner : btDbvt::ICollide {
  btDbvtBroadphase* broadphase = nullptr;
  btDbvtProxy* proxy = nullptr;
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other == proxy) return;
    btDbvtProxy* a = other;
    btDbvtProxy* b = proxy;
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    broadphase->m_paircache->addOverlappingPair(a, b);
    ++broadphase->m_newpairs;
  }
};

// The leaves of a tree, its inner nodes freed.
void TakeLeaves(btDbvtNode* node, std::vector<btDbvtNode*>& leaves) {
  if (!node) return;
  if (node->isleaf()) {
    leaves.push_back(node);
    return;
  }
  TakeLeaves(node->childs[0], leaves);
  TakeLeaves(node->childs[1], leaves);
  btAlignedFree(node);
}

// Top down: halves at the median of the longest side of the leaves' centres.
btDbvtNode* Build(btDbvtNode** first, btDbvtNode** last, btDbvtNode* parent) {
  if (last - first == 1) {
    (*first)->parent = parent;
    return *first;
  }
  btVector3 low = (*first)->volume.Center(), high = low;
  for (btDbvtNode** n = first + 1; n != last; ++n) {
    const btVector3 c = (*n)->volume.Center();
    low.setMin(c);
    high.setMax(c);
  }
  const int axis = (high - low).maxAxis();
  btDbvtNode** middle = first + (last - first) / 2;
  std::nth_element(first, middle, last, [axis](const btDbvtNode* a, const btDbvtNode* b) {
    const btScalar ca = a->volume.Center()[axis], cb = b->volume.Center()[axis];
    if (ca != cb) return ca < cb;
    return static_cast<const btDbvtProxy*>(a->data)->m_uniqueId < static_cast<const btDbvtProxy*>(b->data)->m_uniqueId;
  });
  btDbvtNode* node = NewNode();
  node->parent = parent;
  node->childs[0] = Build(first, middle, node);
  node->childs[1] = Build(middle, last, node);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

}  // namespace

btBroadphaseProxy* LevelBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  const auto* object = static_cast<const btCollisionObject*>(userPtr);
  if (!object || !object->isStaticObject()) {
    Flush();  // a moving body pairs with the static ones made before it
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
  }
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->stage = STAGECOUNT;
  proxy->m_uniqueId = ++m_gid;
  proxy->leaf = nullptr;  // waiting
  Append(proxy, m_stageRoots[STAGECOUNT]);
  if (waiting_.empty()) {
    waitingMin_ = aabbMin;
    waitingMax_ = aabbMax;
  }
  waitingMin_.setMin(aabbMin);
  waitingMax_.setMax(aabbMax);
  waiting_.push_back(proxy);
  return proxy;
}

void LevelBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  Flush();
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void LevelBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (!proxy->leaf) {
    // Still waiting: it joins with these bounds (and finds its pairs then).
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    waitingMin_.setMin(aabbMin);
    waitingMax_.setMax(aabbMax);
    return;
  }
  Flush();
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (proxy->stage == STAGECOUNT && object && object->isStaticObject()) {
    // A static body's bounds change where it stands (Bullet widens them by
    // the contact threshold at its first step): Bullet would move it to the
    // tree of moving bodies and back two steps later, one descent each
    // way. It stays in the fixed tree, whose boxes above it grow to hold it.
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    btDbvtNode* node = proxy->leaf;
    node->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvtNode* parent = node->parent; parent; node = parent, parent = parent->parent) {
      if (parent->volume.Contain(node->volume)) break;
      Merge(parent->childs[0]->volume, parent->childs[1]->volume, parent->volume);
    }
    Joiner joiner;
    joiner.broadphase = this;
    joiner.proxy = proxy;
    m_sets[DYNAMIC_SET].collideTV(m_sets[DYNAMIC_SET].m_root, proxy->leaf->volume, joiner);
    m_sets[FIXED_SET].collideTV(m_sets[FIXED_SET].m_root, proxy->leaf->volume, joiner);
    m_needcleanup = true;
    return;
  }
  btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
}

void LevelBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  Flush();
  btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void LevelBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  Flush();
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void LevelBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  Flush();
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void LevelBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
  if (waiting_.empty()) return;
  if (!m_sets[0].m_root && !m_sets[1].m_root) {
    aabbMin = waitingMin_;
    aabbMax = waitingMax_;
    return;
  }
  aabbMin.setMin(waitingMin_);
  aabbMax.setMax(waitingMax_);
}

void LevelBroadphase::resetPool(btDispatcher* dispatcher) {
  Flush();
  btDbvtBroadphase::resetPool(dispatcher);
}

void LevelBroadphase::Flush() {
  if (waiting_.empty()) return;
  btDbvt& fixed = m_sets[FIXED_SET];
  // A few bodies into a large tree go in one by one, as Bullet would put
  // them; many are built into it together.
  if (waiting_.size() * 8 < static_cast<std::size_t>(fixed.m_leaves)) {
    for (btDbvtProxy* p : waiting_) p->leaf = fixed.insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
  } else {
    std::vector<btDbvtNode*> leaves;
    leaves.reserve(static_cast<std::size_t>(fixed.m_leaves) + waiting_.size());
    TakeLeaves(fixed.m_root, leaves);
    for (btDbvtProxy* p : waiting_) {
      btDbvtNode* leaf = NewNode();
      leaf->volume = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
      leaf->data = p;
      leaf->childs[1] = nullptr;
      p->leaf = leaf;
      leaves.push_back(leaf);
    }
    fixed.m_root = Build(leaves.data(), leaves.data() + leaves.size(), nullptr);
    fixed.m_leaves = static_cast<int>(leaves.size());
  }
  // Pairs with what is already there, body by body in the order they came.
  Joiner joiner;
  joiner.broadphase = this;
  for (btDbvtProxy* p : waiting_) {
    joiner.proxy = p;
    m_sets[DYNAMIC_SET].collideTV(m_sets[DYNAMIC_SET].m_root, p->leaf->volume, joiner);
    fixed.collideTV(fixed.m_root, p->leaf->volume, joiner);
  }
  waiting_.clear();
  m_needcleanup = true;
}

void LevelBroadphase::OptimizeMoving() { m_sets[DYNAMIC_SET].optimizeTopDown(); }

}  // namespace platform::physics
