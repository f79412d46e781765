/*
 * Builds the scene text for the player body tests and gives their fixture its shared steps.
 * BodyRoom assembles a floor, player, enemy, marker and canvas from plain values, merges in what a
 * test's RoomOptions add, and Load passes the result to the world as JSON. The controller finds
 * its partners by the object paths written here, so renaming an object means changing the matching
 * field too. After loading, tests settle the body on the ground, drive it with the joystick axes
 * and read component fields by name.
 */
#include "body_rig.h"

#include "game_types.h"
#include "platform/services/input.h"
#include "platform/core/registry.h"

namespace movementtest {

Value Vec(vec3 v) { return Value::Array{v.x, v.y, v.z}; }

// The type is written last and so wins over any "type" among the given fields.
Value Comp(const std::string& type, Value::Object fields) {
  fields["type"] = type;
  return fields;
}

// The size is applied as the object's scale, with the collider left at its defaults. The floor,
// centred at y -0.5 and 1 high, therefore has its top at y 0.
Value Box(const std::string& name, vec3 position, vec3 size, const std::string& tag, Value::Array extra) {
  Value::Array comps = {Comp("BoxCollider")};
  for (auto& c : extra) comps.push_back(c);
  return Value::Object{{"name", name}, {"tag", tag}, {"position", Vec(position)}, {"scale", Vec(size)}, {"components", comps}};
}

Value BodyRoom(const RoomOptions& o) {
  Value::Object fpc = {{"m_IsWalking", true},
                       {"m_WalkSpeed", 2},
                       {"m_RunSpeed", 4},
                       {"m_RunstepLenghten", 0.7},
                       {"m_JumpSpeed", 5},
                       {"m_StickToGroundForce", 10},
                       {"m_GravityMultiplier", 2},
                       {"m_StepInterval", 1.5},
                       {"m_JumpSound", "jump"},
                       {"m_LandSound", "land"},
                       {"enemyAC", "Crone"},
                       {"enemy", "EnemyMarker"},
                       {"image", "Canvas/Blood"},
                       {"joystickbg", "Canvas/JoystickBg"},
                       {"joystick", "Canvas/JoystickBg/Joystick"},
                       {"touchScreen", "Canvas/TouchPanel"}};
  // A test's field replaces the default of the same name, or is added if there is none:
  // m_WalkSpeed set to 3 takes the place of the 2 above.
  for (const auto& [k, v] : o.body) fpc[k] = v;

  Value::Array playerComps = {Comp("CharacterCapsule", {{"radius", 0.5}, {"height", 2}}), Comp("AudioSource"),
                              Comp("FirstPersonController", fpc)};
  for (const auto& c : o.player) playerComps.push_back(c);
  Value camera = Value::Object{{"name", "Camera"},
                               {"position", Vec({0, 0.8f, 0})},
                               {"components", Value::Array{Comp("Camera"), Comp("AnimationGraph")}}};
  Value player = Value::Object{{"name", "Player"},
                               {"tag", "Player"},
                               {"position", Vec(o.start)},
                               {"components", playerComps},
                               {"children", Value::Array{camera}}};

  // The order matters to the blood overlay below, which replaces the component at index 1, the
  // Image.
  auto widget = [](const std::string& name, Value::Object rect, Value::Array more = {}) {
    Value::Array comps = {Comp("UiRect", std::move(rect)), Comp("Image")};
    for (auto& c : more) comps.push_back(c);
    return Value::Object{{"name", name}, {"components", comps}};
  };
  Value::Object blood = widget("Blood", {{"anchorMin", Value::Array{0, 0}}, {"anchorMax", Value::Array{1, 1}}, {"sizeDelta", Value::Array{0, 0}}});
  // The overlay starts disabled, as the capture tests expect it to be switched on. It covers the
  // whole canvas, so it must not take raycasts, or it would block the joystick and touch panel.
  blood["components"].AsArray()[1] = Comp("Image", {{"enabled", false}, {"raycastTarget", false}});
  Value::Object joystickBg = widget("JoystickBg", {{"anchorMin", Value::Array{0, 0}}, {"anchorMax", Value::Array{0, 0}},
                                                   {"anchoredPosition", Value::Array{200, 200}}, {"sizeDelta", Value::Array{240, 240}}});
  joystickBg["children"] = Value::Array{widget("Joystick", {{"sizeDelta", Value::Array{100, 100}}})};
  // Anchored from 0.5 to 1 across, the panel covers the right half of the screen and leaves the
  // joystick's corner free.
  Value touchPanel = widget("TouchPanel",
                            {{"anchorMin", Value::Array{0.5, 0}}, {"anchorMax", Value::Array{1, 1}}, {"sizeDelta", Value::Array{0, 0}}},
                            {Comp("SwipeRotationPlayer", {{"player", "Player"}})});
  Value canvas = Value::Object{{"name", "Canvas"},
                               {"components", Value::Array{Comp("Canvas")}},
                               {"children", Value::Array{blood, joystickBg, touchPanel}}};

  Value::Array objects;
  if (o.floor) objects.push_back(Box("Floor", {0, -0.5f, 0}, {40, 1, 40}));
  objects.push_back(player);
  // The enemy has no collider, so the body cannot touch it. Tests of contact add their own tagged
  // volume through the options.
  objects.push_back(Value::Object{{"name", "Crone"}, {"tag", "Enemy"}, {"position", Vec({0, 0, 10})},
                                  {"components", Value::Array{Comp("AnimationGraph")}}});
  objects.push_back(Value::Object{{"name", "EnemyMarker"}, {"position", Vec({0, 0, 10})}});
  objects.push_back(canvas);
  for (const auto& x : o.objects) objects.push_back(x);
  return Value::Object{{"name", "BodyRoom"}, {"objects", objects}};
}

float FloatOf(const platform::Component& c, const std::string& name) {
  return static_cast<float>(FieldOf(c, name).AsNumber());
}

bool BoolOf(const platform::Component& c, const std::string& name) { return FieldOf(c, name).AsBool(); }

vec3 Vec3Of(const platform::Component& c, const std::string& name) {
  const Value v = FieldOf(c, name);
  return vec3(v.AsArray()[0].AsNumber(), v.AsArray()[1].AsNumber(), v.AsArray()[2].AsNumber());
}

// A failed load ends only this function, not the calling test, and reports the world's fault text.
void BodyTest::Load(const RoomOptions& o) { ASSERT_TRUE(t.Load(BodyRoom(o).ToString())) << t.FaultText(); }

void BodyTest::Settle() {
  // Waits for the controller's own flag as well as the capsule's, so the landing is already behind
  // it when a test begins. The limit of 120 frames keeps a room without a floor from looping
  // forever.
  for (int i = 0; i < 120 && !(capsule().IsGrounded() && B("m_PreviouslyGrounded")); ++i) t.Frames(1);
  ASSERT_TRUE(capsule().IsGrounded()) << "the body never reached the ground";
}

// The axes hold their values across frames, so one call with (0, 1) keeps the body walking forward
// until the next call.
void BodyTest::Joystick(float h, float v) {
  t.input().SetAxis("Horizontal", h);
  t.input().SetAxis("Vertical", v);
}

}  // namespace movementtest
