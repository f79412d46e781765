#pragma once
// Doors the enemy swings by walking into their trigger volume, on every entry,
// silently: each class turns its own object to its own angles.
#include "platform/core/script.h"

namespace game {

// The shared entry reaction; a subclass names the target angles and the time.
class EnemyDoorTrigger : public platform::Script {
 public:
  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  virtual platform::vec3 Target(const platform::vec3& worldEuler) const = 0;
  virtual float Seconds() const { return 0.5f; }
};

class BrownDoorEnemy : public EnemyDoorTrigger {
 public:
  static void Describe(platform::TypeBuilder<BrownDoorEnemy>& t);
 protected:
  platform::vec3 Target(const platform::vec3& e) const override { return {e.x, 0, e.z}; }
};

class BasementDoorTrigger : public EnemyDoorTrigger {
 public:
  static void Describe(platform::TypeBuilder<BasementDoorTrigger>& t);
 protected:
  platform::vec3 Target(const platform::vec3& e) const override { return {e.x, e.y, 0}; }
};

class SecondLvlDoor : public EnemyDoorTrigger {
 public:
  static void Describe(platform::TypeBuilder<SecondLvlDoor>& t);
 protected:
  platform::vec3 Target(const platform::vec3& e) const override { return {e.x, 110, e.z}; }
  float Seconds() const override { return 1; }
};

}  // namespace game
