/*
 * Builds a complete player scene as a JSON value and gives tests access to the loaded player by
 * field and method name. The object fields registered for PlayerController drive the canvas: the
 * same list creates the objects, wires them to the controller and later reports which are shown.
 * Load turns the scene into text and passes it to the test world, and it must succeed before the
 * helpers that reach the player are used. Those helpers go through the type registry, so a field
 * or method has to be registered to be reachable.
 */
#include "player_rig.h"

#include <algorithm>

#include "game_types.h"
#include "platform/core/registry.h"
#include "platform/services/ui.h"

namespace playertest {

namespace {

// Each name serves both as a controller field and as the object under the player's hand that the
// field points to. A new model field belongs here; otherwise CanvasFields takes it for a canvas
// object.
const std::vector<std::string> kModels = {"key",        "silverKey",   "silverKey1", "hammer1",    "File",
                                          "pannelDoor", "hammer2",     "GoldenLockkey", "keyholekey", "mainGatekey",
                                          "wireCutter", "flashLight",  "ScrewDriver", "SafeKey",    "Gear",
                                          "plunger",    "NailGun"};
// Object fields that are neither models nor canvas objects. Controller wires them to other places
// by hand, except rayCastObj, which starts empty and is set by tests or during play.
const std::vector<std::string> kWiredElsewhere = {"rayCastObj", "fpsCam", "spawnPoint", "enemy", "inventry"};

Value Vec(platform::vec3 v) { return Value::Array{v.x, v.y, v.z}; }
// Makes a component record. The type is written last, so it replaces any "type" entry among the
// given fields.
Value Comp(const std::string& type, Value::Object fields = {}) {
  fields["type"] = type;
  return fields;
}

// Each canvas object starts inactive, so a test that finds it shown knows that something switched
// it on. A probe type in the options adds that component to all of these objects.
Value CanvasObject(const std::string& field, const RigOptions& o) {
  Value::Array comps = {Comp("UiRect"), Comp("Image"), Comp("Button")};
  if (!o.probeType.empty()) comps.push_back(Comp(o.probeType));
  Value::Object obj = {{"name", field}, {"active", false}, {"components", comps}};
  // Controller points InventoryBtnAnim at this object, so it needs a clip player.
  if (field == "inventryBtn") obj["components"].AsArray().push_back(Comp("ClipPlayer", {{"clip", "Bounce"}}));
  // Controller points nailsRemaningtxt at this child, so the path Canvas/remainingNails/Label must
  // exist.
  if (field == "remainingNails")
    obj["children"] = Value::Array{Value::Object{{"name", "Label"}, {"components", Value::Array{Comp("UiRect"), Comp("Text")}}}};
  return obj;
}

// Builds the slots as Slot0, Slot1 and so on, each holding Button and then Icon, the paths the
// tests look up. The bar itself starts inactive, while the HUD object around it is active.
Value Bar(const RigOptions& o) {
  Value::Array slots;
  for (int i = 0; i < o.slots; ++i) {
    // Repeating a slot in presetIcons changes nothing, and a number outside the built slots is
    // ignored.
    bool preset = std::count(o.presetIcons.begin(), o.presetIcons.end(), i) > 0;
    Value icon = Value::Object{{"name", "Icon"},
                               {"components", Value::Array{Comp("UiRect"), Comp("Image", {{"enabled", preset}})}}};
    Value button = Value::Object{{"name", "Button"},
                                 {"components", Value::Array{Comp("UiRect"), Comp("Image"), Comp("Button")}},
                                 {"children", Value::Array{icon}}};
    slots.push_back(Value::Object{{"name", "Slot" + std::to_string(i)},
                                  {"components", Value::Array{Comp("UiRect")}},
                                  {"children", Value::Array{button}}});
  }
  Value::Array comps = {Comp("UiRect")};
  // "Inventory" is the root object that carries the Inventory component, not the bar of the same
  // name below, whose path is Canvas/HUD/Inventory.
  if (o.hud) comps.push_back(Comp("HUD", {{"Inventory", "Inventory"}, {"player", "Player"}}));
  return Value::Object{
      {"name", "HUD"},
      {"components", comps},
      {"children", Value::Array{Value::Object{{"name", "Inventory"}, {"active", false}, {"children", slots}}}}};
}

// Fields whose target has a different name are wired one by one; the two loops at the end handle
// those whose object carries the field's own name.
Value Controller() {
  Value::Object c = {{"type", "PlayerController"},
                     {"crone", "Crone"},
                     {"layerToInteract", Value::Array{"Interactable"}},
                     {"screenPointer", "Canvas/Pointer"},
                     {"fpsCam", "Player/Camera"},
                     {"spawnPoint", "Spawn1"},
                     {"enemy", "Crone"},
                     {"inventry", "Canvas/HUD/Inventory"},
                     {"nailsRemaningtxt", "Canvas/remainingNails/Label"},
                     {"flashlightObj", "Flashlight"},
                     {"inventory", "Inventory"},
                     {"lidAnim", "Lid"},
                     {"InventoryBtnAnim", "Canvas/inventryBtn"}};
  // These paths hold because PlayerRoom creates one canvas child per entry of the same list.
  for (const auto& f : CanvasFields()) c[f] = "Canvas/" + f;
  for (const auto& m : kModels) c[m] = "Player/Camera/Hand/" + m;
  return c;
}

// The hand models all start inactive, as if nothing were held. The torch is the camera's child
// beside the hand, and there the light component is off while the object stays active; the
// Flashlight object refers to it by path.
Value PlayerObject() {
  Value::Array models;
  for (const auto& m : kModels) {
    Value::Object model = {{"name", m}, {"active", false}};
    // Firing plays a clip and a sound on this model, so it alone gets both components.
    if (m == "NailGun")
      model["components"] = Value::Array{Comp("ClipPlayer", {{"clip", "Shoot"}}), Comp("AudioSource", {{"clip", "nail_gun"}})};
    models.push_back(model);
  }
  Value torch = Value::Object{{"name", "Torch"}, {"components", Value::Array{Comp("Light", {{"enabled", false}})}}};
  Value camera = Value::Object{{"name", "Camera"},
                               {"position", Vec({0, 1.6f, 0})},
                               {"components", Value::Array{Comp("Camera")}},
                               {"children", Value::Array{Value::Object{{"name", "Hand"}, {"children", models}}, torch}}};
  return Value::Object{{"name", "Player"},
                       {"tag", "Player"},
                       {"layer", "Player"},
                       {"components", Value::Array{Controller()}},
                       {"children", Value::Array{camera}}};
}

}  // namespace

// Derived from the registry, so a new object field on PlayerController gets a canvas object and
// its wiring without any change here, unless it is listed in one of the two tables above. The list
// is built on the first call and then kept, so the returned reference stays valid.
const std::vector<std::string>& CanvasFields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> out;
    for (const auto& f : game::GameTypes().Find("PlayerController")->fields) {
      // Fields that refer to a component rather than an object have another type name and are
      // wired by hand in Controller.
      if (f.typeName != "object") continue;
      if (std::count(kModels.begin(), kModels.end(), f.name) || std::count(kWiredElsewhere.begin(), kWiredElsewhere.end(), f.name))
        continue;
      out.push_back(f.name);
    }
    return out;
  }();
  return fields;
}

// The collider goes in front of the given components. The layer has to match the controller's
// layerToInteract, or the player could not pick out the prop.
Value Prop(const std::string& name, const std::string& tag, Value::Array components, platform::vec3 position) {
  components.insert(components.begin(), Comp("BoxCollider"));
  return Value::Object{{"name", name}, {"tag", tag}, {"layer", "Interactable"}, {"position", Vec(position)},
                       {"components", components}};
}

Value ItemProp(const std::string& name, const std::string& tag, platform::vec3 position) {
  // A shipped sprite (the content check wants real files), varied by name.
  static const char* kIcons[] = {"item_key",     "item_hammer", "item_battery", "item_book",
                                 "item_plunger", "item_gear",   "item_nailgun", "item_wirecutter"};
  // The name's length chooses the icon: "FlashLight" has 10 characters and 10 % 8 is 2, which
  // gives item_battery. Names of equal length share an icon, so Thing0 to Thing9 all get
  // item_nailgun.
  return Prop(name, tag, {Comp("Item", {{"_image", kIcons[name.size() % std::size(kIcons)]}})}, position);
}

// Joins the fixed canvas children, the bar and the generated canvas objects with the rest of the
// room. The object names are also the paths used by the wiring and by the tests, so renaming one
// means changing all three.
Value PlayerRoom(const RigOptions& o) {
  Value::Array canvas = {
      Value::Object{{"name", "Pointer"}, {"components", Value::Array{Comp("UiRect"), Comp("Image")}}},
      Value::Object{{"name", "NeedBattery"}, {"active", false}, {"components", Value::Array{Comp("UiRect"), Comp("Text")}}},
      Value::Object{{"name", "BatteryBar"},
                    {"components", Value::Array{Comp("UiRect"), Comp("Slider", {{"minValue", 0}, {"maxValue", 1}, {"value", 0.5}})}}},
      Bar(o)};
  for (const auto& f : CanvasFields()) canvas.push_back(CanvasObject(f, o));

  // The spawn points lie at different distances on purpose of the nail gun test: from the origin,
  // Spawn1 is about 7.1 units away and Spawn2 about 8.5, which makes Spawn2 the farthest.
  Value::Array objects = {
      Value::Object{{"name", "Floor"}, {"layer", "Ground"}, {"scale", Vec({20, 1, 20})},
                    {"components", Value::Array{Comp("MeshCollider", {{"mesh", "plane"}})}}},
      PlayerObject(),
      Value::Object{{"name", "Spawn1"}, {"position", Vec({5, 0, 5})}},
      Value::Object{{"name", "Spawn2"}, {"position", Vec({-6, 0, -6})}},
      // The enemy's way back to its patrol after a nail-gun return; far from
      // the props, off until the enemy walks back to it.
      Value::Object{{"name", "PathPoint"}, {"position", Vec({8, 0, 8})}, {"active", false}},
      Value::Object{{"name", "Waypoint"},
                    {"tag", "waypoints"},
                    {"position", Vec({8, 0, 8})},
                    {"components", Value::Array{Comp("Waypoints", {{"nextpoint", "PathPoint"}, {"nxtpoint", "PathPoint"}})}}},
      Value::Object{{"name", "Crone"},
                    {"tag", "Enemy"},
                    {"layer", "Enemy"},
                    {"position", Vec({0, 0, -8})},
                    {"components", Value::Array{Comp("EnemyController", {{"target", "Player"},
                                                                         {"spawnPoints", Value::Array{"Spawn1", "Spawn2"}},
                                                                         {"waypoints", "Waypoint"}}),
                                                Comp("AnimationGraph", {{"controller", "Crone"}}), Comp("NavAgent")}}},
      Value::Object{{"name", "Inventory"}, {"components", Value::Array{Comp("Inventory")}}},
      Value::Object{{"name", "Flashlight"},
                    {"components", Value::Array{Comp("FlashLight", {{"player", "Player"},
                                                                    {"needBattery", "Canvas/NeedBattery"},
                                                                    {"light", "Player/Camera/Torch"},
                                                                    {"batteryLife", "Canvas/BatteryBar"}}),
                                                Comp("AudioSource", {{"clip", "flashlight_click"}, {"spatialBlend", 0}})}}},
      Value::Object{{"name", "Lid"}, {"position", Vec({0, 0, -20})},
                    {"components", Value::Array{Comp("ClipPlayer", {{"clip", "LidOpen"}}), Comp("BoxCollider")}}},
      Value::Object{{"name", "Canvas"}, {"components", Value::Array{Comp("Canvas")}}, {"children", canvas}},
  };
  // Props become root objects, so a test finds them by their plain name.
  for (const auto& p : o.props) objects.push_back(p);

  // Clip and controller names must match those the components above ask for: Bounce for
  // inventryBtn, Shoot for the NailGun model, LidOpen for the lid and Crone for the enemy's graph.
  Value animation = Value::Object{
      {"clips", Value::Object{{"Bounce", Value::Object{{"length", 1},
                                                         {"loop", true},
                                                         {"keys", Value::Array{Value::Object{{"t", 0}, {"position", Vec({0, 0, 0})}},
                                                                               Value::Object{{"t", 1}, {"position", Vec({1, 0, 0})}}}}}},
                              {"Shoot", Value::Object{{"length", 0.3}}},
                              {"LidOpen", Value::Object{{"length", 1}}}}},
      {"controllers",
       Value::Object{{"Crone", Value::Object{{"parameters", Value::Object{{"NotFound", false}, {"WalkAway", false}, {"Dead", false}}},
                                             {"default", "Idle"},
                                             {"states", Value::Object{{"Idle", Value::Object{}}}}}}}}};
  return Value::Object{{"name", "PlayerRoom"}, {"animation", animation}, {"objects", objects}};
}

// A failed assertion leaves just this function, not the calling test, which carries on unless it
// checks for a fatal failure.
void PlayerTest::Load(const RigOptions& options) {
  ASSERT_TRUE(t.Load(PlayerRoom(options).ToString())) << t.FaultText();
}

// Follows the live reference in the controller instead of assuming a path under Canvas. It throws
// because a gtest ASSERT cannot be used in a function that returns a value.
platform::Entity& PlayerTest::Ui(const std::string& field) {
  const platform::FieldInfo* f = player().type().FindField(field);
  if (!f) throw std::runtime_error("PlayerController has no field " + field);
  Value path = f->get(player());
  if (!path.IsString()) throw std::runtime_error(field + " is not wired");
  return t.Get(path.AsString());
}

// Returns a set, so a test can compare everything shown at once, whatever the registration order,
// and notice an object that should have stayed hidden.
std::set<std::string> PlayerTest::ShownCanvasFields() {
  std::set<std::string> shown;
  for (const auto& f : CanvasFields())
    if (Shown(f)) shown.insert(f);
  return shown;
}

Value PlayerTest::FieldValue(const std::string& field) {
  const platform::FieldInfo* f = player().type().FindField(field);
  if (!f) throw std::runtime_error("PlayerController has no field " + field);
  return f->get(player());
}

// Uses the registered setter, so a value of the wrong kind fails the test with the setter's own
// message.
void PlayerTest::SetField(const std::string& field, const Value& v) {
  // Value fields only: object references are wired through the scene.
  struct NoReferences : platform::RefResolver {
    // A setter that asks for an object gets null and this error, which makes the assertion below
    // fail.
    platform::Entity* ResolveObject(const Value&, std::string& error) const override {
      error = "references are not set this way";
      return nullptr;
    }
    const platform::TypeRegistry& Types() const override { return game::GameTypes(); }
  } resolver;
  const platform::FieldInfo* f = player().type().FindField(field);
  ASSERT_NE(f, nullptr) << "PlayerController has no field " << field;
  std::string error;
  ASSERT_TRUE(f->set(player(), v, resolver, error)) << field << ": " << error;
}

// Looks the handler up by its registered name, so a method that exists in C++ but is not
// registered fails here. Without an argument, the object in the call stays unset.
void PlayerTest::Call(const std::string& method, platform::Entity* arg) {
  const platform::MethodInfo* m = player().type().FindMethod(method);
  ASSERT_NE(m, nullptr) << "no handler " << method;
  platform::MethodArg a;
  if (arg) a.object = arg->Self();
  t.world.Guard(player(), m->name.c_str(), [&] { m->call(player(), a); });
}

// Counts lines that contain the text, not occurrences within a line. A short text matches more
// than it names: "Thing1" also counts lines about Thing10.
int PlayerTest::LogCount(const std::string& text) const {
  const auto& lines = t.LogLines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

bool PlayerTest::PointerRed() { return t.Get<platform::Image>("Canvas/Pointer").color == platform::Color::Red(); }

}  // namespace playertest
