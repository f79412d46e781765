#pragma once
// A small, fully wired level for the player's tests: the player with its
// camera and hand models, a canvas holding one hidden object per button and
// hint field (named after the field), the inventory and its bar, the
// flashlight, the enemy with two spawn points, and whatever props a test adds
// in front of the camera.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/value.h"
#include "player/player_controller.h"
#include "testing/test_world.h"

namespace playertest {

using platform::Value;

// Straight ahead of the camera (the player stands at the origin facing +Z).
inline const platform::vec3 kAhead{0, 1.6f, 3};

struct RigOptions {
  int slots = 10;                       // slots of the inventory bar
  std::vector<int> presetIcons;         // slots whose icon the level already shows
  bool hud = true;                      // with a HUD listening to the inventory
  std::string probeType;                // a component type added to every canvas field object
  Value::Array props;                   // extra objects
};

// A prop on the interactable layer with a box collider.
Value Prop(const std::string& name, const std::string& tag, Value::Array components = {},
           platform::vec3 position = kAhead);
// A takeable inventory item.
Value ItemProp(const std::string& name, const std::string& tag = "Untagged", platform::vec3 position = kAhead);

Value PlayerRoom(const RigOptions& options = {});

// Field names of the controller that the rig wires to canvas objects.
const std::vector<std::string>& CanvasFields();

class PlayerTest : public ::testing::Test {
 protected:
  void Load(const RigOptions& options = {});
  game::PlayerController& player() { return t.Get<game::PlayerController>("Player"); }
  // The object wired in one of the controller's object fields.
  platform::Entity& Ui(const std::string& field);
  bool Shown(const std::string& field) { return Ui(field).ActiveInHierarchy(); }
  std::set<std::string> ShownCanvasFields();
  Value FieldValue(const std::string& field);
  // Sets a value field of the controller (flags, counts) through the registry.
  void SetField(const std::string& field, const Value& v);
  // A registered handler of the controller, as a button binding calls it.
  void Call(const std::string& method, platform::Entity* arg = nullptr);
  int LogCount(const std::string& text) const;
  bool PointerRed();

  platform::TestWorld t;
};

}  // namespace playertest
