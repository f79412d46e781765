// Steps of a scenario: one named row each, run in the table's order when a
// step object holds several keys (settings first, then input, then waiting).
// Keys that only qualify another key are listed as modifiers; any other key
// is a mistake in the file and fails the run.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "app/scenario.h"
#include "app/scenario_runner.h"
#include "platform/content/files.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/audio.h"
#include "platform/services/gamepad.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"

namespace app {

using platform::Value;

namespace {

using StepFn = void (*)(Runner&, const Value& step);

void Note(Runner& r, const Value& s) {
  if (r.options().progress) std::printf("  # %s\n", Text(s["note"], "note").c_str());
}

void Place(Runner& r, const Value& s) {
  platform::Entity& o = r.Object(Text(s["place"], "place"));
  if (s.Has("position")) o.transform().SetPosition(Vec3(s["position"], "place position"));
  if (s.Has("rotation")) o.transform().SetEulerAngles(Vec3(s["rotation"], "place rotation"));
}

void Set(Runner& r, const Value& s) {
  for (const auto& [target, v] : Entries(s["set"], "set")) {
    Runner::FieldRef field = r.Field(target);
    if (field.field)
      if (std::string why = platform::FieldBoundsProblem(*field.field, v); !why.empty()) Fail("cannot set " + target + ": " + why);
    std::string err;
    if (!field.Set(v, r.Resolver(), err)) Fail("cannot set " + target + ": " + err);
  }
}

void TimeScale(Runner& r, const Value& s) {
  r.world().time.timeScale = static_cast<float>(Number(s["timeScale"], "timeScale", 0, 100));
}

void SetTag(Runner& r, const Value& s) {
  for (const auto& [path, tag] : Entries(s["tag"], "tag")) r.Object(path).SetTag(Text(tag, "tag of " + path));
}

void Prefs(Runner& r, const Value& s) { SetPrefs(r.world(), s["prefs"]); }

// Asks the engine what a script may ask of it, so the expectations on
// requests (and, with --window, the window's answer) can be tried without a
// script that asks: {"request": {"screen": {"width": w, "height": h,
// "fullScreen": f}, "quality": n, "listenerVolume": v, "open": "https://...",
// "quit": true}}. Addresses are recorded, never opened, in a scenario.
void Request(Runner& r, const Value& s) {
  platform::Application& app = r.world().app();
  for (const auto& [what, v] : Entries(s["request"], "request")) {
    if (what == "screen") {
      const platform::Resolution& now = app.RequestedResolution();
      app.SetResolution(v.Has("width") ? static_cast<int>(Whole(v["width"], "request.screen.width", 1, 100000)) : now.width,
                        v.Has("height") ? static_cast<int>(Whole(v["height"], "request.screen.height", 1, 100000)) : now.height,
                        v.Has("fullScreen") ? Flag(v["fullScreen"], "request.screen.fullScreen") : now.fullScreen);
    } else if (what == "quality") {
      app.SetQualityLevel(static_cast<int>(Whole(v, "request.quality", 0, 1000)));
    } else if (what == "listenerVolume") {
      r.world().audio().listenerVolume = static_cast<float>(Number(v, "request.listenerVolume", 0, 1));
    } else if (what == "open") {
      platform::Application::PressScope press(app);  // as a tap on a link button would
      app.OpenURL(Text(v, "request.open"));
    } else if (what == "quit") {
      if (Flag(v, "request.quit")) app.Quit();
    } else {
      Fail("unknown request '" + what + "' (screen, quality, listenerVolume, open, quit)");
    }
  }
}

void Ads(Runner& r, const Value& s) {
  const Value& a = s["ads"];
  if (a.IsString() && a.AsString() == "close") r.world().ads().Close();
  else if (a.IsObject()) SetAds(r.world(), a);
  else Fail("an \"ads\" step is \"close\" or an object of settings");
}

// {"destroy": ["Path", ...]}: the objects go the way a script's Destroy
// sends them (gone at the end of the next frame), e.g. a save trigger used up.
void DestroyStep(Runner& r, const Value& s) {
  for (const Value& path : List(s["destroy"])) r.world().Destroy(r.Object(Text(path, "destroy")));
}

void ShowOrHide(Runner& r, const Value& s, const char* key) {
  for (const Value& path : List(s[key])) r.Object(Text(path, key)).SetActive(key[0] == 's');
}
void Show(Runner& r, const Value& s) { ShowOrHide(r, s, "show"); }
void Hide(Runner& r, const Value& s) { ShowOrHide(r, s, "hide"); }

void Axis(Runner& r, const Value& s) {
  for (const auto& [name, v] : Entries(s["axis"], "axis")) r.world().input().SetAxis(name, static_cast<float>(Number(v, "axis " + name, -1, 1)));
}

std::string Metres(double m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f m", m);
  return text;
}

// {"walkTo": "Path" | [x, y, z], "within": m, "timeout": s}: walks the player
// there with the joystick, as a thumb would: each frame the path along the
// navigation mesh is planned again from where the player stands, and the
// stick points at its next corner in the body's own frame. The view is never
// turned and the body never moved by hand, so what the walk runs into (a
// door left shut, a crate pushed aside) it meets as a player would. Arrived
// when within `within` metres (0.3 unless given, measured across the floor)
// of the mesh point nearest the target; the stick is then let go.
void WalkTo(Runner& r, const Value& s) {
  const Value& t = s["walkTo"];
  std::string name;
  platform::vec3 target;
  if (t.IsString()) {
    name = "'" + t.AsString() + "'";
    target = r.Object(t.AsString()).transform().Position();
  } else {
    target = Vec3(t, "walkTo");
    name = platform::ToText(target);
  }
  const double within = s.Has("within") ? Number(s["within"], "within", 0.01, 100) : 0.3;
  const double timeout = s.Has("timeout") ? Number(s["timeout"], "timeout", 0, kMaxSeconds) : 30;
  platform::World& w = r.world();
  if (!w.navigation().HasMesh()) Fail("walkTo " + name + ": the scene has no navigation mesh");
  platform::Entity* player = w.FindWithTag("Player");
  if (!player) Fail("walkTo " + name + ": no object tagged \"Player\" is shown");
  auto capsule = player->GetComponent<platform::CharacterCapsule>();
  // The path starts at the feet: from the body's middle the nearest mesh
  // could be a table top beside it rather than the floor under it.
  auto feet = [&] {
    platform::vec3 p = player->transform().Position();
    if (capsule) p.y += capsule->center.y - capsule->height / 2;
    return p;
  };
  auto across = [](platform::vec3 d) { return std::hypot(d.x, d.z); };
  platform::Input& in = w.input();
  auto letGo = [&] {
    in.SetAxis("Horizontal", 0);
    in.SetAxis("Vertical", 0);
  };
  // A failed walk lets the stick go too, so nothing walks on after it.
  auto stop = [&](const std::string& why) {
    letGo();
    Fail("walkTo " + name + ": " + why);
  };
  const double start = w.time.unscaledTime;
  for (;;) {
    platform::Navigation::Path path;
    const platform::vec3 at = feet();
    if (!w.navigation().FindPath(at, target, path))
      stop("no navigation mesh near the player at " + platform::ToText(at) + " or near the target");
    if (!path.reached)
      stop("no path from the player at " + platform::ToText(at) + " (the nearest point it can reach is " +
           platform::ToText(path.corners.back()) + ")");
    const platform::vec3 goal = path.corners.back();
    if (across(goal - at) <= within) break;
    if (w.time.unscaledTime - start >= timeout)
      stop("not there after " + platform::ToText(timeout) + " s, the player got stuck at " + platform::ToText(at) + ", " +
           Metres(across(goal - at)) + " from " + platform::ToText(goal));
    // The first corner not underfoot: the start corner is where the player
    // stands, and a corner just reached would make the stick dither.
    platform::vec3 next = goal;
    for (size_t i = 1; i < path.corners.size(); ++i)
      if (across(path.corners[i] - at) > 0.05f) {
        next = path.corners[i];
        break;
      }
    // The body walks along its forward and right axes laid flat on the
    // floor; a pitched body's flat forward is shorter (cos pitch), so the
    // forward push is scaled up to keep the walk on the line to the corner.
    platform::vec3 d = next - at, forward = player->transform().Forward(), right = player->transform().Right();
    d.y = forward.y = right.y = 0;
    const float flat = glm::length(forward);
    if (flat < 1e-3f) stop("the player faces straight up or down");
    const platform::vec2 stick(glm::dot(d, right), glm::dot(d, forward) / (flat * flat));
    const float length = glm::length(stick);
    if (length > 1e-6f) {
      in.SetAxis("Horizontal", stick.x / length);
      in.SetAxis("Vertical", stick.y / length);
    }
    r.Frames(1);
  }
  letGo();
  r.CountExpectation();
}

// Buttons of the virtual joystick by their names, "Mouse0" (left), "Mouse1"
// (right) and "Mouse2" (middle) the mouse's buttons, held the way the window
// holds them (as the button and as the key of that name); anything else is a
// key.
void HoldKeys(Runner& r, const Value& keys, bool on, const char* what) {
  static const char* const kMouse[] = {"Mouse0", "Mouse1", "Mouse2"};
  platform::Input& in = r.world().input();
  for (const auto& k : List(keys)) {
    const std::string& name = Text(k, what);
    if (name == "Jump" || name == "Crouchbtn") {
      in.SetButton(name, on);
      continue;
    }
    for (int b = 0; b < 3; ++b)
      if (name == kMouse[b]) in.SetMouseButton(b, on);
    in.SetKey(name, on);
  }
}

void Hold(Runner& r, const Value& s) { HoldKeys(r, s["hold"], true, "hold"); }
void Release(Runner& r, const Value& s) { HoldKeys(r, s["release"], false, "release"); }

// {"pad": {"leftStick": [x, y], "rightStick": [x, y], "press": ["south"],
// "release": ["east"]}}: a gamepad as the window's pads feed the game, raw
// stick positions (y up) through the same dead zone, buttons by position.
// Sticks stay where they are put until the next pad step moves them.
void Pad(Runner& r, const Value& s) {
  platform::Input& in = r.world().input();
  const Value& pad = s["pad"];
  for (const auto& [what, v] : Entries(pad, "pad")) {
    if (what == "leftStick" || what == "rightStick") {
      const platform::vec2 raw = Vec2(v, "pad " + what);
      if (std::abs(raw.x) > 1 || std::abs(raw.y) > 1) Fail("pad " + what + " must lie within [-1, 1] each way");
      const platform::vec2 tilt = platform::PadStick(raw);
      const bool left = what == "leftStick";
      in.SetAxis(left ? "Horizontal" : "LookHorizontal", tilt.x);
      in.SetAxis(left ? "Vertical" : "LookVertical", tilt.y);
    } else if (what == "press" || what == "release") {
      for (const Value& b : List(v)) {
        const std::string& name = Text(b, "pad " + what);
        const platform::PadButtonRole* role = platform::FindPadButton(name);
        if (!role) Fail("unknown pad button '" + name + "' (south, east, west, start)");
        if (role->button) in.SetButton(role->button, what == "press");
        if (role->key) in.SetKey(role->key, what == "press");
      }
    } else {
      Fail("unknown pad key '" + what + "' (leftStick, rightStick, press, release)");
    }
  }
}

// A tap: down for one frame, up the next.
void TapInput(Runner& r, const Value& s, bool button) {
  const std::string& name = Text(s[button ? "button" : "key"], button ? "button" : "key");
  platform::Input& in = r.world().input();
  button ? in.SetButton(name, true) : in.SetKey(name, true);
  r.Frames(1);
  button ? in.SetButton(name, false) : in.SetKey(name, false);
}
void Button(Runner& r, const Value& s) { TapInput(r, s, true); }
void Key(Runner& r, const Value& s) { TapInput(r, s, false); }

void TouchStep(Runner& r, const Value& s) {
  static const std::map<std::string, platform::TouchPhase> phases = {
      {"began", platform::TouchPhase::Began}, {"moved", platform::TouchPhase::Moved},
      {"stationary", platform::TouchPhase::Stationary}, {"ended", platform::TouchPhase::Ended},
      {"canceled", platform::TouchPhase::Canceled}};
  std::vector<platform::Touch> touches;
  for (const auto& t : List(s["touch"])) {
    platform::Touch touch;
    touch.fingerId = t.Has("id") ? static_cast<int>(Whole(t["id"], "touch.id", 0, 1000)) : 0;
    auto ph = phases.find(t["phase"].IsString() ? t["phase"].AsString() : "");
    if (ph == phases.end()) Fail("touch phase must be began, moved, stationary, ended or canceled");
    touch.phase = ph->second;
    if (t.Has("position")) touch.position = Vec2(t["position"], "touch.position");
    if (t.Has("delta")) touch.deltaPosition = Vec2(t["delta"], "touch.delta");
    touches.push_back(touch);
  }
  r.world().input().SetTouches(touches);
}

void DragStep(Runner& r, const Value& s) {
  const Value& d = s["drag"];
  platform::vec2 from = Vec2(Need(d, "from", "drag"), "drag.from"), to = Vec2(Need(d, "to", "drag"), "drag.to");
  long long frames = d.Has("frames") ? Whole(d["frames"], "drag.frames", 1, kMaxFrames) : 10;
  int id = d.Has("id") ? static_cast<int>(Whole(d["id"], "drag.id", 0, 1000)) : 0;
  r.Drag(id, from, to, static_cast<int>(frames));
  r.Frames(frames + 2);
}

void Tap(Runner& r, const Value& s) {
  platform::vec2 p = Vec2(s["tap"], "tap");
  r.world().ui().PointerDown(0, p);
  r.world().ui().PointerUp(0, p);
}

void Mouse(Runner& r, const Value& s) { r.world().input().SetMousePosition(Vec2(s["mouse"], "mouse")); }

// {"pointerDown": {"at": [x, y], "via": "touch" | "mouse", "id": n}}; a frame runs.
void PointerDown(Runner& r, const Value& s) {
  const Value& p = s["pointerDown"];
  std::string via = p.Has("via") ? Text(p["via"], "pointerDown.via") : "touch";
  if (via != "touch" && via != "mouse") Fail("pointerDown.via must be \"touch\" or \"mouse\", got \"" + via + "\"");
  int id = p.Has("id") ? static_cast<int>(Whole(p["id"], "pointerDown.id", 0, 1000)) : 0;
  r.PointerDown(via == "mouse", id, Vec2(Need(p, "at", "pointerDown"), "pointerDown.at"));
  r.Frames(1);
}

// {"pointerMove": {"to": [x, y], "frames": n}}: n frames, a step of the way each.
void PointerMove(Runner& r, const Value& s) {
  const Value& p = s["pointerMove"];
  long long frames = p.Has("frames") ? Whole(p["frames"], "pointerMove.frames", 1, kMaxFrames) : 1;
  r.PointerMove(Vec2(Need(p, "to", "pointerMove"), "pointerMove.to"), static_cast<int>(frames));
}

// {"pointerUp": true}; a frame runs.
void PointerUp(Runner& r, const Value& s) {
  if (!Flag(s["pointerUp"], "pointerUp")) return;
  r.PointerUp();
  r.Frames(1);
}

void Press(Runner& r, const Value& s) {
  const std::string& path = Text(s["press"], "press");
  platform::Entity& o = r.Object(path);
  auto b = o.GetComponent<platform::Button>();
  if (!b) Fail("'" + path + "' is not a button");
  if (!o.ActiveInHierarchy()) Fail("cannot press '" + path + "': it is hidden");
  if (!b->interactable) Fail("cannot press '" + path + "': it is not interactable");
  // A full-screen advertisement takes every press but its close button, in
  // the window as on a phone: a scenario must close it first, as a player must.
  if (r.world().ads().Current() != platform::Ads::Showing::None)
    Fail("cannot press '" + path + "': an advertisement covers the screen (close it with {\"ads\": \"close\"})");
  b->Click();
}

void Call(Runner& r, const Value& s) {
  const std::string& target = Text(s["call"], "call");
  size_t slash = target.rfind('/');
  size_t dot = target.rfind('.');
  if (slash == std::string::npos || dot == std::string::npos || dot < slash) Fail("call '" + target + "' must read Object/Type.Method");
  platform::Entity& o = r.Object(target.substr(0, slash));
  const platform::TypeInfo& type = r.Type(target.substr(slash + 1, dot - slash - 1), "'" + target + "'");
  const platform::MethodInfo* m = type.FindMethod(target.substr(dot + 1));
  if (!m) Fail(type.name + " has no method '" + target.substr(dot + 1) + "'");
  const Value& arg = s["arg"];
  for (const auto& c : o.Components())
    if (c->type().IsA(type)) {
      platform::MethodArg a;
      if (m->arg == platform::ArgKind::Object && arg.IsString()) a.object = r.Object(arg.AsString()).Self();
      else a.value = arg;
      r.world().Guard(*c, m->name.c_str(), [&] { m->call(*c, a); });
      return;
    }
  Fail("object '" + target.substr(0, slash) + "' has no " + type.name);
}

void Expect(Runner& r, const Value& s) {
  std::string m = CheckAll(r, s["expect"]);
  if (!m.empty()) Fail(m);
  r.CountExpectation();
}

// Frames run until the expectations hold, for at most "timeout" seconds of
// real (unscaled) time: 30 unless given, never more than an hour.
void Until(Runner& r, const Value& s) {
  double timeout = s.Has("timeout") ? Number(s["timeout"], "timeout", 0, kMaxSeconds) : 30;
  double start = r.world().time.unscaledTime;
  std::string m = CheckAll(r, s["until"]);
  while (!m.empty()) {
    if (r.world().time.unscaledTime - start >= timeout) Fail("after " + platform::ToText(timeout) + " s: " + m);
    r.Frames(1);
    m = CheckAll(r, s["until"]);
  }
  r.CountExpectation();
}

void Screenshot(Runner& r, const Value& s) {
  std::string file = Text(s["screenshot"], "screenshot");
  if (std::string why = platform::PathProblem(file, r.options().absolutePaths); !why.empty())
    Fail("screenshot: " + why + " (relative to the current folder; --absolute-paths allows absolute ones)");
  r.ShotAfterNextFrame(std::move(file));
  r.Frames(1);
}

void FramesStep(Runner& r, const Value& s) {
  if (s.Has("drag")) return;  // a drag's own frames already ran
  r.Frames(Whole(s["frames"], "frames", 0, kMaxFrames));
}

void SecondsStep(Runner& r, const Value& s) { r.Seconds(Number(s["seconds"], "seconds", 0, kMaxSeconds)); }

struct Row {
  const char* key;
  StepFn run;
};

// In the order they run within one step object.
const Row kSteps[] = {
    {"note", Note},
    {"place", Place},
    {"set", Set},
    {"timeScale", TimeScale},
    {"tag", SetTag},
    {"prefs", Prefs},
    {"request", Request},
    {"ads", Ads},
    {"show", Show},
    {"hide", Hide},
    {"destroy", DestroyStep},
    {"axis", Axis},
    {"walkTo", WalkTo},
    {"hold", Hold},
    {"release", Release},
    {"pad", Pad},
    {"button", Button},
    {"key", Key},
    {"touch", TouchStep},
    {"drag", DragStep},
    {"tap", Tap},
    {"mouse", Mouse},
    {"pointerDown", PointerDown},
    {"pointerMove", PointerMove},
    {"pointerUp", PointerUp},
    {"press", Press},
    {"call", Call},
    {"expect", Expect},
    {"until", Until},
    {"screenshot", Screenshot},
    {"frames", FramesStep},
    {"seconds", SecondsStep},
};

// Keys read by another row: "place" (position, rotation), "call" (arg),
// "until" and "walkTo" (timeout), "walkTo" (within).
const std::set<std::string, std::less<>> kModifiers = {"position", "rotation", "arg", "timeout", "within"};

}  // namespace

void RunStep(Runner& r, const Value& s) {
  if (!s.IsObject()) Fail("a step must be an object: " + s.ToString());
  for (const auto& [key, v] : s.AsObject()) {
    bool known = kModifiers.count(key) > 0;
    for (const Row& row : kSteps) known = known || key == row.key;
    if (!known) Fail("unknown step '" + key + "'");
  }
  for (const Row& row : kSteps)
    if (s.Has(row.key)) row.run(r, s);
}

}  // namespace app
