#pragma once
// The enemies' test level: assets/scenes/fixtures/enemy_house.json, a walled
// 20 x 20 floor with an inner wall along z = 0 (open at its east end,
// x > 6), the Crone on a two-waypoint loop north of the wall, two spawn
// points, a locker in the south-west corner, the capture panels and the
// fully wired player. Tests add objects to it before loading.
#include <string>

#include <gtest/gtest.h>

#include "enemies/enemy_controller.h"
#include "movement/first_person_controller.h"
#include "platform/core/value.h"
#include "platform/navigation/navigation.h"
#include "platform/services/animation.h"
#include "player/player_controller.h"
#include "testing/fields.h"
#include "testing/test_world.h"

namespace enemytest {

using platform::Value;
using platform::vec3;

Value Vec(vec3 v);
Value Comp(const std::string& type, Value::Object fields = {});
// A trigger box (its collider only reports overlaps) with scripts on it.
Value Trigger(const std::string& name, vec3 position, vec3 size, Value::Array components, bool active = true);
// A plain marker object (a spawn point, a destination).
Value Marker(const std::string& name, vec3 position, bool active = true);

using platform::FieldOf;
using platform::SetFieldOf;

class EnemyTest : public ::testing::Test {
 protected:
  // Loads the level with `extra` objects added; "BunnyOn" as given (-1: absent).
  void Load(Value::Array extra = {}, int bunnyOn = 1);

  game::EnemyController& enemy(const std::string& path = "Crone") { return t.Get<game::EnemyController>(path); }
  platform::NavAgent& agent(const std::string& path = "Crone") { return t.Get<platform::NavAgent>(path); }
  platform::AnimationGraph& graph(const std::string& path = "Crone") { return t.Get<platform::AnimationGraph>(path); }
  game::PlayerController& record() { return t.Get<game::PlayerController>("Player"); }
  game::FirstPersonController& body() { return t.Get<game::FirstPersonController>("Player"); }
  platform::Entity& player() { return t.Get("Player"); }
  bool Shown(const std::string& path) { return t.Get(path).ActiveInHierarchy(); }

  // Puts the enemy (agent switched off around the move, so it stays put
  // until a destination comes) and the player's body.
  void PlaceEnemy(vec3 at, const std::string& path = "Crone");
  void PlacePlayer(vec3 at);
  // Keeps the enemy where it stands: no walking between frames.
  void Freeze(const std::string& path = "Crone") { agent(path).isStopped = true; }
  float Distance(const std::string& path = "Crone");
  int LogCount(const std::string& text) const;
  // Game time until `seconds` after `start`.
  void At(double start, double seconds) { t.Step(start + seconds - t.world.time.time); }

  platform::TestWorld t;
};

}  // namespace enemytest
