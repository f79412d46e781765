#pragma once
// A small room for the movement tests: a floor whose top is at y = 0, the
// player's body standing at the origin facing +Z (capsule 2 high, radius
// 0.5, camera 0.8 above the centre), the enemy's state machine, the enemy
// marker, and a canvas with the blood overlay, the joystick images and the
// look panel (the right half of the 1280 x 720 screen, with a swipe script).
// Tests add objects and override the body's settings.
#include <string>

#include <gtest/gtest.h>

#include "movement/first_person_controller.h"
#include "platform/core/value.h"
#include "testing/fields.h"
#include "testing/test_world.h"

namespace movementtest {

using platform::Value;
using platform::vec3;

// Where the capsule's centre rests on the floor: half its height plus the
// skin width, plus the mover's own small gap.
inline constexpr float kRestHeight = 1.08f;

Value Vec(vec3 v);
Value Comp(const std::string& type, Value::Object fields = {});
// A box: a static collider unless `body` adds a RigidBody.
Value Box(const std::string& name, vec3 position, vec3 size, const std::string& tag = "Untagged",
          Value::Array extra = {});

struct RoomOptions {
  Value::Object body;      // FirstPersonController fields over the defaults
  Value::Array player;     // more components on the player
  Value::Array objects;    // more objects in the room
  vec3 start{0, kRestHeight, 0};
  bool floor = true;
};

Value BodyRoom(const RoomOptions& o = {});

using platform::FieldOf;
float FloatOf(const platform::Component& c, const std::string& name);
bool BoolOf(const platform::Component& c, const std::string& name);
vec3 Vec3Of(const platform::Component& c, const std::string& name);
using platform::SetFieldOf;

class BodyTest : public ::testing::Test {
 protected:
  void Load(const RoomOptions& o = {});
  game::FirstPersonController& body() { return t.Get<game::FirstPersonController>("Player"); }
  platform::CharacterCapsule& capsule() { return t.Get<platform::CharacterCapsule>("Player"); }
  platform::AnimationGraph& cameraGraph() { return t.Get<platform::AnimationGraph>("Player/Camera"); }
  float F(const std::string& field) { return FloatOf(body(), field); }
  bool B(const std::string& field) { return BoolOf(body(), field); }
  vec3 V(const std::string& field) { return Vec3Of(body(), field); }
  // Frames until the body stands on the ground (fails after two seconds).
  void Settle();
  // Holds the joystick at (h, v).
  void Joystick(float h, float v);

  platform::TestWorld t;
};

}  // namespace movementtest
