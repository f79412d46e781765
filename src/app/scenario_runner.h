#pragma once
// What the scenario's step and expectation tables work on: the world, the
// frame loop with the pointers held across frames, and readers of step values
// that fail with the key's name instead of a bare type error.
//
// Steps (scenario_steps.cpp) and expectations (scenario_checks.cpp) are tables
// of named rows; a new script adds a row, not a branch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/codecs.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/value.h"
#include "platform/core/world.h"

namespace app {

struct ScenarioOptions;

// Ends the run with its message (printed with the frame and game time).
struct Failure {
  std::string message;
};
[[noreturn]] void Fail(const std::string& message);

// The most frames one step may ask for (an hour of play at 60 frames a
// second); more is a mistake in the file, not a long test.
constexpr long long kMaxFrames = 60LL * 60 * 60;
constexpr double kMaxSeconds = 60.0 * 60;

// Readers of a step's values: `what` names the key in the message
// ("drag.from needs two numbers, got ...").
const platform::Value& Need(const platform::Value& object, const std::string& key, const std::string& what);
const std::string& Text(const platform::Value& v, const std::string& what);
double Number(const platform::Value& v, const std::string& what);
double Number(const platform::Value& v, const std::string& what, double lo, double hi);
long long Whole(const platform::Value& v, const std::string& what, long long lo, long long hi);
bool Flag(const platform::Value& v, const std::string& what);
const platform::Value::Object& Entries(const platform::Value& v, const std::string& what);
platform::Value::Array List(const platform::Value& v);  // a single value reads as a list of one
platform::vec2 Vec2(const platform::Value& v, const std::string& what);
platform::vec3 Vec3(const platform::Value& v, const std::string& what);
// Numbers within a relative 1e-4 (element by element in lists), else equal.
bool Same(const platform::Value& want, const platform::Value& got);

// The test ad provider's settings and a consent answer from an earlier run.
void SetAds(platform::World& world, const platform::Value& settings);
void SetPrefs(platform::World& world, const platform::Value& prefs);

class Runner {
 public:
  Runner(platform::World& w, const ScenarioOptions& o);

  platform::World& world() { return world_; }
  const ScenarioOptions& options() const { return options_; }

  // Frames of 1/60 s, each with the held pointers and drags fed first.
  void Frames(long long n);
  void Seconds(double s);
  void SetAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }
  void ShotAfterNextFrame(std::string file) { shotFile_ = std::move(file); }

  platform::Entity& Object(const std::string& path);

  // A registered field, or a component's "enabled" flag (as in scene files).
  struct FieldRef {
    platform::Component* component;
    const platform::FieldInfo* field;  // null: "enabled"
    platform::Value Get() const;
    bool Set(const platform::Value& v, const platform::RefResolver& r, std::string& err) const;
  };
  // "Path/To/Object/Type.field" -> component and field.
  FieldRef Field(const std::string& target);
  const platform::TypeInfo& Type(const std::string& name, const std::string& what);
  // Resolves object paths for "set" steps.
  const platform::RefResolver& Resolver() const;

  // A touch that moves a little every frame from `from` to `to`.
  void Drag(int id, platform::vec2 from, platform::vec2 to, int frames);
  // A pointer held down across steps: pressed where it lands, moved by later
  // steps, released by a later step. Mouse pointers also press mouse button 0
  // and move the mouse, as the window does; both reach the UI and the touches.
  void PointerDown(bool mouse, int id, platform::vec2 at);
  void PointerMove(platform::vec2 to, int frames);
  void PointerUp();
  bool PointerHeld() const { return held_.active; }

  void CountExpectation() { ++expectations_; }
  int Expectations() const { return expectations_; }

 private:
  void FeedPointers();
  void WriteShot();

  struct DragState {
    int id;
    platform::vec2 from, to;
    int frames, done;
  };
  struct Held {
    bool active = false, mouse = false, began = false, ended = false;
    int id = 0;
    platform::vec2 at{0}, reported{0};
  };
  platform::World& world_;
  const ScenarioOptions& options_;
  std::vector<DragState> drags_;
  Held held_;
  std::function<void()> afterFrame_;
  std::string shotFile_;  // written after the next frame
  int expectations_ = 0;
  class PathResolver;
  std::shared_ptr<PathResolver> resolver_;
};

// The expectation named `kind`: "" when it holds, else what differs.
std::string Check(Runner& r, const std::string& kind, const platform::Value& v);
// Every expectation of an "expect" or "until" object: the first that fails.
std::string CheckAll(Runner& r, const platform::Value& expectations);
// One step object: each key it holds, in the table's order.
void RunStep(Runner& r, const platform::Value& step);

}  // namespace app
