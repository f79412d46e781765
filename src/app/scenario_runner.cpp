/*
 * Drives a world through a scenario in fixed steps of a sixtieth of a second and turns scenario
 * JSON into checked C++ values. The readers throw a Failure on a value of the wrong kind, so code
 * behind them can use the result without further tests. Frames is where time passes: it feeds
 * queued drags and the held pointer to the input, advances the world, writes a requested
 * screenshot and then calls the after-frame hook. Drag and the pointer methods change shared state
 * that FeedPointers reports as touches, so touches follow with the next frame.
 */
#include "app/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/scenario.h"
#include "flow/pref_keys.h"
#include "platform/content/images.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"

namespace app {

using platform::Value;

namespace {
constexpr float kFrame = 1.f / 60.f;
}

// Never returns. Callers depend on that: they dereference pointers right after the test that calls
// it, and Runner::Field ends in it without a return value.
void Fail(const std::string& message) { throw Failure{message}; }

// ---- readers -----------------------------------------------------------------

const Value& Need(const Value& object, const std::string& key, const std::string& what) {
  if (!object.IsObject() || !object.Has(key)) Fail(what + " needs \"" + key + "\"");
  return object[key];
}

const std::string& Text(const Value& v, const std::string& what) {
  if (!v.IsString()) Fail(what + " must be a string, got " + v.ToString());
  return v.AsString();
}

double Number(const Value& v, const std::string& what) {
  if (!v.IsNumber() || !std::isfinite(v.AsNumber())) Fail(what + " must be a number, got " + v.ToString());
  return v.AsNumber();
}

double Number(const Value& v, const std::string& what, double lo, double hi) {
  double n = Number(v, what);
  if (n < lo || n > hi) Fail(what + " must be from " + platform::ToText(lo) + " to " + platform::ToText(hi) + ", got " + v.ToString());
  return n;
}

long long Whole(const Value& v, const std::string& what, long long lo, long long hi) {
  // Compared as a double first, so 1e30 is refused instead of wrapping.
  double n = Number(v, what);
  if (n != std::floor(n) || n < double(lo) || n > double(hi))
    Fail(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + v.ToString());
  return static_cast<long long>(n);
}

bool Flag(const Value& v, const std::string& what) {
  if (!v.IsBool()) Fail(what + " must be true or false, got " + v.ToString());
  return v.AsBool();
}

const Value::Object& Entries(const Value& v, const std::string& what) {
  if (!v.IsObject()) Fail(what + " must be an object, got " + v.ToString());
  return v.AsObject();
}

// Returns a copy, so that one value and an array can be looped over alike. A range-for keeps the
// copy alive for the loop; references into its elements must not be kept longer.
Value::Array List(const Value& v) { return v.IsArray() ? v.AsArray() : Value::Array{v}; }

platform::vec2 Vec2(const Value& v, const std::string& what) {
  platform::vec3 out{0};
  std::string err;
  if (!platform::ReadFloats(v, &out.x, 2, 2, err)) Fail(what + ": " + err);
  return {out.x, out.y};
}

platform::vec3 Vec3(const Value& v, const std::string& what) {
  platform::vec3 out{0};
  std::string err;
  if (!platform::ReadFloats(v, &out.x, 3, 3, err)) Fail(what + ": " + err);
  return out;
}

bool Same(const Value& want, const Value& got) {
  // The tolerance is 1e-4 of the expected number, but never below 1e-4: 0.0001 for 0.5, and 0.2
  // for 2000. It scales with want alone, so the order of the arguments matters.
  if (want.IsNumber() && got.IsNumber())
    return std::abs(want.AsNumber() - got.AsNumber()) <= 1e-4 * std::max(1.0, std::abs(want.AsNumber()));
  // Arrays of different length, and objects, fall through to ==, so numbers inside an object do
  // not get this tolerance.
  if (want.IsArray() && got.IsArray() && want.AsArray().size() == got.AsArray().size()) {
    for (size_t i = 0; i < want.AsArray().size(); ++i)
      if (!Same(want.AsArray()[i], got.AsArray()[i])) return false;
    return true;
  }
  return want == got;
}

void SetAds(platform::World& world, const Value& a) {
  // Starting from the current settings keeps whatever the scenario leaves out. They are applied
  // once after the loop, so an entry that throws leaves them unapplied; consent is recorded at
  // once, inside the loop.
  platform::Ads::Settings settings = world.ads().Config();
  for (const auto& [k, v] : Entries(a, "\"ads\"")) {
    std::string what = "ads." + k;
    if (k == "fill") settings.fill = Flag(v, what);
    else if (k == "loadSeconds") settings.loadSeconds = static_cast<float>(Number(v, what, 0, kMaxSeconds));
    else if (k == "autoCloseSeconds") settings.autoCloseSeconds = static_cast<float>(Number(v, what, 0, kMaxSeconds));
    else if (k == "videoSeconds") settings.videoSeconds = static_cast<float>(Number(v, what, 0, kMaxSeconds));
    else if (k == "capSeconds") settings.capSeconds = static_cast<float>(Number(v, what, 0, kMaxSeconds));
    else if (k == "advertiser") settings.advertiser = Text(v, what);
    else if (k == "consent") world.ads().RecordConsent(Flag(v, what));
    else Fail("unknown ads setting '" + k + "'");
  }
  world.ads().Configure(settings);
}

// A key the game knows is stored as the type the game reads it as (a float
// setting given as 70 is the float 70); any other key by its JSON type.
void SetPrefs(platform::World& world, const Value& prefs) {
  for (const auto& [k, v] : Entries(prefs, "\"prefs\"")) {
    const std::string what = "preference \"" + k + "\"";
    std::optional<game::PrefType> type = game::KnownPrefType(k);
    if (!type) {
      // IsInt has to be tested first, since whole numbers are numbers too: for an unknown key 3 is
      // stored as an int and 3.5 as a float.
      if (v.IsInt()) type = game::PrefType::Int;
      else if (v.IsNumber()) type = game::PrefType::Float;
      else if (v.IsString()) type = game::PrefType::String;
      else Fail(what + " must be a number or a string");
    }
    switch (*type) {
      case game::PrefType::Int:
        world.prefs().SetInt(k, static_cast<std::int32_t>(Whole(v, what, INT32_MIN, INT32_MAX)));
        break;
      case game::PrefType::Float:
        world.prefs().SetFloat(k, static_cast<float>(Number(v, what)));
        break;
      case game::PrefType::String:
        world.prefs().SetString(k, Text(v, what));
        break;
    }
  }
}

// ---- the runner ----------------------------------------------------------------

class Runner::PathResolver : public platform::RefResolver {
 public:
  explicit PathResolver(platform::World& w) : w_(w) {}
  platform::Entity* ResolveObject(const Value& v, std::string& error) const override {
    // A JSON null is a valid reference to nothing: null comes back with error untouched. A failed
    // lookup also returns null but sets error, which is how a caller tells them apart.
    if (v.IsNull()) return nullptr;
    platform::Entity* o = v.IsString() ? w_.Find(v.AsString()) : nullptr;
    if (!o) error = "no object " + v.ToString();
    return o;
  }
  const platform::TypeRegistry& Types() const override { return w_.Types(); }

 private:
  platform::World& w_;
};

Runner::Runner(platform::World& w, const ScenarioOptions& o)
    : world_(w), options_(o), resolver_(std::make_shared<PathResolver>(w)) {}

const platform::RefResolver& Runner::Resolver() const { return *resolver_; }

void Runner::Frames(long long n) {
  for (long long i = 0; i < n; ++i) {
    // Pointers go in before the world advances, so that the frame sees this step's touches.
    FeedPointers();
    world_.Frame(kFrame);
    if (!shotFile_.empty()) WriteShot();  // before the window shows (swaps) the frame
    if (afterFrame_) afterFrame_();
  }
}

// Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2. Subtracting 1e-6 stops a rounding
// error just above a whole number from adding a frame; 0 s runs none.
void Runner::Seconds(double s) { Frames(static_cast<long long>(std::ceil(s / kFrame - 1e-6))); }

void Runner::WriteShot() {
  // The request is cleared before the write, so it is used up even when Fail throws.
  std::string file = std::exchange(shotFile_, {});
  if (!platform::SavePng(file, world_.app().CaptureScreen())) Fail("cannot write screenshot " + file);
  if (options_.progress) std::printf("  screenshot %s\n", file.c_str());
}

platform::Entity& Runner::Object(const std::string& path) {
  platform::Entity* o = world_.Find(path);
  if (!o) Fail("no object '" + path + "'");
  return *o;
}

// A null field stands for the component's enabled switch, which Field() accepts without a declared
// field of that name.
Value Runner::FieldRef::Get() const { return field ? field->get(*component) : Value(component->Enabled()); }

bool Runner::FieldRef::Set(const Value& v, const platform::RefResolver& r, std::string& err) const {
  if (field) return field->set(*component, v, r, err);
  if (!v.IsBool()) {
    err = "enabled takes true or false";
    return false;
  }
  component->SetEnabled(v.AsBool());
  return true;
}

const platform::TypeInfo& Runner::Type(const std::string& name, const std::string& what) {
  const platform::TypeInfo* type = world_.Types().Find(name);
  if (!type) Fail("unknown type '" + name + "' in " + what);
  return *type;
}

Runner::FieldRef Runner::Field(const std::string& target) {
  // Cut at the last slash, then at the first dot after it, so object names may contain both:
  // "Menu/Panel 1.5/Button.interactable" gives object "Menu/Panel 1.5", type "Button" and field
  // "interactable".
  size_t slash = target.rfind('/');
  size_t dot = slash == std::string::npos ? std::string::npos : target.find('.', slash);
  if (dot == std::string::npos) Fail("field '" + target + "' must read Object/Type.field");
  platform::Entity& o = Object(target.substr(0, slash));
  const platform::TypeInfo& type = Type(target.substr(slash + 1, dot - slash - 1), "'" + target + "'");
  std::string name = target.substr(dot + 1);
  for (const auto& c : o.Components())
    if (c->type().IsA(type)) {
      // The field is looked up on the component's actual type, so naming a base type still reaches
      // fields of the derived one. The first matching component decides.
      const platform::FieldInfo* f = c->type().FindField(name);
      if (!f && name != "enabled") Fail(type.name + " has no field '" + name + "'");
      return {c.get(), f};
    }
  Fail("object '" + target.substr(0, slash) + "' has no " + type.name);
}

void Runner::Drag(int id, platform::vec2 from, platform::vec2 to, int frames) {
  // Only queues the drag; FeedPointers plays it over the following frames and divides by the frame
  // count, hence at least 1.
  drags_.push_back(DragState{id, from, to, std::max(1, frames), 0});
}

void Runner::PointerDown(bool mouse, int id, platform::vec2 at) {
  if (held_.active) Fail("a pointer is already held down (release it with \"pointerUp\" first)");
  // The mouse goes to the UI as id -1 but appears as finger 0 among the touches.
  held_ = Held{true, mouse, true, false, mouse ? -1 : id, at, at};
  world_.ui().PointerDown(held_.id, at);
  if (mouse) {
    world_.input().SetMousePosition(at);
    world_.input().SetMouseButton(0, true);
  }
}

void Runner::PointerMove(platform::vec2 to, int frames) {
  if (!held_.active) Fail("\"pointerMove\" needs a pointer held down by \"pointerDown\"");
  platform::vec2 from = held_.at;
  for (int k = 1; k <= frames; ++k) {
    held_.at = from + (to - from) * (float(k) / float(frames));
    world_.ui().PointerMove(held_.id, held_.at);
    if (held_.mouse) world_.input().SetMousePosition(held_.at);
    Frames(1);
  }
}

void Runner::PointerUp() {
  if (!held_.active) Fail("\"pointerUp\" needs a pointer held down by \"pointerDown\"");
  // held_ stays active so that FeedPointers can still report the Ended phase; it is cleared there.
  held_.ended = true;
  world_.ui().PointerUp(held_.id, held_.at);
  if (held_.mouse) world_.input().SetMouseButton(0, false);
}

void Runner::FeedPointers() {
  if (drags_.empty() && !held_.active) return;
  std::vector<platform::Touch> touches;
  for (auto& d : drags_) {
    platform::Touch t;
    t.fingerId = d.id;
    auto at = [&](int k) { return d.from + (d.to - d.from) * (float(std::min(k, d.frames)) / float(d.frames)); };
    // done counts the frames already fed: 0 lands, 1 to frames move, frames + 1 lifts. A drag of 2
    // frames thus takes 4.
    if (d.done == 0) {  // the finger lands
      t.phase = platform::TouchPhase::Began;
      t.position = d.from;
      world_.ui().PointerDown(d.id, d.from);
    } else if (d.done <= d.frames) {  // and moves a step each frame
      t.phase = platform::TouchPhase::Moved;
      t.position = at(d.done);
      t.deltaPosition = at(d.done) - at(d.done - 1);
      world_.ui().PointerMove(d.id, t.position);
    } else {  // and lifts
      t.phase = platform::TouchPhase::Ended;
      t.position = d.to;
      world_.ui().PointerUp(d.id, d.to);
    }
    touches.push_back(t);
    ++d.done;
  }
  std::erase_if(drags_, [](const DragState& d) { return d.done > d.frames + 1; });
  if (held_.active) {
    // The held pointer's touch, with its phase as the window reports one.
    platform::Touch t;
    t.fingerId = held_.mouse ? 0 : held_.id;
    t.position = held_.at;
    t.deltaPosition = held_.began ? platform::vec2(0) : held_.at - held_.reported;
    if (held_.began) t.phase = platform::TouchPhase::Began;
    else if (held_.ended) t.phase = platform::TouchPhase::Ended;
    else t.phase = t.deltaPosition == platform::vec2(0) ? platform::TouchPhase::Stationary : platform::TouchPhase::Moved;
    touches.push_back(t);
    // Pressed and released between two frames: Began now, Ended next frame.
    bool finished = held_.ended && !held_.began;
    // finished must be worked out before began is cleared, or a quick press would be dropped after
    // Began without ever reporting Ended.
    held_.reported = held_.at;
    held_.began = false;
    if (finished) held_ = Held{};
  }
  world_.input().SetTouches(touches);
}

}  // namespace app
