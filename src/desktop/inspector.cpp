/*
 * Shows a Dear ImGui overlay for looking into a running world and changing it. Each visible frame
 * builds three windows: a scene tree that sets the selection, an editor for the selected object,
 * and a page of timings, pending calls, stored keys and log lines. The editor reads fields through
 * their FieldInfo every frame and writes back only what the user changed, resolving typed object
 * paths on the way. SDL events pass through Handle first, which tells the caller whether ImGui
 * wants them for itself.
 */
#include "desktop/inspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>

#include <optional>
#include <variant>

#include "platform/core/json_value.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/core/world.h"

namespace desktop {

namespace {
constexpr size_t kLogLines = 200;

// Object references typed into the inspector: a path from a scene root or
// "#id", like in scene files.
class InspectorRefs : public platform::RefResolver {
 public:
  explicit InspectorRefs(platform::World& w) : world_(w) {}
  // A null value returns nullptr and leaves the error untouched, so only the error text tells a
  // cleared reference from a failed lookup.
  platform::Entity* ResolveObject(const platform::Value& v, std::string& error) const override {
    if (v.IsNull()) return nullptr;
    if (!v.IsString()) {
      error = "expected an object path";
      return nullptr;
    }
    const std::string& s = v.AsString();
    if (!s.empty() && s[0] == '#') {
      // "#12" is compared with the id "12" over all objects. When none matches, the text is not
      // tried as a path but reported as an error.
      for (const auto& o : world_.Objects())
        if (o->Id() == s.substr(1)) return o.get();
    } else if (platform::Entity* o = world_.Find(s)) {
      return o;
    }
    error = "no object '" + s + "'";
    return nullptr;
  }
  const platform::TypeRegistry& Types() const override { return world_.Types(); }

 private:
  platform::World& world_;
};

// Fields of a type with its bases' first, as a scene file lists them.
std::vector<const platform::FieldInfo*> FieldsOf(const platform::TypeInfo& type) {
  // Recursion puts the root type's fields first. The pointers refer into the TypeInfo objects,
  // which must outlive the list.
  std::vector<const platform::FieldInfo*> out;
  if (type.base) out = FieldsOf(*type.base);
  for (const auto& f : type.fields) out.push_back(&f);
  return out;
}

// One editor line; returns the new value when the user changed it.
std::optional<platform::Value> EditValue(const char* label, const platform::FieldInfo& f, const platform::Value& v) {
  // The kind of the current value picks the widget, and the field's type name decides where the
  // kind is not enough. The order matters: int fields must be caught before the general number
  // case, or they would get a float slider.
  if (v.IsBool()) {
    bool b = v.AsBool();
    if (ImGui::Checkbox(label, &b)) return platform::Value(b);
    return std::nullopt;
  }
  if (f.typeName == "int" && v.IsNumber()) {
    int i = static_cast<int>(v.AsInt());
    if (ImGui::InputInt(label, &i)) return platform::Value(i);
    return std::nullopt;
  }
  if (v.IsNumber()) {
    float x = static_cast<float>(v.AsNumber());
    if (ImGui::DragFloat(label, &x, 0.01f)) return platform::Value(x);
    return std::nullopt;
  }
  // The rfind call is a prefix test, so "vector3" matches. An array in a field of another type
  // goes on to the JSON editor, even with two to four numbers.
  if (v.IsArray() && v.AsArray().size() >= 2 && v.AsArray().size() <= 4 &&
      (f.typeName == "color" || f.typeName.rfind("vector", 0) == 0)) {
    // ColorEdit4 works on four floats whatever n is, so the buffer has four; only the first n are
    // written back.
    float xs[4] = {};
    size_t n = v.AsArray().size();
    for (size_t i = 0; i < n; ++i) xs[i] = v.AsArray()[i].IsNumber() ? float(v.AsArray()[i].AsNumber()) : 0.f;
    bool changed = f.typeName == "color" ? ImGui::ColorEdit4(label, xs)
                                         : ImGui::DragScalarN(label, ImGuiDataType_Float, xs, int(n), 0.01f);
    if (!changed) return std::nullopt;
    platform::Value::Array a;
    for (size_t i = 0; i < n; ++i) a.emplace_back(xs[i]);
    return platform::Value(a);
  }
  if (v.IsString() || v.IsNull()) {
    std::string s = v.IsString() ? v.AsString() : std::string();
    // Enter commits the text, so a half-typed object path is never looked up. Emptying the line
    // gives null, which clears a reference, except in a string field, where the empty string is
    // itself a value.
    if (ImGui::InputText(label, &s, ImGuiInputTextFlags_EnterReturnsTrue))
      return s.empty() && f.typeName != "string" ? platform::Value() : platform::Value(s);
    return std::nullopt;
  }
  // Anything else (lists, bindings, maps) is edited as JSON text.
  std::string text = platform::ToJson(v);
  // Text that does not parse falls through to nullopt and leaves the field as it was.
  if (ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
    std::string error;
    if (auto parsed = platform::ParseJson(text, &error)) return *parsed;
  }
  return std::nullopt;
}

std::string EntryText(const platform::Prefs::Entry& e) {
  if (auto* i = std::get_if<std::int32_t>(&e)) return std::to_string(*i) + " (int)";
  if (auto* f = std::get_if<float>(&e)) return platform::Cat(*f) + " (float)";
  // Relies on string being the only alternative left; std::get would throw for a further one.
  return "\"" + std::get<std::string>(e) + "\" (string)";
}
}  // namespace

// The ImGui context must exist before the backends, which keep their state in it. The GL context
// must be current, since its profile picks the GLSL version.
Inspector::Inspector(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the player's folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
}

// Reverse order of the constructor: the backends shut down while the ImGui context still exists.
Inspector::~Inspector() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool Inspector::Handle(const SDL_Event& e) {
  // ImGui gets events while hidden too, so its key and button state is not stale when the overlay
  // opens. The capture flags are refreshed only by NewFrame, which a hidden overlay does not call,
  // so they are not consulted then.
  ImGui_ImplSDL2_ProcessEvent(&e);
  if (!visible_) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void Inspector::AddLogLine(const std::string& line) {
  log_.push_back(line);
  // Each call adds one line, so dropping one from the front holds the limit.
  if (log_.size() > kLogLines) log_.pop_front();
}

void Inspector::TreeNode(platform::Entity& o) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.transform().ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  if (!o.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.5f, 0.5f, 0.5f, 1));
  // The object's address serves as the ImGui id, which keeps siblings of the same name apart. The
  // name goes through "%s" so that a percent sign in it is printed as it is.
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.Name().c_str());
  if (!o.ActiveInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow only folds the node. This must come before the children are drawn,
  // because ImGui answers for the last item submitted.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = o.Self();
  if (open) {
    for (platform::Transform* child : o.transform().Children()) TreeNode(child->entity());
    ImGui::TreePop();
  }
}

void Inspector::SceneTree(platform::World& world) {
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 420), ImGuiCond_FirstUseEver);
  ImGui::Begin("Scene");
  for (platform::Entity* root : world.Roots()) TreeNode(*root);
  ImGui::End();
}

void Inspector::Selected(platform::World& world) {
  ImGui::SetNextWindowPos(ImVec2(316, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(420, 520), ImGuiCond_FirstUseEver);
  ImGui::Begin("Object");
  platform::Entity* o = selected_.get();
  if (!o) {
    ImGui::TextUnformatted("Pick an object in the scene tree.");
    // Begin needs its End on this early way out as well.
    ImGui::End();
    return;
  }
  ImGui::Text("%s", o->Path().c_str());
  ImGui::Text("tag %s, layer %d", o->Tag().c_str(), o->Layer());
  bool active = o->ActiveSelf();
  if (ImGui::Checkbox("active", &active)) o->SetActive(active);
  platform::Transform& t = o->transform();
  // These are copies; a setter runs only when its row was changed, so an untouched row does not
  // write back converted angles.
  platform::vec3 p = t.LocalPosition(), e = t.LocalEulerAngles(), s = t.LocalScale();
  if (ImGui::DragFloat3("position", &p.x, 0.01f)) t.SetLocalPosition(p);
  if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
  if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.SetLocalScale(s);
  InspectorRefs refs(world);
  int index = 0;
  for (const auto& c : o->Components()) {
    if (dynamic_cast<platform::Transform*>(c.get())) continue;
    // Components share labels such as "enabled", so each gets its own id scope or their widgets
    // would clash.
    ImGui::PushID(index++);
    if (ImGui::CollapsingHeader(c->TypeName().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      bool enabled = c->Enabled();
      if (ImGui::Checkbox("enabled", &enabled)) c->SetEnabled(enabled);
      for (const platform::FieldInfo* f : FieldsOf(c->type())) {
        platform::Value v = f->get(*c);
        if (auto changed = EditValue(f->name.c_str(), *f, v)) {
          std::string error;
          // A refused edit leaves its message, with the field's name, on show until the next edit;
          // a successful one clears it.
          editError_ = f->set(*c, *changed, refs, error) ? std::string() : f->name + ": " + error;
        }
        // The hover test refers to the editor just drawn by EditValue, so no other widget may come
        // between.
        if (!f->doc.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f->doc.c_str());
      }
    }
    ImGui::PopID();
  }
  if (!editError_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", editError_.c_str());
  ImGui::End();
}

void Inspector::Services(platform::World& world, const FrameInfo& info) {
  // The windows start side by side: 8 + 300 + 8 = 316 for the second and 316 + 420 + 8 = 744 here.
  ImGui::SetNextWindowPos(ImVec2(744, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 520), ImGuiCond_FirstUseEver);
  ImGui::Begin("World");
  ImGui::Text("frame %.2f ms (drawing %.2f ms)", info.frameMs, info.renderMs);
  ImGui::Text("%d meshes, %d lights, %d widgets, %d effects, quality %d", info.meshesDrawn, info.lights, info.widgets,
              info.effects, info.qualityLevel);
  ImGui::Text("time %.2f s, time scale %s, frame %lld", world.time.time, platform::Cat(world.time.timeScale).c_str(),
              world.time.frameCount);
  ImGui::Text("%s", info.sound.c_str());
  ImGui::Text("routines running: %zu", world.RoutineCount());
  if (ImGui::CollapsingHeader("Delayed calls", ImGuiTreeNodeFlags_DefaultOpen)) {
    for (const auto& call : world.PendingCalls()) {
      platform::Component* target = call.target.get();
      // The time shown is what remains: a call due at 12.5 s reads 2.50 when the world's clock is
      // at 10. A target that no longer resolves shows as "(gone)".
      ImGui::Text("%s.%s in %.2f s", target ? target->entity().Name().c_str() : "(gone)",
                  call.method ? call.method->name.c_str() : "?", call.due - world.time.time);
    }
  }
  if (ImGui::CollapsingHeader("Stored keys", ImGuiTreeNodeFlags_DefaultOpen)) {
    for (const auto& [key, entry] : world.prefs().Entries())
      ImGui::Text("%s = %s", key.c_str(), EntryText(entry).c_str());
  }
  if (ImGui::CollapsingHeader("Log")) {
    for (const std::string& line : log_) ImGui::TextUnformatted(line.c_str());
    // Follows new lines only while the window is scrolled to its end, so someone reading further
    // up is not pulled down.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::End();
}

void Inspector::Draw(platform::World& world, const FrameInfo& info) {
  if (!visible_) return;
  // Both backends start their frame before ImGui::NewFrame, which uses the display size and input
  // they supply. The tree is built before the object window, so a newly picked object appears in
  // the same frame.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  SceneTree(world);
  Selected(world);
  Services(world, info);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace desktop
