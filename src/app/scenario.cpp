#include "app/scenario.h"
#include "app/start.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <map>

#include "game_types.h"
#include "platform/services/ads.h"
#include "platform/services/animation.h"
#include "platform/services/application.h"
#include "platform/services/audio.h"
#include "platform/content/files.h"
#include "platform/content/images.h"
#include "platform/services/input.h"
#include "platform/core/json_value.h"
#include "platform/physics/physics.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/content/scene_manager.h"
#include "platform/core/text.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"

namespace app {

using platform::Value;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Failure {
  std::string message;
};

// The test provider's settings, and a consent answer from an earlier run.
void SetAds(platform::World& world, const Value& a) {
  platform::Ads::Settings settings = world.ads().Config();
  for (const auto& [k, v] : a.AsObject()) {
    if (k == "fill") settings.fill = v.AsBool();
    else if (k == "loadSeconds") settings.loadSeconds = static_cast<float>(v.AsNumber());
    else if (k == "autoCloseSeconds") settings.autoCloseSeconds = static_cast<float>(v.AsNumber());
    else if (k == "videoSeconds") settings.videoSeconds = static_cast<float>(v.AsNumber());
    else if (k == "advertiser") settings.advertiser = v.AsString();
    else if (k == "consent") world.ads().RecordConsent(v.AsBool());
    else throw Failure{"unknown ads setting '" + k + "'"};
  }
  world.ads().Configure(settings);
}

void SetPrefs(platform::World& world, const Value& prefs) {
  for (const auto& [k, v] : prefs.AsObject()) {
    if (v.IsInt()) world.prefs().SetInt(k, static_cast<std::int32_t>(v.AsInt()));
    else if (v.IsNumber()) world.prefs().SetFloat(k, static_cast<float>(v.AsNumber()));
    else if (v.IsString()) world.prefs().SetString(k, v.AsString());
    else throw Failure{"preference \"" + k + "\" must be a number or a string"};
  }
}

class Runner {
 public:
  Runner(platform::World& w, const ScenarioOptions& o) : world_(w), options_(o) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      FeedDrags();
      world_.Frame(kFrame);
      if (!shotFile_.empty()) WriteShot();  // before the window shows (swaps) the frame
      if (afterFrame_) afterFrame_();
    }
  }

  void SetAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

  // The screen of the next frame as a PNG (black without a window).
  void WriteShot() {
    std::string file = std::exchange(shotFile_, {});
    if (!platform::SavePng(file, world_.app().CaptureScreen())) Fail("cannot write screenshot " + file);
    if (options_.progress) std::printf("  screenshot %s\n", file.c_str());
  }

  void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / kFrame - 1e-6))); }

  [[noreturn]] void Fail(const std::string& m) { throw Failure{m}; }

  platform::Entity& Object(const std::string& path) {
    platform::Entity* o = world_.Find(path);
    if (!o) Fail("no object '" + path + "'");
    return *o;
  }

  // A registered field, or a component's "enabled" flag (as in scene files).
  struct FieldRef {
    platform::Component* component;
    const platform::FieldInfo* field;  // null: "enabled"
    Value Get() const { return field ? field->get(*component) : Value(component->Enabled()); }
    bool Set(const Value& v, const platform::RefResolver& r, std::string& err) const {
      if (field) return field->set(*component, v, r, err);
      if (!v.IsBool()) {
        err = "enabled takes true or false";
        return false;
      }
      component->SetEnabled(v.AsBool());
      return true;
    }
  };

  // "Path/To/Object/Type.field" -> component and field.
  FieldRef Field(const std::string& spec) {
    size_t slash = spec.rfind('/');
    if (slash == std::string::npos) Fail("field '" + spec + "' must read Object/Type.field");
    std::string rest = spec.substr(slash + 1);
    size_t dot = rest.find('.');
    if (dot == std::string::npos) Fail("field '" + spec + "' must read Object/Type.field");
    platform::Entity& o = Object(spec.substr(0, slash));
    const platform::TypeInfo* type = world_.Types().Find(rest.substr(0, dot));
    if (!type) Fail("unknown type in '" + spec + "'");
    for (const auto& c : o.Components())
      if (c->type().IsA(*type)) {
        std::string name = rest.substr(dot + 1);
        const platform::FieldInfo* f = c->type().FindField(name);
        if (!f && name != "enabled") Fail(type->name + " has no field '" + name + "'");
        return {c.get(), f};
      }
    Fail("object '" + spec.substr(0, slash) + "' has no " + type->name);
  }

  static bool Same(const Value& want, const Value& got) {
    if (want.IsNumber() && got.IsNumber()) return std::abs(want.AsNumber() - got.AsNumber()) <= 1e-4 * std::max(1.0, std::abs(want.AsNumber()));
    if (want.IsArray() && got.IsArray() && want.AsArray().size() == got.AsArray().size()) {
      for (size_t i = 0; i < want.AsArray().size(); ++i)
        if (!Same(want.AsArray()[i], got.AsArray()[i])) return false;
      return true;
    }
    return want == got;
  }

  static platform::vec3 Vec3(const Value& v, const std::string& what) {
    platform::vec3 out;
    std::string err;
    if (!platform::ReadFloats(v, &out.x, 3, 3, err)) throw Failure{what + ": " + err};
    return out;
  }

  // Checks every expectation in `e`; returns the first that does not hold ("" all hold).
  std::string Check(const Value& e) {
    for (const auto& [kind, v] : e.AsObject()) {
      std::string m = CheckOne(kind, v);
      if (!m.empty()) return m;
    }
    return {};
  }

  std::string CheckOne(const std::string& kind, const Value& v) {
    auto list = [&](const Value& x) { return x.IsArray() ? x.AsArray() : Value::Array{x}; };
    if (kind == "shown" || kind == "hidden") {
      for (const auto& p : list(v)) {
        platform::Entity* o = world_.Find(p.AsString());
        bool shown = o && o->ActiveInHierarchy();
        if (!o && kind == "shown") return "expected '" + p.AsString() + "' shown, but there is no such object";
        if (o && shown != (kind == "shown"))
          return "expected '" + p.AsString() + "' " + kind + ", but it is " + (shown ? "shown" : "hidden");
      }
      return {};
    }
    if (kind == "field") {
      for (const auto& [spec, want] : v.AsObject()) {
        Value got = Field(spec).Get();
        if (!Same(want, got)) return spec + " is " + got.ToString() + ", expected " + want.ToString();
      }
      return {};
    }
    if (kind == "tag") {
      for (const auto& [path, want] : v.AsObject())
        if (Object(path).Tag() != want.AsString()) return "'" + path + "' is tagged \"" + Object(path).Tag() + "\", expected " + want.ToString();
      return {};
    }
    if (kind == "position") {
      for (const auto& [path, want] : v.AsObject()) {
        platform::vec3 at = Vec3(want.IsObject() ? want["at"] : want, "position of " + path);
        float within = want.IsObject() && want["within"].IsNumber() ? static_cast<float>(want["within"].AsNumber()) : 0.01f;
        platform::vec3 p = Object(path).transform().Position();
        platform::vec3 d = glm::abs(p - at);
        bool ok = want.IsObject() && want["axes"].IsString()
                      ? [&] {
                          for (char a : want["axes"].AsString())
                            if (d[a - 'x'] > within) return false;
                          return true;
                        }()
                      : glm::length(p - at) <= within;
        if (!ok) return "'" + path + "' is at " + platform::ToText(p) + ", expected " + platform::ToText(at) + " within " + platform::ToText(within);
      }
      return {};
    }
    if (kind == "log" || kind == "notLog") {
      for (const auto& t : list(v)) {
        bool has = world_.log.Contains(t.AsString());
        if (has != (kind == "log")) return std::string(kind == "log" ? "no log line contains " : "a log line contains ") + t.ToString();
      }
      return {};
    }
    if (kind == "ads") {
      const platform::Ads& ads = world_.ads();
      static const char* kShowing[] = {"none", "interstitial", "rewarded video"};
      for (const auto& [what, want] : v.AsObject()) {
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
    if (kind == "timeScale") {
      if (std::abs(world_.time.timeScale - v.AsNumber()) > 1e-6)
        return "time scale is " + platform::ToText(world_.time.timeScale) + ", expected " + v.ToString();
      return {};
    }
    if (kind == "scene") {
      if (world_.scenes().ActiveName() != v.AsString()) return "scene is \"" + world_.scenes().ActiveName() + "\", expected " + v.ToString();
      return {};
    }
    if (kind == "prefs") {
      auto& prefs = world_.prefs();
      for (const auto& [key, want] : v.AsObject()) {
        if (!prefs.HasKey(key)) return "stored key \"" + key + "\" does not exist, expected " + want.ToString();
        const auto& entry = prefs.Entries().find(key)->second;
        Value got = std::visit([](const auto& x) { return Value(x); }, entry);
        if (!Same(want, got)) return "stored key \"" + key + "\" is " + got.ToString() + ", expected " + want.ToString();
      }
      return {};
    }
    if (kind == "hasKey" || kind == "noKey") {
      for (const auto& k : list(v))
        if (world_.prefs().HasKey(k.AsString()) != (kind == "hasKey"))
          return "stored key " + k.ToString() + (kind == "hasKey" ? " does not exist" : " exists");
      return {};
    }
    if (kind == "files") {
      for (const auto& f : list(v))
        if (!std::filesystem::exists(world_.Options().dataDir / f.AsString())) return "no file " + f.ToString() + " in the data folder";
      return {};
    }
    if (kind == "animator") {
      for (const auto& [path, params] : v.AsObject()) {
        auto a = Object(path).GetComponent<platform::AnimationGraph>();
        if (!a) return "'" + path + "' has no AnimationGraph";
        for (const auto& [p, want] : params.AsObject()) {
          if (p == "state") {
            if (a->CurrentState() != want.AsString()) return "'" + path + "' animator is in state \"" + a->CurrentState() + "\", expected " + want.ToString();
          } else if (a->GetBool(p) != want.AsBool()) {
            return "'" + path + "' animator parameter \"" + p + "\" is " + platform::ToText(a->GetBool(p));
          }
        }
      }
      return {};
    }
    if (kind == "playing" || kind == "silent") {
      for (const auto& p : list(v)) {
        auto s = Object(p.AsString()).GetComponent<platform::AudioSource>();
        if (!s) return "'" + p.AsString() + "' has no AudioSource";
        if (s->IsPlaying() != (kind == "playing")) return "'" + p.AsString() + "' is " + (s->IsPlaying() ? "playing" : "silent");
      }
      return {};
    }
    if (kind == "widget") {
      for (const auto& [path, props] : v.AsObject()) {
        platform::Entity& o = Object(path);
        for (const auto& [prop, want] : props.AsObject()) {
          Value got;
          if (prop == "color") {
            auto img = o.GetComponent<platform::Image>();
            auto txt = o.GetComponent<platform::Text>();
            if (!img && !txt) return "'" + path + "' has no Image or Text";
            const platform::Color c = img ? img->color : txt->color;
            got = platform::WriteFloats(&c.r, want.IsArray() && want.AsArray().size() == 3 ? 3 : 4);
          } else if (prop == "enabled") {
            auto img = o.GetComponent<platform::Image>();
            if (!img) return "'" + path + "' has no Image";
            got = img->Enabled();
          } else if (prop == "text") {
            auto txt = o.GetComponent<platform::Text>();
            if (!txt) return "'" + path + "' has no Text";
            got = txt->text;
          } else if (prop == "value") {
            auto s = o.GetComponent<platform::Slider>();
            if (!s) return "'" + path + "' has no Slider";
            got = s->Value();
          } else if (prop == "interactable") {
            auto b = o.GetComponent<platform::Button>();
            if (!b) return "'" + path + "' has no Button";
            got = b->interactable;
          } else {
            return "unknown widget property '" + prop + "'";
          }
          if (!Same(want, got)) return "'" + path + "' " + prop + " is " + got.ToString() + ", expected " + want.ToString();
        }
      }
      return {};
    }
    Fail("unknown expectation '" + kind + "'");
  }

  // Drags in progress move their touch a little every frame.
  struct Drag {
    int id;
    platform::vec2 from, to;
    int frames, done;
  };
  void FeedDrags() {
    if (drags_.empty()) return;
    std::vector<platform::Touch> touches;
    for (auto& d : drags_) {
      platform::Touch t;
      t.fingerId = d.id;
      auto at = [&](int k) { return d.from + (d.to - d.from) * (float(std::min(k, d.frames)) / float(d.frames)); };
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
    std::erase_if(drags_, [](const Drag& d) { return d.done > d.frames + 1; });
    world_.input().SetTouches(touches);
  }

  void Step(const Value& s) {
    if (!s.IsObject()) Fail("a step must be an object: " + s.ToString());
    if (s.Has("note") && options_.progress) std::printf("  # %s\n", s["note"].AsString().c_str());
    if (s.Has("place")) {
      platform::Entity& o = Object(s["place"].AsString());
      if (s.Has("position")) o.transform().SetPosition(Vec3(s["position"], "place position"));
      if (s.Has("rotation")) o.transform().SetEulerAngles(Vec3(s["rotation"], "place rotation"));
    }
    if (s.Has("set")) {
      for (const auto& [spec, v] : s["set"].AsObject()) {
        std::string err;
        if (!Field(spec).Set(v, Resolver(), err)) Fail("cannot set " + spec + ": " + err);
      }
    }
    if (s.Has("prefs")) SetPrefs(world_, s["prefs"]);
    if (s.Has("ads")) {
      if (s["ads"].IsString() && s["ads"].AsString() == "close") world_.ads().Close();
      else if (s["ads"].IsObject()) SetAds(world_, s["ads"]);
      else Fail("an \"ads\" step is \"close\" or an object of settings");
    }
    for (const char* key : {"show", "hide"})
      if (s.Has(key))
        for (const Value& path : s[key].AsArray()) Object(path.AsString()).SetActive(key[0] == 's');
    if (s.Has("axis"))
      for (const auto& [name, v] : s["axis"].AsObject()) world_.input().SetAxis(name, static_cast<float>(v.AsNumber()));
    if (s.Has("hold"))
      for (const auto& k : s["hold"].AsArray()) Hold(k.AsString(), true);
    if (s.Has("release"))
      for (const auto& k : s["release"].AsArray()) Hold(k.AsString(), false);
    if (s.Has("button") || s.Has("key")) {
      // A tap: down for one frame, up the next.
      bool button = s.Has("button");
      std::string name = s[button ? "button" : "key"].AsString();
      button ? world_.input().SetButton(name, true) : world_.input().SetKey(name, true);
      Frames(1);
      button ? world_.input().SetButton(name, false) : world_.input().SetKey(name, false);
    }
    if (s.Has("touch")) {
      std::vector<platform::Touch> touches;
      for (const auto& t : s["touch"].IsArray() ? s["touch"].AsArray() : Value::Array{s["touch"]}) {
        platform::Touch touch;
        touch.fingerId = t["id"].IsNumber() ? static_cast<int>(t["id"].AsInt()) : 0;
        static const std::map<std::string, platform::TouchPhase> phases = {
            {"began", platform::TouchPhase::Began}, {"moved", platform::TouchPhase::Moved},
            {"stationary", platform::TouchPhase::Stationary}, {"ended", platform::TouchPhase::Ended},
            {"canceled", platform::TouchPhase::Canceled}};
        auto ph = phases.find(t["phase"].IsString() ? t["phase"].AsString() : "");
        if (ph == phases.end()) Fail("touch phase must be began, moved, stationary, ended or canceled");
        touch.phase = ph->second;
        platform::vec3 p{0};
        if (t.Has("position")) {
          std::string err;
          platform::ReadFloats(t["position"], &p.x, 2, 2, err);
        }
        touch.position = {p.x, p.y};
        if (t.Has("delta")) {
          platform::vec3 d{0};
          std::string err;
          platform::ReadFloats(t["delta"], &d.x, 2, 2, err);
          touch.deltaPosition = {d.x, d.y};
        }
        touches.push_back(touch);
      }
      world_.input().SetTouches(touches);
    }
    if (s.Has("drag")) {
      const Value& d = s["drag"];
      platform::vec3 a{0}, b{0};
      std::string err;
      if (!platform::ReadFloats(d["from"], &a.x, 2, 2, err) || !platform::ReadFloats(d["to"], &b.x, 2, 2, err)) Fail("drag: " + err);
      int frames = d["frames"].IsNumber() ? static_cast<int>(d["frames"].AsInt()) : 10;
      drags_.push_back(Drag{d["id"].IsNumber() ? static_cast<int>(d["id"].AsInt()) : 0, {a.x, a.y}, {b.x, b.y}, std::max(1, frames), 0});
      Frames(std::max(1, frames) + 2);
    }
    if (s.Has("tap")) {
      platform::vec3 p{0};
      std::string err;
      if (!platform::ReadFloats(s["tap"], &p.x, 2, 2, err)) Fail("tap: " + err);
      world_.ui().PointerDown(0, {p.x, p.y});
      world_.ui().PointerUp(0, {p.x, p.y});
    }
    if (s.Has("press")) {
      platform::Entity& o = Object(s["press"].AsString());
      auto b = o.GetComponent<platform::Button>();
      if (!b) Fail("'" + s["press"].AsString() + "' is not a button");
      if (!o.ActiveInHierarchy()) Fail("cannot press '" + s["press"].AsString() + "': it is hidden");
      if (!b->interactable) Fail("cannot press '" + s["press"].AsString() + "': it is not interactable");
      b->Click();
    }
    if (s.Has("call")) Call(s["call"].AsString(), s["arg"]);
    if (s.Has("expect")) {
      std::string m = Check(s["expect"]);
      if (!m.empty()) Fail(m);
      ++expectations_;
    }
    if (s.Has("until")) {
      double timeout = s["timeout"].IsNumber() ? s["timeout"].AsNumber() : 30;
      double start = world_.time.unscaledTime;
      std::string m = Check(s["until"]);
      while (!m.empty()) {
        if (world_.time.unscaledTime - start >= timeout) Fail("after " + platform::ToText(timeout) + " s: " + m);
        Frames(1);
        m = Check(s["until"]);
      }
      ++expectations_;
    }
    if (s.Has("screenshot")) {
      shotFile_ = s["screenshot"].AsString();
      Frames(1);
    }
    if (s.Has("frames") && !s.Has("drag")) Frames(static_cast<int>(s["frames"].AsInt()));
    if (s.Has("seconds")) Seconds(s["seconds"].AsNumber());
  }

  void Hold(const std::string& name, bool on) {
    // Buttons of the virtual joystick by their names, anything else is a key.
    if (name == "Jump" || name == "Crouchbtn") world_.input().SetButton(name, on);
    else world_.input().SetKey(name, on);
  }

  void Call(const std::string& spec, const Value& arg) {
    size_t slash = spec.rfind('/');
    size_t dot = spec.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) Fail("call '" + spec + "' must read Object/Type.Method");
    platform::Entity& o = Object(spec.substr(0, slash));
    const platform::TypeInfo* type = world_.Types().Find(spec.substr(slash + 1, dot - slash - 1));
    if (!type) Fail("unknown type in '" + spec + "'");
    const platform::MethodInfo* m = type->FindMethod(spec.substr(dot + 1));
    if (!m) Fail(type->name + " has no method '" + spec.substr(dot + 1) + "'");
    for (const auto& c : o.Components())
      if (c->type().IsA(*type)) {
        platform::MethodArg a;
        if (m->arg == platform::ArgKind::Object && arg.IsString()) a.object = Object(arg.AsString()).Self();
        else a.value = arg;
        world_.Guard(*c, m->name.c_str(), [&] { m->call(*c, a); });
        return;
      }
    Fail("object '" + spec.substr(0, slash) + "' has no " + type->name);
  }

  // Resolves paths for "set" steps.
  class PathResolver : public platform::RefResolver {
   public:
    explicit PathResolver(platform::World& w) : w_(w) {}
    platform::Entity* ResolveObject(const Value& v, std::string& error) const override {
      if (v.IsNull()) return nullptr;
      platform::Entity* o = v.IsString() ? w_.Find(v.AsString()) : nullptr;
      if (!o) error = "no object " + v.ToString();
      return o;
    }
    const platform::TypeRegistry& Types() const override { return w_.Types(); }

   private:
    platform::World& w_;
  };
  PathResolver Resolver() { return PathResolver(world_); }

  platform::World& world_;
  const ScenarioOptions& options_;
  std::vector<Drag> drags_;
  std::function<void()> afterFrame_;
  std::string shotFile_;  // written after the next frame
  int expectations_ = 0;

 public:
  int Expectations() const { return expectations_; }
};

// A folder made with mkdtemp for one run; removed when the run ends.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cronehouse-scenario-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

int RunScenario(const ScenarioOptions& options) {
  auto text = platform::ReadWholeFile(options.file);
  if (!text) {
    std::fprintf(stderr, "cannot read scenario %s\n", options.file.c_str());
    return 2;
  }
  std::string error;
  auto doc = platform::ParseJson(*text, &error);
  if (!doc || !doc->IsObject() || !(*doc)["steps"].IsArray()) {
    std::fprintf(stderr, "%s: not a scenario (%s)\n", options.file.c_str(), error.empty() ? "needs a \"steps\" list" : error.c_str());
    return 2;
  }
  // Without a named folder each run starts in an empty one of its own, so
  // stored keys of an earlier run cannot leak in and the player's own data
  // is never touched. Only a folder made here is removed again.
  std::optional<ScratchFolder> scratch;
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) {
    scratch.emplace();
    if (scratch->path.empty()) {
      std::fprintf(stderr, "cannot make a temporary data folder for the scenario\n");
      return 2;
    }
    dataDir = scratch->path;
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
  }

  std::string name = options.file.filename().string();
  StartOptions start;
  start.world.dataDir = dataDir;
  start.world.assetDir = options.assetDir;
  start.world.echoLog = options.progress;
  start.world.seed = options.seedGiven ? options.seed : (*doc)["seed"].IsNumber() ? static_cast<unsigned>((*doc)["seed"].AsInt()) : 1u;
  if ((*doc)["scene"].IsString()) start.scene = (*doc)["scene"].AsString();
  std::function<void()> afterFrame;
  bool presented = true;
  std::string setupError;
  start.beforeScene = [&](platform::World& w) {
    try {
      if ((*doc)["prefs"].IsObject()) SetPrefs(w, (*doc)["prefs"]);
      if ((*doc)["ads"].IsObject()) SetAds(w, (*doc)["ads"]);
    } catch (const Failure& f) {
      setupError = f.message;
    } catch (const std::exception& e) {
      setupError = std::string("bad \"prefs\" or \"ads\": ") + e.what();
    }
    if (options.present) presented = static_cast<bool>(afterFrame = options.present(w));
  };
  Started started = OpenWorld(start);
  if (!presented) return 2;
  if (!setupError.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), setupError.c_str());
    return 2;
  }
  if (!ReportStart(started, name + ": ") || !started.faults.empty()) {
    std::fprintf(stderr, "%s: scene \"%s\" did not load cleanly\n", name.c_str(), started.scene.c_str());
    return 2;
  }
  platform::World& world = *started.world;
  Runner runner(world, options);
  runner.SetAfterFrame(std::move(afterFrame));

  try {
    const auto& steps = (*doc)["steps"].AsArray();
    for (size_t i = 0; i < steps.size(); ++i) {
      if (options.progress) std::printf("step %zu/%zu: %s\n", i + 1, steps.size(), steps[i].ToString().c_str());
      runner.Step(steps[i]);
    }
  } catch (const Failure& f) {
    std::printf("FAIL %s at frame %lld, game time %.2f s: %s\n", name.c_str(), world.time.frameCount, world.time.time, f.message.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::printf("FAIL %s at frame %lld, game time %.2f s: bad step: %s\n", name.c_str(), world.time.frameCount, world.time.time, e.what());
    return 1;
  }
  std::printf("PASS %s: %zu steps, %d expectations, %lld frames, %.2f s of game time\n", name.c_str(),
              (*doc)["steps"].AsArray().size(), runner.Expectations(), world.time.frameCount, world.time.time);
  return 0;
}

}  // namespace app
