// Scene files through the type registry: fields, references, prefabs,
// bindings, and content faults named precisely.
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/physics/physics.h"
#include "platform/services/ui.h"
#include "../core/probe.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// One load covers the two ways a reference is written here: "#a" finds the object that carries
// that id, and "Room/BoxB/Lid" walks the names down from a root, including a child that comes from
// the prefab.
TEST(SceneFiles, FieldsReferencesAndPrefabs) {
  TestWorld t(probe::Types());
  ASSERT_TRUE(t.Load(R"({
    "prefabs": {"Box": {"name": "Box", "tag": "Crate", "layer": "NavIgnored",
                        "components": [{"type": "BoxCollider", "size": [1, 2, 3]}],
                        "children": [{"name": "Lid"}]}},
    "objects": [
      {"name": "Room", "children": [
        {"prefab": "Box", "name": "BoxA", "id": "a", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"prefab": "Box", "name": "BoxB", "active": false}]},
      {"name": "Watcher", "components": [
        {"type": "Probe", "label": "w", "other": "#a"},
        {"type": "Needy", "target": "Room/BoxB/Lid", "speed": 4.5}]},
      {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "door_creak"}, {"type": "UiRect"},
                                         {"type": "Image", "sprite": "pointer_dot"}]}
    ]})")) << t.FaultText();
  // The instance is looked up under its own name, BoxA, which replaced the prefab's "Box". Its tag
  // and layer are absent from the instance, so both values must have come from the prefab.
  Entity& a = t.Get("Room/BoxA");
  EXPECT_EQ(a.Tag(), "Crate");
  EXPECT_EQ(LayerName(a.Layer()), "NavIgnored");
  // The instance lists a BoxCollider of its own with one field. That entry is merged into the
  // prefab's collider of the same type, so isTrigger changes while the size [1, 2, 3] survives.
  auto box = a.GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger) << "instance fields override the prefab's";
  EXPECT_EQ(box->size, vec3(1, 2, 3)) << "and keep the rest";
  EXPECT_NE(t.Find("Room/BoxA/Lid"), nullptr);
  EXPECT_FALSE(t.Get("Room/BoxB").ActiveSelf());
  // No frame has run yet, so this hook count comes from the load itself. Objects made with Create
  // wait for the next frame instead.
  auto& w = t.Get<probe::Probe>("Watcher");
  EXPECT_EQ(w.other.get(), &a);
  EXPECT_EQ(w.awakes, 1) << "creation hooks run at load, after every reference resolved";
  // Lid sits under BoxB, which is loaded inactive, so resolving a path must not skip hidden
  // objects.
  EXPECT_EQ(t.Get<probe::Needy>("Watcher").target.get(), t.Find("Room/BoxB/Lid"));
  EXPECT_FLOAT_EQ(t.Get<probe::Needy>("Watcher").speed, 4.5f);
}

// Each row pairs one broken object with the message it must produce, built as scene, object,
// component and field, then the reason. The wording is pinned, so a changed message needs its row
// changed too.
TEST(SceneFiles, ContentFaultsNameSceneObjectAndField) {
  struct Case {
    // JSON text that goes between the brackets of the "objects" list.
    const char* objects;
    // Matched as a substring of the fault text, so whatever else the world reports around it does
    // not break the row.
    const char* fault;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}]})", "Test: A: Nope: unknown component type 'Nope'"},
      {R"({"name": "A", "components": [{"type": "Probe", "lable": "x"}]})", "Test: A: Probe.lable: unknown field 'lable' of Probe"},
      {R"({"name": "A", "components": [{"type": "Probe", "label": 3}]})", "Test: A: Probe.label: expected a string, got whole number"},
      {R"({"name": "A", "components": [{"type": "Needy", "target": "Nowhere/Else"}]})", "Test: A: Needy.target: no object 'Nowhere/Else' in the scene"},
      {R"({"name": "A", "components": [{"type": "Needy"}]})", "Test: A: Needy.target: must be wired: What it follows."},
      {R"({"name": "A", "components": [{"type": "Needy", "target": "A", "speed": "fast"}]})", "Test: A: Needy.speed: expected a number, got string"},
      {R"({"name": "A", "components": [{"type": "Needy", "target": "A", "speed": 10.5}]})", "Test: A: Needy.speed: must be from 0 to 10, got 10.5"},
      {R"({"name": "A", "components": [{"type": "Needy", "target": "A", "speed": -1}]})", "Test: A: Needy.speed: must be from 0 to 10, got -1"},
      {R"({"name": "A", "components": [{"type": "Needy", "target": "A", "visits": 3}]})",
       "Test: A: Needy.visits: 'visits' is run-time state kept by the code; a scene file cannot set it"},
      {R"({"name": "A", "components": [{"type": "BoxCollider", "size": [1, 2]}]})", "Test: A: BoxCollider.size: expected a list of 3 numbers, got [1, 2]"},
      {R"({"name": "A", "prefab": "Ghost"})", "Test: A: unknown prefab \"Ghost\""},
      {R"({"name": "A", "layer": "Lava"})", "Test: A: layer: unknown layer \"Lava\""},
      {R"({"name": "A", "colour": 1})", "Test: A: unknown key 'colour'"},
      {R"({"name": "B", "components": [{"type": "Button", "onClick": [{"target": "B", "method": "Probe.Delayed"}]}]})",
       "Test: B: Button.onClick: binding 0: object 'B' has no Probe"},
      {R"({"name": "B", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": "B", "method": "Probe.Fly"}]}]})",
       "Test: B: Button.onClick: binding 0: Probe has no method 'Fly'"},
      {R"({"name": "B", "components": [{"type": "Button", "onClick": [{"target": "B", "method": "Fly"}]}]})",
       "Test: B: Button.onClick: binding 0: \"method\" must read Type.Method, got \"Fly\""},
      {R"({"name": "B", "components": [{"type": "Button", "onClick": [{"target": "B", "method": "Entity.SetActive", "arg": "yes"}]}]})",
       "Test: B: Button.onClick: binding 0: Entity.SetActive takes true or false"},
      {R"({"name": "B", "components": [{"type": "Button", "onClick": [{"target": "B", "method": "Entity.SetActive"}]}]})",
       "Test: B: Button.onClick: binding 0: Entity.SetActive takes true or false"},
      {R"({"name": "S", "components": [{"type": "AudioSource", "clip": "door_creek"}]})",
       "Test: S: AudioSource.clip: no sound clip 'door_creek' under assets/sounds"},
      {R"({"name": "S", "components": [{"type": "AudioSource", "clip": "../sounds/door_creak"}]})",
       "Test: S: AudioSource.clip: no sound clip '../sounds/door_creak' under assets/sounds"},
      {R"({"name": "I", "components": [{"type": "UiRect"}, {"type": "Image", "sprite": "pointer"}]})",
       "Test: I: Image.sprite: no sprite 'pointer' under assets/sprites"},
  };
  for (const auto& c : cases) {
    // A fresh world for each row keeps the faults and log of one case from satisfying the next.
    TestWorld t(probe::Types());
    // A fault must make the load return false as well as leave a message; the row's JSON is
    // printed when it does not.
    EXPECT_FALSE(t.Load(std::string(R"({"objects": [)") + c.objects + "]}")) << c.objects;
    EXPECT_NE(t.FaultText().find(c.fault), std::string::npos) << "want: " << c.fault << "\ngot:  " << t.FaultText();
    // The same message must also reach the log, directly after the words "Content fault: ".
    EXPECT_TRUE(t.Logged(std::string("Content fault: ") + c.fault));
  }
  // Text that does not parse has no object or field to name. Just the start of the message is
  // checked, which leaves the detail after it free to change.
  TestWorld bad(probe::Types());
  EXPECT_FALSE(bad.Load("{\"objects\": [ {\"name\": }"));
  EXPECT_NE(bad.FaultText().find("Test: not valid JSON"), std::string::npos);
}

// The range of Needy.speed includes both ends: 0 and 10 load here, while -1 and 10.5 are refused
// in the fault table. The second half shows that a state field refuses values from a scene file
// but not from a direct set.
TEST(SceneFiles, RangeEndsLoadAndStateFieldsStaySettableOutsideSceneFiles) {
  // The numbers are strings because they are spliced into the JSON unquoted; there they read as
  // whole numbers, which a float field must accept too.
  for (const char* speed : {"0", "10"}) {
    TestWorld t(probe::Types());
    EXPECT_TRUE(t.Load(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Needy", "target": "A", "speed": )") + speed + "}]}]}"))
        << t.FaultText();
  }
  // Scenarios and the inspector write state fields through the same table.
  TestWorld t(probe::Types());
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "A", "components": [{"type": "Needy", "target": "A"}]}]})")) << t.FaultText();
  auto& needy = t.Get<probe::Needy>("A");
  // The lookup goes through the component's type information, the table that Needy::Describe
  // fills.
  const FieldInfo* visits = needy.type().FindField("visits");
  ASSERT_NE(visits, nullptr);
  EXPECT_TRUE(visits->state);
  // A setter needs a resolver for fields that point at objects. visits is an int, so a resolver
  // that finds nothing is enough here.
  struct NoRefs : RefResolver {
    Entity* ResolveObject(const Value&, std::string&) const override { return nullptr; }
    const TypeRegistry& Types() const override { return probe::Types(); }
  } refs;
  std::string err;
  // The ban on setting run-time state belongs to scene loading and not to this setter, so the call
  // succeeds and writes 4 into the component. On failure the reason would be in err.
  EXPECT_TRUE(visits->set(needy, Value(std::int64_t(4)), refs, err)) << err;
  EXPECT_EQ(needy.visits, 4);
}

// The check is made when a binding is added, so firing can rely on each stored binding having
// something to call.
TEST(SceneFiles, ABindingWithoutAMethodIsRefusedNotFiredAsANullCall) {
  TestWorld t(probe::Types());
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Target", "components": [{"type": "Probe"}]}]})")) << t.FaultText();
  Event e;
  Binding b;
  // The target is set but the method is still empty, which is the half-filled state under test.
  b.target = t.Get("Target").GetComponent<probe::Probe>();
  EXPECT_FALSE(e.AddBinding(b));
  // A refused binding leaves no empty slot behind in the listener list.
  EXPECT_EQ(e.ListenerCount(), 0u);
  // The method row comes from the type of the target itself, so the two halves of the binding fit
  // together.
  b.method = t.Get<probe::Probe>("Target").type().FindMethod("Delayed");
  EXPECT_TRUE(e.AddBinding(b));
  e.Fire(t.world);
  // Exactly one call: the accepted binding ran, and the refused one left no trace.
  EXPECT_EQ(t.Get<probe::Probe>("Target").delayed, 1);
}

// The onClick list holds the same binding twice. Duplicates are kept, so each press adds two to
// the count: 2 after Press, 4 after the tap on the centre.
TEST(SceneFiles, ButtonBindingsCallTheirMethodsWithArguments) {
  TestWorld t(probe::Types());
  ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Btn", "components": [{"type": "UiRect", "sizeDelta": [200, 100]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "Target", "method": "Probe.Delayed"},
                                         {"target": "Target", "method": "Probe.Delayed"}]}]}]}]})"))
      << t.FaultText();
  t.Frames(1);
  EXPECT_TRUE(t.Press("Canvas/Btn"));
  EXPECT_EQ(t.Get<probe::Probe>("Target").delayed, 2);
  // A tap on the screen centre reaches the button; one beside it does not.
  t.world.ui().PointerDown(0, {640, 360});
  // A tap is a down and an up with the same pointer number, here 0, at the same place.
  t.world.ui().PointerUp(0, {640, 360});
  EXPECT_EQ(t.Get<probe::Probe>("Target").delayed, 4);
  t.world.ui().PointerDown(0, {10, 10});
  t.world.ui().PointerUp(0, {10, 10});
  // The count stays at 4 because the point (10, 10) lies in a corner of the screen, far from the
  // centred button.
  EXPECT_EQ(t.Get<probe::Probe>("Target").delayed, 4);
  t.Get("Canvas/Btn").SetActive(false);
  // Press reports whether the button took the press, so false here means that its bindings were
  // not run.
  EXPECT_FALSE(t.Press("Canvas/Btn")) << "a hidden button takes no taps";
}

// A button shows another object and hides itself with no script of its own
// (the way a hiding spot brings up its way out), and the binding reads back
// as it was written for the inspector.
TEST(SceneFiles, ButtonsShowAndHideObjectsThroughEntitySetActive) {
  TestWorld t(probe::Types());
  ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Hide", "components": [{"type": "UiRect", "sizeDelta": [200, 100]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "Canvas/Unhide", "method": "Entity.SetActive", "arg": true},
                                         {"target": "Canvas/Hide", "method": "Entity.SetActive", "arg": false}]}]},
        {"name": "Unhide", "active": false, "components": [{"type": "UiRect", "sizeDelta": [200, 100]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "Canvas/Unhide", "method": "Entity.SetActive", "arg": false},
                                         {"target": "Canvas/Hide", "method": "Entity.SetActive", "arg": true}]}]}]}]})"))
      << t.FaultText();
  t.Frames(1);
  // Unhide was loaded with active false, so it must refuse the press until Hide has shown it.
  EXPECT_FALSE(t.Press("Canvas/Unhide")) << "hidden at load";
  // The second round proves that the bindings still work after both objects have been hidden and
  // shown again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // An assertion, because the state checks after it mean nothing if the press was not taken.
    ASSERT_TRUE(t.Press("Canvas/Hide"));
    EXPECT_TRUE(t.Get("Canvas/Unhide").ActiveSelf());
    EXPECT_FALSE(t.Get("Canvas/Hide").ActiveSelf());
    ASSERT_TRUE(t.Press("Canvas/Unhide"));
    // Unhide's first binding hides the button that is firing. The second must still run, or Hide
    // would stay hidden and the next check would fail; so firing may not stop when its own object
    // goes inactive.
    EXPECT_FALSE(t.Get("Canvas/Unhide").ActiveSelf());
    EXPECT_TRUE(t.Get("Canvas/Hide").ActiveSelf());
  }
  // Writing turns the event back into a list with one entry per binding, in the order in which
  // they were authored.
  const Value written = Codec<Event>::Write(t.Get<Button>("Canvas/Hide").onClick);
  ASSERT_TRUE(written.IsArray());
  ASSERT_EQ(written.AsArray().size(), 2u);
  // The target is written as a path from the root, the same form that the scene file used.
  EXPECT_EQ(written.AsArray()[0]["target"].AsString(), "Canvas/Unhide");
  EXPECT_EQ(written.AsArray()[0]["method"].AsString(), "Entity.SetActive");
  // Both values of arg are checked, since a writer that dropped false or wrote true for both would
  // pass with one.
  EXPECT_TRUE(written.AsArray()[0]["arg"].AsBool());
  EXPECT_FALSE(written.AsArray()[1]["arg"].AsBool());
  // A binding made in code without a true or false is refused like one without a method.
  Event e;
  Binding b;
  // Here shows names the object to switch, but no true or false goes with it, so there is nothing
  // to pass to SetActive.
  b.shows = t.Get("Canvas/Unhide").Self();
  EXPECT_FALSE(e.AddBinding(b));
  // Destroying the shown object leaves the button harmless.
  t.world.Destroy(t.Get("Canvas/Unhide"));
  t.Frames(1);
  // The first binding's target is gone, yet the press is still taken and the second binding still
  // runs, which is why Hide ends up inactive.
  EXPECT_TRUE(t.Press("Canvas/Hide"));
  EXPECT_FALSE(t.Get("Canvas/Hide").ActiveSelf());
}

// The slider part separates loading from changing: an authored 5 is kept above a maximum of 2,
// while SetValue(-3) is raised to the minimum 0. The scene part then follows a requested switch up
// to the frame that carries it out.
TEST(SceneFiles, SliderClampsAndBuildListLoadsScenesByNameAndIndex) {
  TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "S", "components": [{"type": "Slider", "minValue": 0, "maxValue": 2, "value": 5}]}]})"))
      << t.FaultText();
  EXPECT_FLOAT_EQ(t.Get<Slider>("S").Value(), 5) << "as authored; limits apply to changes";
  t.Get<Slider>("S").SetValue(-3);
  EXPECT_FLOAT_EQ(t.Get<Slider>("S").Value(), 0);
  // The build list has to be loaded first, because both forms of LoadScene look their scene up in
  // it.
  ASSERT_TRUE(t.world.scenes().LoadBuildList());
  ASSERT_FALSE(t.world.scenes().BuildList().empty());
  // This accepts the request but does not switch yet: the old object S can still be fetched below,
  // before a frame has run.
  EXPECT_TRUE(t.world.scenes().LoadScene(0));
  // An unknown name fails at once and must not cancel the request already made for index 0.
  EXPECT_FALSE(t.world.scenes().LoadScene("NoSuchScene"));
  EXPECT_TRUE(t.Logged("Scene 'NoSuchScene' is not in the build list"));
  Entity& old = t.Get("S");
  // A plain reference to the entity would dangle once the scene is replaced; a Ref reads as null
  // instead and can be tested.
  Ref<Entity> oldRef = old.Self();
  t.Frames(1);
  EXPECT_FALSE(oldRef) << "the old scene is gone once the new one is in";
  // Index 0 is active, so the failed request by name did not disturb the earlier one.
  EXPECT_EQ(t.world.scenes().ActiveIndex(), 0);
}

// Activation can be held back: the new scene is prepared while the old one keeps running, and the
// switch happens in the first frame after it is allowed.
TEST(SceneFiles, BackgroundLoadKeepsTheOldSceneUntilReady) {
  TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Old"}]})"));
  ASSERT_TRUE(t.world.scenes().LoadBuildList());
  auto op = t.world.scenes().LoadSceneAsync(t.world.scenes().BuildList()[0].name);
  // Set before any frame runs, otherwise the scene might be activated before the test can see the
  // waiting state.
  op->allowSceneActivation = false;
  t.Frames(5);
  EXPECT_NE(t.Find("Old"), nullptr);
  // Progress stands at 0.9 while the load waits for permission; the rest belongs to activation.
  // Code that waits for 1 before allowing activation would wait forever.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = true;
  t.Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(t.Find("Old"), nullptr);
  // A missing scene still gives an operation that can be polled. It is done at once, so a caller
  // must look at failed as well as isDone to tell success from failure.
  auto missing = t.world.scenes().LoadSceneAsync("Atlantis");
  EXPECT_TRUE(missing->isDone && missing->failed);
}

}  // namespace
