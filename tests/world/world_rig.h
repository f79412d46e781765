#pragma once
// A small headless level for the door, exit, prop and scare tests: a scene
// from a JSON object list (with a player record whose look scan is switched
// off, so a test sets rayCastObj itself), bodies of any tag, and the trigger
// hooks of a volume's scripts driven directly, so timelines are exact.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/script.h"
#include "platform/physics/physics.h"
#include "platform/services/audio.h"
#include "platform/services/animation.h"
#include "platform/services/tween.h"
#include "player/player_controller.h"
#include "testing/test_world.h"

namespace worldtest {

using platform::Entity;
using platform::vec3;

// The player record only, scan disabled: its wiring faults are expected.
inline std::string PlayerRecord(const std::string& extraComponents) {
  return R"({"name": "Player", "tag": "Player", "components": [{"type": "PlayerController", "enabled": false})" +
         (extraComponents.empty() ? "" : ", " + extraComponents) + "]}";
}

class WorldTest : public ::testing::Test {
 protected:
  // `objects`: the scene's objects after the player record, as JSON list items.
  // `clips`: the scene's "clips" block.
  void Load(const std::string& objects, const std::string& clips = "{}", const std::string& controllers = "{}") {
    const std::string json = R"({"animation": {"clips": )" + clips + R"(, "controllers": )" + controllers +
                             R"(}, "objects": [)" + PlayerRecord(playerExtras) + (objects.empty() ? "" : ",") + objects + "]}";
    t.Load(json);
    for (const auto& f : t.Faults())
      if (f.ToString().find("PlayerController.") == std::string::npos) ADD_FAILURE() << f.ToString();
    t.Frames(1);
  }

  std::string playerExtras;  // more components on the player's object

  game::PlayerController& player() { return t.Get<game::PlayerController>("Player"); }
  void Remember(const std::string& path) { player().rayCastObj = t.Get(path).Self(); }

  // A body with a collider, far from everything, carrying `tag`.
  platform::Collider& Body(const std::string& name, const std::string& tag) {
    Entity& e = t.Create(name);
    e.SetTag(tag);
    e.transform().SetPosition({0, -100, 0});
    return e.AddComponent<platform::BoxCollider>();
  }

  // The trigger hooks of every script on the volume, as the physics would
  // call them for `body`.
  void Enter(const std::string& volume, platform::Collider& body) {
    for (auto& c : Scripts(volume)) c->OnTriggerEnter(body);
  }
  void Stay(const std::string& volume, platform::Collider& body) {
    for (auto& c : Scripts(volume)) c->OnTriggerStay(body);
  }
  void Leave(const std::string& volume, platform::Collider& body) {
    for (auto& c : Scripts(volume)) c->OnTriggerExit(body);
  }

  // A registered no-argument (or object-argument) handler, as a button calls it.
  void Call(const std::string& path, const std::string& typeAndMethod, const std::string& argPath = "") {
    const size_t dot = typeAndMethod.find('.');
    const std::string type = typeAndMethod.substr(0, dot), method = typeAndMethod.substr(dot + 1);
    for (const auto& c : t.Get(path).Components()) {
      if (c->TypeName() != type) continue;
      const platform::MethodInfo* m = c->type().FindMethod(method);
      ASSERT_NE(m, nullptr) << typeAndMethod;
      platform::MethodArg arg;
      if (!argPath.empty()) arg.object = t.Get(argPath).Self();
      m->call(*c, arg);
      return;
    }
    FAIL() << path << " has no " << type;
  }

  // A registered field ("Type.field") of a component on `path`, private ones too.
  platform::Value FieldOf(const std::string& path, const std::string& typeAndField) {
    const size_t dot = typeAndField.find('.');
    for (const auto& c : t.Get(path).Components())
      if (c->TypeName() == typeAndField.substr(0, dot)) return c->type().FindField(typeAndField.substr(dot + 1))->get(*c);
    ADD_FAILURE() << path << " has no " << typeAndField;
    return {};
  }
  int IntOf(const std::string& path, const std::string& typeAndField) {
    return static_cast<int>(FieldOf(path, typeAndField).AsInt());
  }

  bool Shown(const std::string& path) { return t.Get(path).ActiveInHierarchy(); }
  bool Playing(const std::string& path) { return t.Get<platform::AudioSource>(path).IsPlaying(); }
  bool ClipPlaying(const std::string& path) { return t.Get<platform::ClipPlayer>(path).IsPlaying(); }
  vec3 Euler(const std::string& path) { return t.Get(path).transform().EulerAngles(); }
  bool Turning(const std::string& path) { return t.world.tweens().IsTweening(t.Get(path)); }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& l : t.LogLines()) n += l.find(text) != std::string::npos;
    return n;
  }

  platform::TestWorld t;

 private:
  std::vector<platform::Component*> Scripts(const std::string& volume) {
    std::vector<platform::Component*> out;
    for (const auto& c : t.Get(volume).Components())
      if (dynamic_cast<platform::Script*>(c.get())) out.push_back(c.get());
    return out;
  }
};

// Angles compared on the circle, in degrees.
inline float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

#define EXPECT_ANGLE(a, b) EXPECT_LT(::worldtest::AngleGap((a), (b)), 0.05f) << (a) << " vs " << (b)

}  // namespace worldtest
