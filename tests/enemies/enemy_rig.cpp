/*
 * Builds scene objects as JSON values and loads them together with the fixture level into the test
 * world. The helpers return plain values for Load's list, so a test picks its extra objects before
 * it calls Load. Placing, measuring and log counting work on the running world afterwards, looking
 * entities up by path.
 */
#include "enemy_rig.h"

#include <fstream>
#include <sstream>

#include "game_types.h"
#include "platform/content/prefs.h"
#include "platform/core/json_value.h"
#include "platform/core/registry.h"

namespace enemytest {

Value Vec(vec3 v) { return Value::Array{v.x, v.y, v.z}; }

Value Comp(const std::string& type, Value::Object fields) {
  // Written last, so a "type" already in the given fields is replaced.
  fields["type"] = type;
  return fields;
}

Value Trigger(const std::string& name, vec3 position, vec3 size, Value::Array components, bool active) {
  Value::Array comps = {Comp("BoxCollider", {{"isTrigger", true}, {"size", Vec(size)}})};
  for (auto& c : components) comps.push_back(c);
  return Value::Object{{"name", name}, {"position", Vec(position)}, {"active", active}, {"components", comps}};
}

Value Marker(const std::string& name, vec3 position, bool active) {
  return Value::Object{{"name", name}, {"position", Vec(position)}, {"active", active}};
}

void EnemyTest::Load(Value::Array extra, int bunnyOn) {
  std::ifstream in(std::string(CRONEHOUSE_ASSET_DIR) + "/scenes/fixtures/enemy_house.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Value> scene = platform::ParseJson(text.str(), &error);
  ASSERT_TRUE(scene) << error;
  for (auto& o : extra) scene->AsObject()["objects"].AsArray().push_back(o);
  // Set before the scene loads, so start-up code can already read it.
  if (bunnyOn >= 0) t.world.prefs().SetInt("BunnyOn", bunnyOn);
  ASSERT_TRUE(t.Load(scene->ToString())) << t.FaultText();
}

void EnemyTest::PlaceEnemy(vec3 at, const std::string& path) {
  platform::NavAgent& a = agent(path);
  a.SetEnabled(false);
  t.Get(path).transform().SetPosition(at);
  a.SetEnabled(true);
  // Drops any path from before the move, which would lead the enemy off its new place.
  a.ResetPath();
}

void EnemyTest::PlacePlayer(vec3 at) { player().transform().SetPosition(at); }

// Height counts: 5 units apart on the floor and 1 in height gives about 5.1.
float EnemyTest::Distance(const std::string& path) {
  return glm::distance(player().transform().Position(), t.Get(path).transform().Position());
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int EnemyTest::LogCount(const std::string& text) const {
  int n = 0;
  for (const auto& line : t.LogLines())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace enemytest
