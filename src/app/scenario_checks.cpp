// Expectations of "expect" and "until": one named row each. A row returns ""
// when its expectation holds, else what it found instead.
#include <cmath>
#include <filesystem>
#include <map>

#include "app/scenario_runner.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/services/ads.h"
#include "platform/services/animation.h"
#include "platform/services/application.h"
#include "platform/services/audio.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"

namespace app {

using platform::Value;

namespace {

using CheckFn = std::string (*)(Runner&, const Value&);

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// ---- objects -----------------------------------------------------------------

std::string ShownOrHidden(Runner& r, const Value& v, bool wantShown) {
  for (const auto& p : List(v)) {
    const std::string& path = Text(p, wantShown ? "shown" : "hidden");
    platform::Entity* o = r.world().Find(path);
    // A missing object is a mismatch for "shown" only. For "hidden" it counts as satisfied: shown
    // becomes false below, and the null o keeps the last test from reporting it.
    if (!o && wantShown) return "expected " + Quoted(path) + " shown, but there is no such object";
    bool shown = o && o->ActiveInHierarchy();
    if (o && shown != wantShown)
      return "expected " + Quoted(path) + (wantShown ? " shown" : " hidden") + ", but it is " + (shown ? "shown" : "hidden");
  }
  return {};
}
std::string Shown(Runner& r, const Value& v) { return ShownOrHidden(r, v, true); }
std::string Hidden(Runner& r, const Value& v) { return ShownOrHidden(r, v, false); }

// Object() throws a Failure when the path finds nothing, so a missing object never comes back as a
// returned mismatch here.
std::string Tag(Runner& r, const Value& v) {
  for (const auto& [path, want] : Entries(v, "tag")) {
    const std::string& tag = r.Object(path).Tag();
    if (tag != Text(want, "tag of " + path)) return Quoted(path) + " is tagged \"" + tag + "\", expected " + want.ToString();
  }
  return {};
}

// {"Path": {"Type": true}}: whether the object carries a component of that
// type (or one derived from it).
std::string Component(Runner& r, const Value& v) {
  for (const auto& [path, types] : Entries(v, "component")) {
    // Find is used instead of Object() because a missing object is a valid answer here: it has no
    // components, so {"Door": {"Button": false}} holds without a Door, while true gives "does not
    // exist".
    platform::Entity* o = r.world().Find(path);
    for (const auto& [name, want] : Entries(types, "component of " + path)) {
      // The type is looked up even when no component is expected, so a misspelt type name throws
      // instead of passing as absent.
      const platform::TypeInfo& type = r.Type(name, "component of " + path);
      bool has = false;
      if (o)
        for (const auto& c : o->Components()) has = has || c->type().IsA(type);
      if (has != Flag(want, "component " + path + " " + name))
        return Quoted(path) + (o ? (has ? " has a " : " has no ") + name : std::string(" does not exist")) + ", expected " +
               (want.AsBool() ? "one" : "none");
    }
  }
  return {};
}

// {"Path": [x, y, z]} or {"Path": {"at": [x, y, z], "within": d, "axes": "xz"}}.
std::string Position(Runner& r, const Value& v) {
  for (const auto& [path, want] : Entries(v, "position")) {
    std::string what = "position of " + path;
    platform::vec3 at = Vec3(want.IsObject() ? Need(want, "at", what) : want, what);
    float within = want.IsObject() && want.Has("within") ? static_cast<float>(Number(want["within"], what + ".within", 0, 1e9)) : 0.01f;
    platform::vec3 p = r.Object(path).transform().Position();
    platform::vec3 d = glm::abs(p - at);
    // Without "axes" the tolerance is a straight-line distance. An object off by 0.4 on x and 0.4
    // on z is about 0.57 away and fails a tolerance of 0.5.
    bool ok = glm::length(p - at) <= within;
    if (want.IsObject() && want.Has("axes")) {
      const std::string& axes = Text(want["axes"], what + ".axes");
      // An empty list would leave ok true below and accept every position, so it is refused.
      // Restricting the letters also keeps the index into d within 0 to 2.
      if (axes.empty() || axes.find_first_not_of("xyz") != std::string::npos)
        Fail(what + ".axes must name axes from \"xyz\", got \"" + axes + "\"");
      // Naming axes replaces the distance test: each named axis is compared on its own and the
      // rest are ignored. With "xz" and within 0.5, offsets of 0.4 on x and 0.4 on z pass,
      // whatever y is.
      ok = true;
      for (char a : axes) ok = ok && d[a - 'x'] <= within;
    }
    if (!ok) return Quoted(path) + " is at " + platform::ToText(p) + ", expected " + platform::ToText(at) + " within " + platform::ToText(within);
  }
  return {};
}

// Rotations compare as rotations (the angle between them), so equal turns
// written with different Euler angles agree.
std::string Rotation(Runner& r, const Value& v, bool world) {
  const char* kind = world ? "eulerAngles" : "rotation";
  for (const auto& [path, want] : Entries(v, kind)) {
    std::string what = std::string(kind) + " of " + path;
    platform::vec3 angles = Vec3(want.IsObject() ? Need(want, "angles", what) : want, what);
    double within = want.IsObject() && want.Has("within") ? Number(want["within"], what + ".within", 0, 180) : 0.1;
    platform::Transform& t = r.Object(path).transform();
    platform::quat got = world ? t.Rotation() : t.LocalRotation();
    // q and -q are the same rotation, so the sign of the dot product is dropped. Rounding can push
    // it just above 1, where acos gives NaN; the cap turns that into an angle of 0.
    float dot = std::min(1.f, std::abs(glm::dot(glm::normalize(got), platform::EulerToQuat(angles))));
    // The dot product of unit quaternions is the cosine of half the angle, hence the factor 2.
    // Turns 90 degrees apart give a dot of 0.7071, acos gives 45 degrees and the result is 90.
    double apart = glm::degrees(2.0 * std::acos(double(dot)));
    if (apart > within)
      return Quoted(path) + (world ? " faces " : " is turned ") + platform::ToText(platform::QuatToEuler(got)) +
             (world ? " in the world" : "") + ", expected " + platform::ToText(angles) + " within " + platform::ToText(float(within)) + " degrees";
  }
  return {};
}
std::string LocalRotation(Runner& r, const Value& v) { return Rotation(r, v, false); }
std::string WorldRotation(Runner& r, const Value& v) { return Rotation(r, v, true); }

// ---- fields ----------------------------------------------------------------------

std::string Field(Runner& r, const Value& v) {
  // Field() resolves each target afresh and throws if its form, object, type or field is wrong;
  // only a differing value comes back as a mismatch.
  for (const auto& [target, want] : Entries(v, "field")) {
    Value got = r.Field(target).Get();
    if (!Same(want, got)) return target + " is " + got.ToString() + ", expected " + want.ToString();
  }
  return {};
}

// Not simply the reverse of Field: a target that can't be resolved still throws, so a misspelt
// name does not count as "anything else". Nearness counts as equality too, so with 1 unwanted a
// reading of 1.00005 is a mismatch.
std::string FieldNot(Runner& r, const Value& v) {
  for (const auto& [target, unwanted] : Entries(v, "fieldNot")) {
    Value got = r.Field(target).Get();
    if (Same(unwanted, got)) return target + " is " + got.ToString() + ", expected anything else";
  }
  return {};
}

// {"Path/Type.field": {"value": x, "within": d}}
std::string FieldNear(Runner& r, const Value& v) {
  for (const auto& [target, want] : Entries(v, "fieldNear")) {
    // Unlike in "position", the tolerance must be given, and it is absolute instead of scaled to
    // the value as in Same.
    double value = Number(Need(want, "value", "fieldNear " + target), "fieldNear " + target + ".value");
    double within = Number(Need(want, "within", "fieldNear " + target), "fieldNear " + target + ".within", 0, 1e300);
    Value got = r.Field(target).Get();
    if (!got.IsNumber()) return target + " is " + got.ToString() + ", not a number";
    if (std::abs(got.AsNumber() - value) > within)
      return target + " is " + got.ToString() + ", expected " + platform::ToText(value) + " within " + platform::ToText(within);
  }
  return {};
}

// {"Path/Type.field": [lo, hi]}, both ends included.
std::string FieldRange(Runner& r, const Value& v) {
  for (const auto& [target, range] : Entries(v, "fieldRange")) {
    // The size must be checked before the two elements are indexed.
    if (!range.IsArray() || range.AsArray().size() != 2) Fail("fieldRange " + target + " must be [low, high]");
    double lo = Number(range.AsArray()[0], "fieldRange " + target), hi = Number(range.AsArray()[1], "fieldRange " + target);
    Value got = r.Field(target).Get();
    if (!got.IsNumber()) return target + " is " + got.ToString() + ", not a number";
    if (got.AsNumber() < lo || got.AsNumber() > hi) return target + " is " + got.ToString() + ", expected from " + platform::ToText(lo) + " to " + platform::ToText(hi);
  }
  return {};
}

// ---- the log -----------------------------------------------------------------------

std::string LogHas(Runner& r, const Value& v, bool want) {
  // With want true every text needs a matching line; with want false no text may have one. The
  // first text that breaks this is the one reported.
  for (const auto& t : List(v))
    if (r.world().log.Contains(Text(t, want ? "log" : "notLog")) != want)
      return std::string(want ? "no log line contains " : "a log line contains ") + t.ToString();
  return {};
}
std::string Log(Runner& r, const Value& v) { return LogHas(r, v, true); }
std::string NotLog(Runner& r, const Value& v) { return LogHas(r, v, false); }

// {"text": n}: exactly n log lines contain the text.
std::string LogCount(Runner& r, const Value& v) {
  for (const auto& [text, want] : Entries(v, "logCount")) {
    long long n = Whole(want, "logCount of \"" + text + "\"", 0, 1LL << 40), count = 0;
    // Lines are counted, not occurrences: "hit hit" adds one to the count of "hit".
    for (const auto& line : r.world().log.Lines()) count += line.find(text) != std::string::npos;
    if (count != n) return std::to_string(count) + " log lines contain \"" + text + "\", expected " + std::to_string(n);
  }
  return {};
}

// ["a", "b", ...]: lines containing these texts appear in this order (each
// found on a later line than the one before).
std::string LogOrder(Runner& r, const Value& v) {
  const auto& lines = r.world().log.Lines();
  size_t next = 0;
  for (const auto& t : List(v)) {
    const std::string& text = Text(t, "logOrder");
    size_t i = next;
    while (i < lines.size() && lines[i].find(text) == std::string::npos) ++i;
    // next is one past the last match, so lines[next - 1] is the line found for the previous text;
    // next is 0 only while nothing has matched yet.
    if (i == lines.size())
      return next == 0 ? "no log line contains \"" + text + "\"" : "no log line after \"" + lines[next - 1] + "\" contains \"" + text + "\"";
    next = i + 1;
  }
  return {};
}

// ---- time, scenes, stored data ------------------------------------------------------

std::string TimeScale(Runner& r, const Value& v) {
  float scale = r.world().time.timeScale;
  if (std::abs(scale - Number(v, "timeScale")) > 1e-6) return "time scale is " + platform::ToText(scale) + ", expected " + v.ToString();
  return {};
}

std::string Scene(Runner& r, const Value& v) {
  const std::string& name = r.world().scenes().ActiveName();
  if (name != Text(v, "scene")) return "scene is \"" + name + "\", expected " + v.ToString();
  return {};
}

std::string Prefs(Runner& r, const Value& v) {
  auto& prefs = r.world().prefs();
  for (const auto& [key, want] : Entries(v, "prefs")) {
    // This test must come first: the lookup below dereferences the result of find without
    // comparing it to the end.
    if (!prefs.HasKey(key)) return "stored key \"" + key + "\" does not exist, expected " + want.ToString();
    // The stored value is a variant; visit turns whichever type it holds into a Value so that Same
    // can compare it. A stored float 0.7 is not exactly the scenario's 0.7, but lies within Same's
    // tolerance.
    Value got = std::visit([](const auto& x) { return Value(x); }, prefs.Entries().find(key)->second);
    if (!Same(want, got)) return "stored key \"" + key + "\" is " + got.ToString() + ", expected " + want.ToString();
  }
  return {};
}

std::string KeyStored(Runner& r, const Value& v, bool want) {
  for (const auto& k : List(v))
    if (r.world().prefs().HasKey(Text(k, want ? "hasKey" : "noKey")) != want)
      return "stored key " + k.ToString() + (want ? " does not exist" : " exists");
  return {};
}
std::string HasKey(Runner& r, const Value& v) { return KeyStored(r, v, true); }
std::string NoKey(Runner& r, const Value& v) { return KeyStored(r, v, false); }

std::string Files(Runner& r, const Value& v) {
  for (const auto& f : List(v)) {
    const std::string name = Text(f, "files");
    // The name is checked before it is joined, because operator/ of std::filesystem discards
    // dataDir when its right side is absolute. A rejected name throws; it is not reported as a
    // missing file.
    if (std::string why = platform::PathProblem(name); !why.empty()) Fail("files: " + why + " (names inside the data folder)");
    if (!std::filesystem::exists(r.world().Options().dataDir / name)) return "no file " + f.ToString() + " in the data folder";
  }
  return {};
}

// ---- services ------------------------------------------------------------------------

std::string AdsState(Runner& r, const Value& v) {
  const platform::Ads& ads = r.world().ads();
  // Indexed by the numeric value of what Current() returns, so the texts must keep that enum's
  // order, and a value added to the enum needs a text here.
  static const char* kShowing[] = {"none", "interstitial", "rewarded video"};
  for (const auto& [what, want] : Entries(v, "ads")) {
    // Each property is brought into a Value so that one Same call serves them all. Consent that
    // has no answer yet is compared as a default Value().
    Value got;
    if (what == "showing") got = Value(std::string(kShowing[static_cast<int>(ads.Current())]));
    else if (what == "banner") got = Value(ads.BannerAvailable());
    else if (what == "initialized") got = Value(ads.Initialized());
    else if (what == "consent") got = ads.Consent() ? Value(*ads.Consent()) : Value();
    else Fail("unknown ads expectation '" + what + "'");
    if (!Same(want, got)) return "ads " + what + " is " + got.ToString() + ", expected " + want.ToString();
  }
  return {};
}

std::string Animator(Runner& r, const Value& v) {
  for (const auto& [path, params] : Entries(v, "animator")) {
    auto a = r.Object(path).GetComponent<platform::AnimationGraph>();
    if (!a) return Quoted(path) + " has no AnimationGraph";
    for (const auto& [p, want] : Entries(params, "animator of " + path)) {
      // The key "state" is reserved for the name of the current state. Every other key is read as
      // a boolean parameter, and Flag throws if a number or string is expected of one.
      if (p == "state") {
        if (a->CurrentState() != Text(want, "animator state")) return Quoted(path) + " animator is in state \"" + a->CurrentState() + "\", expected " + want.ToString();
      } else if (a->GetBool(p) != Flag(want, "animator parameter " + p)) {
        return Quoted(path) + " animator parameter \"" + p + "\" is " + platform::ToText(a->GetBool(p));
      }
    }
  }
  return {};
}

// {"Path": {"playing": true, "clip": "Open"}}
std::string ClipPlayerState(Runner& r, const Value& v) {
  for (const auto& [path, want] : Entries(v, "clipPlayer")) {
    auto c = r.Object(path).GetComponent<platform::ClipPlayer>();
    if (!c) return Quoted(path) + " has no ClipPlayer";
    for (const auto& [prop, value] : Entries(want, "clipPlayer of " + path)) {
      if (prop == "playing") {
        if (c->IsPlaying() != Flag(value, "clipPlayer playing")) return Quoted(path) + " clip player is " + (c->IsPlaying() ? "playing" : "still");
      } else if (prop == "clip") {
        if (c->Current() != Text(value, "clipPlayer clip")) return Quoted(path) + " clip player's clip is \"" + c->Current() + "\", expected " + value.ToString();
      } else {
        Fail("unknown clipPlayer property '" + prop + "' (playing, clip)");
      }
    }
  }
  return {};
}

std::string Sound(Runner& r, const Value& v, bool want) {
  for (const auto& p : List(v)) {
    const std::string& path = Text(p, want ? "playing" : "silent");
    // Both directions need an object with an AudioSource. "silent" therefore does not hold for a
    // missing object, unlike "hidden".
    auto s = r.Object(path).GetComponent<platform::AudioSource>();
    if (!s) return Quoted(path) + " has no AudioSource";
    if (s->IsPlaying() != want) return Quoted(path) + " is " + (s->IsPlaying() ? "playing" : "silent");
  }
  return {};
}
std::string Playing(Runner& r, const Value& v) { return Sound(r, v, true); }
std::string Silent(Runner& r, const Value& v) { return Sound(r, v, false); }

std::string ListenerVolume(Runner& r, const Value& v) {
  float volume = r.world().audio().listenerVolume;
  // Number rejects a non-number with a message naming the expectation; Same then absorbs the
  // difference between the stored float and the double from the scenario.
  if (!Same(Value(Number(v, "listenerVolume")), Value(double(volume)))) return "listener volume is " + platform::ToText(volume) + ", expected " + v.ToString();
  return {};
}

std::string Cursor(Runner& r, const Value& v) {
  const platform::Input& in = r.world().input();
  for (const auto& [prop, want] : Entries(v, "cursor")) {
    // Fail throws, so the false after the comma is never used; it is there to give the last branch
    // of the conditional a type that fits bool.
    bool got = prop == "visible" ? in.cursorVisible : prop == "locked" ? in.cursorLocked : (Fail("unknown cursor property '" + prop + "' (visible, locked)"), false);
    if (got != Flag(want, "cursor " + prop)) return std::string("cursor is ") + (got ? "" : "not ") + prop + ", expected " + (want.AsBool() ? "" : "not ") + prop;
  }
  return {};
}

std::string MousePosition(Runner& r, const Value& v) {
  platform::vec2 at = r.world().input().MousePosition(), want = Vec2(v, "mousePosition");
  if (glm::length(at - want) > 0.01f) return "the mouse is at " + Value(platform::WriteFloats(&at.x, 2)).ToString() + ", expected " + v.ToString();
  return {};
}

// {"width": w, "height": h, "fullScreen": f}, any of them.
std::string Screen(const platform::Resolution& got, const Value& v, const char* kind) {
  // Serves both screen expectations; kind names the expectation in errors and picks the wording.
  // Properties left out are not checked, so {"width": 1280} accepts any height.
  for (const auto& [prop, want] : Entries(v, kind)) {
    Value have = prop == "width" ? Value(std::int64_t(got.width)) : prop == "height" ? Value(std::int64_t(got.height))
               : prop == "fullScreen" ? Value(got.fullScreen) : (Fail(std::string("unknown ") + kind + " property '" + prop + "' (width, height, fullScreen)"), Value());
    // kind is a const char*, so it is compared through std::string below; comparing bare pointers
    // would depend on where the literals are stored.
    if (!Same(want, have))
      return std::string(kind == std::string("screenRequested") ? "requested screen mode " : "screen mode in force ") + "is " +
             std::to_string(got.width) + " x " + std::to_string(got.height) + (got.fullScreen ? " full screen" : " windowed") +
             ", expected " + prop + " " + want.ToString();
  }
  return {};
}
std::string ScreenRequested(Runner& r, const Value& v) { return Screen(r.world().app().RequestedResolution(), v, "screenRequested"); }
std::string ScreenInForce(Runner& r, const Value& v) { return Screen(r.world().app().ResolutionInForce(), v, "screenInForce"); }

std::string Quality(Runner& r, const Value& v) {
  int level = r.world().app().QualityLevel();
  if (level != Whole(v, "quality", 0, 1000)) return "quality level is " + std::to_string(level) + ", expected " + v.ToString();
  return {};
}

std::string Quit(Runner& r, const Value& v) {
  bool asked = r.world().app().QuitRequested();
  if (asked != Flag(v, "quit")) return asked ? "the game asked to quit, expected it not to" : "the game did not ask to quit";
  return {};
}

// The address opened last (recorded, never opened by a scenario); null: none.
std::string Opened(Runner& r, const Value& v) {
  const std::string* last = r.world().app().LastOpenedAddress();
  // A null expectation is settled here for both outcomes, so the code below deals with a wanted
  // address only and still has to rule out a null last before reading it.
  if (v.IsNull()) return last ? "the game opened \"" + *last + "\", expected no address" : std::string();
  const std::string& want = Text(v, "opened");
  if (!last) return "no address was opened, expected \"" + want + "\"";
  if (*last != want) return "the address opened last is \"" + *last + "\", expected \"" + want + "\"";
  return {};
}

std::string Widget(Runner& r, const Value& v) {
  for (const auto& [path, props] : Entries(v, "widget")) {
    platform::Entity& o = r.Object(path);
    for (const auto& [prop, want] : Entries(props, "widget " + path)) {
      Value got;
      if (prop == "color") {
        auto img = o.GetComponent<platform::Image>();
        // platform::Text has to be written in full: plain Text is the scenario's string reader.
        auto txt = o.GetComponent<platform::Text>();
        if (!img && !txt) return Quoted(path) + " has no Image or Text";
        // An object with both components is judged by its Image; the colour of its Text is then
        // not looked at.
        const platform::Color c = img ? img->color : txt->color;
        // Three expected numbers compare red, green and blue only; any other form brings in alpha.
        // A colour of 1, 0, 0, 0.5 matches [1, 0, 0] but not [1, 0, 0, 1]. The floats are read
        // through a pointer to c.r, so this relies on the members of Color lying next to each
        // other in that order.
        got = platform::WriteFloats(&c.r, want.IsArray() && want.AsArray().size() == 3 ? 3 : 4);
      } else if (prop == "enabled") {
        auto img = o.GetComponent<platform::Image>();
        if (!img) return Quoted(path) + " has no Image";
        got = img->Enabled();
      } else if (prop == "text") {
        auto txt = o.GetComponent<platform::Text>();
        if (!txt) return Quoted(path) + " has no Text";
        got = txt->text;
      } else if (prop == "value") {
        auto s = o.GetComponent<platform::Slider>();
        if (!s) return Quoted(path) + " has no Slider";
        got = s->Value();
      } else if (prop == "interactable") {
        auto b = o.GetComponent<platform::Button>();
        if (!b) return Quoted(path) + " has no Button";
        got = b->interactable;
      } else {
        return "unknown widget property '" + prop + "'";
      }
      if (!Same(want, got)) return Quoted(path) + " " + prop + " is " + got.ToString() + ", expected " + want.ToString();
    }
  }
  return {};
}

// The names a scenario can use, built once on the first call. A new expectation needs a row here.
// Rows are plain function pointers, which is why pairs such as Shown and Hidden are small wrappers
// that fix the flag of a shared function.
const std::map<std::string, CheckFn, std::less<>>& Table() {
  static const std::map<std::string, CheckFn, std::less<>> rows = {
      {"shown", Shown},
      {"hidden", Hidden},
      {"tag", Tag},
      {"component", Component},
      {"position", Position},
      {"rotation", LocalRotation},
      {"eulerAngles", WorldRotation},
      {"field", Field},
      {"fieldNot", FieldNot},
      {"fieldNear", FieldNear},
      {"fieldRange", FieldRange},
      {"log", Log},
      {"notLog", NotLog},
      {"logCount", LogCount},
      {"logOrder", LogOrder},
      {"timeScale", TimeScale},
      {"scene", Scene},
      {"prefs", Prefs},
      {"hasKey", HasKey},
      {"noKey", NoKey},
      {"files", Files},
      {"ads", AdsState},
      {"animator", Animator},
      {"clipPlayer", ClipPlayerState},
      {"playing", Playing},
      {"silent", Silent},
      {"listenerVolume", ListenerVolume},
      {"cursor", Cursor},
      {"mousePosition", MousePosition},
      {"screenRequested", ScreenRequested},
      {"screenInForce", ScreenInForce},
      {"quality", Quality},
      {"quit", Quit},
      {"opened", Opened},
      {"widget", Widget},
  };
  return rows;
}

}  // namespace

// There are two ways to fail, and callers must allow for both: a returned text means the
// expectation does not hold, while a thrown Failure means it could not be judged, for example
// because its kind is unknown, its value is malformed or a path it needs finds no object.
std::string Check(Runner& r, const std::string& kind, const Value& v) {
  auto row = Table().find(kind);
  if (row == Table().end()) Fail("unknown expectation '" + kind + "'");
  return row->second(r, v);
}

// Stops at the first expectation that does not hold, so only one message is returned even if
// several would fail. An empty object holds.
std::string CheckAll(Runner& r, const Value& expectations) {
  for (const auto& [kind, v] : Entries(expectations, "an expectation")) {
    std::string m = Check(r, kind, v);
    if (!m.empty()) return m;
  }
  return {};
}

}  // namespace app
