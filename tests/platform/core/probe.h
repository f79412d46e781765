/*
 * Supplies two scripts and a registry that engine tests load into their worlds. Probe counts each
 * hook it receives and also writes it to one shared trace, so a test can check both how often and
 * in what order things ran; Needy carries field rules for content checks. A test passes Types() to
 * its world, lets frames run and then reads the counters or the trace, which it must clear itself
 * beforehand.
 */
#pragma once
// Probe scripts for engine tests: they write what happens to them into a
// shared trace so tests can pin the order of hooks, calls and routines.
#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/script.h"
#include "platform/core/world.h"

namespace probe {

// The static inside an inline function is one list for the whole program, even when several test
// files include this header.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

// Each hook raises its counter before it notes the event. Tests that change label should do so
// before the hooks run, as it prefixes each trace line.
class Probe : public platform::Script {
 public:
  std::string label = "p";
  int updates = 0, starts = 0, awakes = 0, enables = 0, disables = 0, fixed = 0, lates = 0;
  int delayed = 0;
  platform::Ref<platform::Entity> other;

  void OnCreate() override { ++awakes; Note("OnCreate"); }
  void OnEnable() override { ++enables; Note("OnEnable"); }
  void OnDisable() override { ++disables; Note("OnDisable"); }
  void OnStart() override { ++starts; Note("OnStart"); }
  void OnFrame() override { ++updates; Note("OnFrame"); }
  void OnAfterFrame() override { ++lates; Note("OnAfterFrame"); }
  void OnPhysicsStep() override { ++fixed; Note("OnPhysicsStep"); }
  void Delayed() { ++delayed; Note("Delayed"); }
  // Uses other without a check, so an empty or destroyed reference sets off the logged null
  // reference that tests look for.
  void UseOther() { Note("other is " + other->Name()); }
  void Unlisted() { Note("Unlisted"); }  // a member the registry does not know
  void Note(const std::string& what) { Trace().push_back(label + "." + what); }

  static void Describe(platform::TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label, "Name in the trace.");
    t.Field("other", &Probe::other, "Any object.");
    t.Method("Delayed", &Probe::Delayed);
    t.Method("UseOther", &Probe::UseOther).Uses({"other"});
  }
};

// One field for each rule: target must be wired, speed is limited to 0 to 10, and visits may not
// come from a scene file.
class Needy : public platform::Script {
 public:
  platform::Ref<platform::Entity> target;
  float speed = 2;
  int visits = 0;
  static void Describe(platform::TypeBuilder<Needy>& t) {
    // The help text is also part of the fault for a missing target: "must be wired: What it
    // follows."
    t.Field("target", &Needy::target, "What it follows.").Required();
    t.Field("speed", &Needy::speed, "How fast.").Range(0, 10);
    t.Field("visits", &Needy::visits, "Set by code: how often it arrived.").State();
  }
};

// Built on the first call and then shared. The registry is not deleted, so references to its type
// and method rows stay valid until the program ends.
inline const platform::TypeRegistry& Types() {
  static platform::TypeRegistry* r = [] {
    auto* reg = new platform::TypeRegistry();
    reg->Register<Probe>("Probe");
    reg->Register<Needy>("Needy");
    return reg;
  }();
  return *r;
}

}  // namespace probe
