/*
 * Turns scene files into the contents of a world, at once or at a later frame, and gathers what
 * goes wrong as faults. The immediate loads read, parse, clear and build within the call, while
 * the requested ones only fill pending_, which ApplyPending carries out, over several calls for a
 * background load. The world is cleared only once the new file has parsed, so an unreadable file
 * leaves the old scene as it was. Pointers from Find, and the one a pending load holds, point into
 * build_ and go stale when LoadBuildList refills it. CheckContent sends the whole build list down
 * the same path in a scratch world.
 */
#include "platform/content/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <future>
#include <tuple>

#include "platform/content/asset_paths.h"
#include "platform/content/files.h"
#include "platform/content/idle_buttons.h"
#include "platform/core/json_value.h"
#include "platform/core/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"

namespace platform {

// Joins the parts that are filled in, from widest to narrowest: scene "House", object "Door",
// field "BoxCollider.size" and message "bad" give "House: Door: BoxCollider.size: bad". A fault
// without a scene starts with "content" instead.
std::string ContentFault::ToString() const {
  std::string s = scene.empty() ? std::string("content") : scene;
  if (!object.empty()) s += ": " + object;
  if (!field.empty()) s += ": " + field;
  return s + ": " + message;
}

namespace {
// What a loading thread makes of a scene file ahead of its switch.
struct Prepared {
  // Empty when the file could not be read or parsed; the reason is then in faults.
  std::optional<Value> parsed;
  std::vector<ContentFault> faults;  // of reading and parsing
  // Null when no bake was asked for or the scratch build threw; the load goes on without it.
  std::shared_ptr<PreparedBake> bake;
};
}  // namespace

// One requested load, kept from LoadScene until ApplyPending finishes or drops it. The caller of
// LoadSceneAsync shares op, so the handle outlives this struct.
struct SceneManager::Pending {
  // Points into build_, so the build list must not be reloaded while a load is pending.
  const SceneInfo* scene = nullptr;
  std::shared_ptr<SceneLoad> op;
  bool async = false;
  // Used by background loads only: 0 until the file is read and parsed, 1 for the call after that,
  // 2 while waiting for allowSceneActivation.
  int stage = 0;
  std::optional<Value> parsed;
  std::shared_ptr<PreparedBake> bake;
  std::future<Prepared> work;  // a pending load dropped early waits for it
  std::string error;
};

SceneManager::SceneManager(World& world) : world_(world) {}
// Defined here and not in the header because destroying pending_ needs the complete Pending type.
SceneManager::~SceneManager() = default;

namespace {
void Report(World& world, std::vector<ContentFault>& found, std::vector<ContentFault>* out) {
  for (const auto& f : found) world.log.Line("Content fault: " + f.ToString());
  // Appends and never clears, so one list can collect the faults of several loads, as LoadNow and
  // CheckContent rely on.
  if (out) out->insert(out->end(), found.begin(), found.end());
}

// A scene of the build list (`folder` the assets folder) may not lead out of
// it; a file named directly (an empty `folder`) is read where it is.
std::optional<Value> ReadScene(const std::filesystem::path& folder, const std::filesystem::path& path, const std::string& name,
                               std::vector<ContentFault>& faults) {
  FileRead read = folder.empty() ? ReadAsset(path) : ReadAssetInside(folder, path);
  if (read.status != FileRead::Status::Ok) {
    faults.push_back({name, "", "", "cannot read scene file " + path.string() + " (" + read.error + ")"});
    return std::nullopt;
  }
  std::string error;
  auto v = ParseJson(read.bytes, &error);
  if (!v) faults.push_back({name, "", "", "scene file " + path.string() + " is not valid JSON: " + error});
  return v;
}
// On the loading thread: the file read and parsed, and for a background
// load its navigation mesh baked in a scratch world of the engine's own
// components (no script runs there, nothing is written: it has no data
// folder). The switch uses that mesh when the real scene, scripts' creation
// hooks included, gives the same triangles; else it bakes as any load does.
Prepared PrepareScene(std::filesystem::path assetDir, std::string file, std::string name, bool bake) {
  Prepared out;
  out.parsed = ReadScene(assetDir, assetDir / file, name, out.faults);
  // A load without a bake ends here, as does a failed read, whose faults travel back in out to be
  // logged by ApplyPending rather than by this thread.
  if (!out.parsed || !bake) return out;
  try {
    const TypeRegistry engineTypes;
    WorldOptions options;
    options.assetDir = assetDir;
    World scratch(engineTypes, options);
    // Asked for before BuildScene, so that TakeBake has the result to hand over afterwards.
    scratch.navigation().KeepBakes();
    std::vector<ContentFault> again;  // the real build reports them
    BuildScene(scratch, *out.parsed, name, again);
    out.bake = scratch.navigation().TakeBake();
  } catch (const std::exception&) {
    // Only the mesh is given up: out.parsed stays filled, so the scene itself still loads.
    out.bake.reset();  // the switch bakes in place, as any load does
  }
  return out;
}
}  // namespace

namespace {
// Edits (insert, delete, change a letter, ignoring case) from a to b.
size_t EditDistance(const std::string& a, const std::string& b) {
  // A single row of the usual edit-distance table is kept. After round i, row[j] is the cost of
  // turning the first i letters of a into the first j of b.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous round's row[j - 1], which the inner loop has already overwritten by the
    // time it is needed.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The three choices are deleting a letter of a, inserting one of b, or changing one, which
      // is free when they match. From "ab" to "b" the row goes 0 1, then 1 1, then 2 1, so the
      // distance is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string SceneManager::SceneListHint(const std::string& name) const {
  std::string text;
  // Returning here also keeps front() below from being called on an empty list.
  if (build_.empty()) return " (the list is empty)";
  const SceneInfo* nearest = &build_.front();
  std::string names;
  for (const auto& s : build_) {
    names += (names.empty() ? "" : ", ") + s.name;
    // The strict comparison keeps the earlier scene of the build list when two are equally near.
    if (EditDistance(name, s.name) < EditDistance(name, nearest->name)) nearest = &s;
  }
  text += "; the scenes are: " + names;
  // A guess only when it is a plausible slip of the keyboard.
  if (EditDistance(name, nearest->name) <= std::max<size_t>(2, nearest->name.size() / 3))
    text += " (did you mean '" + nearest->name + "'?)";
  return text;
}

std::string LinkProblem(const Value& link) {
  if (!link.IsString()) return "expected an address, got " + link.ToString();
  const std::string& a = link.AsString();
  // The scheme must open the text in exactly this lower-case spelling, with something after it, so
  // "mailto:" alone is refused. Blanks, line breaks and a zero byte are refused anywhere in the
  // address. The length 5 is needed because the set starts with the zero byte, where a plain
  // literal would end.
  for (const char* scheme : {"https://", "http://", "market://", "itms-apps://", "mailto:"})
    if (a.rfind(scheme, 0) == 0 && a.size() > std::string_view(scheme).size() && a.find_first_of(std::string("\0 \t\r\n", 5)) == std::string::npos)
      return {};
  return "'" + a + "' is not a web, store or mail address (https://, http://, market://, itms-apps:// or mailto:)";
}

bool SceneManager::LoadBuildList(std::vector<ContentFault>* out) {
  std::vector<ContentFault> faults;
  // Empties the list before reading, so a failed load leaves no scenes rather than the old ones.
  // Every SceneInfo pointer given out earlier becomes invalid here.
  build_.clear();
  auto path = world_.Options().assetDir / "build.json";
  FileRead read = ReadAssetInside(world_.Options().assetDir, path);
  std::optional<std::string> text;
  if (read.status == FileRead::Status::Ok) text = std::move(read.bytes);
  std::string error;
  auto v = text ? ParseJson(*text, &error) : std::nullopt;
  if (!v || !(*v)["scenes"].IsArray()) {
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(world_.Options().assetDir, ec);
    // Three cases share this fault: the text was read but is not the expected JSON, the folder
    // exists but the file cannot be read, or there is no assets folder at all.
    faults.push_back({"build.json", "", "",
                      text     ? "expected {\"scenes\": [...]}" + (error.empty() ? "" : ": " + error)
                      : folder ? "cannot read " + path.string()
                               : "no assets folder at " + world_.Options().assetDir.string() +
                                     " (name the game's assets folder with --assets DIR)"});
    Report(world_, faults, out);
    return false;
  }
  for (const auto& s : (*v)["scenes"].AsArray()) {
    if (!s["name"].IsString() || !s["file"].IsString()) {
      faults.push_back({"build.json", "", "", "each scene needs a \"name\" and a \"file\": " + s.ToString()});
      continue;
    }
    // Scene files live in the assets folder; an entry may not read any other file.
    if (std::string why = PathProblem(s["file"].AsString()); !why.empty()) {
      faults.push_back({"build.json", s["name"].AsString(), "file", why + ": scene files must be inside the assets folder"});
      continue;
    }
    const std::string& name = s["name"].AsString();
    // Find sees only the entries accepted so far, so the first of two scenes with the same name
    // wins.
    if (name.empty() || Find(name)) {
      faults.push_back({"build.json", name, "name", name.empty() ? "a scene needs a name" : "a second scene named '" + name + "' (names are unique)"});
      continue;
    }
    // The index is the place among accepted entries, not in the file: if the second of three is
    // refused, the third gets index 1. Find(int) depends on index and position being equal.
    build_.push_back(SceneInfo{name, s["file"].AsString(), static_cast<int>(build_.size())});
  }
  // Links are only checked here; nothing of them is stored.
  if ((*v).Has("links")) {
    if (!(*v)["links"].IsObject()) faults.push_back({"build.json", "", "links", "expected {\"Name\": \"address\", ...}"});
    else
      for (const auto& [name, link] : (*v)["links"].AsObject())
        if (std::string why = LinkProblem(link); !why.empty()) faults.push_back({"build.json", "", "links." + name, why});
  }
  Report(world_, faults, out);
  // False after any fault, even a single bad link, though the accepted scenes stay in build_ and
  // can be loaded.
  return faults.empty();
}

const SceneInfo* SceneManager::Find(const std::string& name) const {
  for (const auto& s : build_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneInfo* SceneManager::Find(int index) const {
  return index >= 0 && index < static_cast<int>(build_.size()) ? &build_[static_cast<size_t>(index)] : nullptr;
}

// Only records the request; nothing is read and the world is untouched until ApplyPending runs.
bool SceneManager::LoadScene(const std::string& name) {
  const SceneInfo* s = Find(name);
  if (!s) {
    world_.log.Line("Scene '" + name + "' is not in the build list" + SceneListHint(name));
    return false;
  }
  // Replaces any earlier request, so the last one before ApplyPending wins. An unknown name has
  // returned above and leaves an earlier request standing.
  pending_ = std::make_unique<Pending>();
  pending_->scene = s;
  pending_->op = std::make_shared<SceneLoad>();
  pending_->op->name = s->name;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const SceneInfo* s = Find(buildIndex);
  if (!s) {
    world_.log.Line("No scene with build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(s->name);
}

// For an unknown scene the caller gets a handle already done and failed, not null, so code that
// polls isDone needs no special case.
std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!LoadScene(name)) {
    auto op = std::make_shared<SceneLoad>();
    op->name = name;
    op->failed = true;
    op->isDone = true;
    return op;
  }
  // LoadScene has just created pending_, as an ordinary request; this flag alone makes
  // ApplyPending take it through the stages.
  pending_->async = true;
  return pending_->op;
}

// An index outside the list becomes a name such as "#7", so that the overload by name logs the
// miss and returns the failed handle.
std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  const SceneInfo* s = Find(buildIndex);
  if (s) return LoadSceneAsync(s->name);
  // Appended rather than `"#" + std::to_string(..)`: GCC 12 at -O3 reports a
  // false -Wrestrict overlap for a literal added to a temporary string.
  std::string unknown = "#";
  unknown += std::to_string(buildIndex);
  return LoadSceneAsync(unknown);
}

bool SceneManager::LoadText(const std::string& json, const std::string& sceneName, std::vector<ContentFault>* out) {
  std::vector<ContentFault> faults;
  std::string error;
  auto v = ParseJson(json, &error);
  bool ok = false;
  if (!v) {
    faults.push_back({sceneName, "", "", "not valid JSON: " + error});
  } else {
    world_.Clear();
    ok = BuildScene(world_, *v, sceneName, faults);
    activeName_ = sceneName;
    const SceneInfo* s = Find(sceneName);
    // Text whose name is not in the build list runs with index -1, as a file loaded by LoadFile
    // does.
    activeIndex_ = s ? s->index : -1;
  }
  Report(world_, faults, out);
  return ok;
}

bool SceneManager::LoadFile(const std::string& path, std::vector<ContentFault>* out) {
  std::vector<ContentFault> faults;
  // The path stands in for the scene name in these faults, since the real name is known only after
  // parsing.
  auto v = ReadScene({}, path, path, faults);
  if (!v) {
    Report(world_, faults, out);
    return false;
  }
  // Without a "name" string in the file its stem is used: "levels/attic.json" becomes "attic".
  std::string name = (*v)["name"].IsString() ? (*v)["name"].AsString() : std::filesystem::path(path).stem().string();
  world_.Clear();
  bool ok = BuildScene(world_, *v, name, faults);
  activeName_ = name;
  const SceneInfo* s = Find(name);
  activeIndex_ = s ? s->index : -1;
  Report(world_, faults, out);
  return ok;
}

bool SceneManager::LoadNow(const std::string& name, std::vector<ContentFault>* out) {
  // Reads the list on first use. Its faults go to the same out, and its result is ignored because
  // the wanted scene may have been accepted all the same.
  if (build_.empty()) LoadBuildList(out);
  const SceneInfo* s = Find(name);
  if (!s) {
    std::vector<ContentFault> faults{{name, "", "", "scene '" + name + "' is not in the build list" + SceneListHint(name)}};
    Report(world_, faults, out);
    return false;
  }
  std::vector<ContentFault> faults;
  auto v = ReadScene(world_.Options().assetDir, world_.Options().assetDir / s->file, s->name, faults);
  bool ok = false;
  if (v) {
    world_.Clear();
    ok = BuildScene(world_, *v, s->name, faults);
    activeName_ = s->name;
    activeIndex_ = s->index;
  }
  Report(world_, faults, out);
  return ok;
}

// An ordinary request is read and built within one call. A background one needs at least three:
// the first stores the parsed file, the second reports 0.9, and the third may build.
void SceneManager::ApplyPending() {
  if (!pending_) return;
  Pending& p = *pending_;
  if (p.async && p.stage == 0) {
    // Read, parse and bake on a loading thread while the old scene keeps
    // playing. Without background loads (headless runs, scenarios, tests)
    // the reading and parsing run here, at the frame they always ran on.
    Prepared prepared;
    if (!world_.Options().backgroundLoads) {
      prepared = PrepareScene(world_.Options().assetDir, p.scene->file, p.scene->name, false);
    } else {
      // Started once and then polled on later calls. std::async copies its arguments, so the
      // thread holds no reference to the options or to build_.
      if (!p.work.valid())
        p.work = std::async(std::launch::async, PrepareScene, world_.Options().assetDir, p.scene->file, p.scene->name,
                            true);
      // A zero wait only asks whether the result is there, so the frame goes on while the thread
      // works.
      if (p.work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
      prepared = p.work.get();
    }
    Report(world_, prepared.faults, nullptr);
    p.parsed = std::move(prepared.parsed);
    p.bake = std::move(prepared.bake);
    p.stage = 1;
    p.op->progress = 0.5f;
    // The handle is finished before the reset, which destroys p; nothing may touch p after it. The
    // old scene simply keeps running.
    if (!p.parsed) {
      p.op->failed = p.op->isDone = true;
      pending_.reset();
    }
    return;
  }
  if (p.async && p.stage == 1) {
    p.op->progress = 0.9f;
    p.stage = 2;
    return;
  }
  // Asked again on each call, so the caller can hold the finished load at 0.9 for as long as it
  // likes.
  if (p.async && !p.op->allowSceneActivation) return;
  std::vector<ContentFault> faults;
  // Only an ordinary request reads here; a background load whose file failed was dropped in stage
  // 0.
  if (!p.parsed) p.parsed = ReadScene(world_.Options().assetDir, world_.Options().assetDir / p.scene->file, p.scene->name, faults);
  // Everything still needed is moved or copied out of p first, because the reset below destroys
  // it. The scene pointer survives, as it points into build_.
  auto op = p.op;
  const SceneInfo* scene = p.scene;
  std::optional<Value> parsed = std::move(p.parsed);
  std::shared_ptr<PreparedBake> bake = std::move(p.bake);
  pending_.reset();  // a creation hook may ask for the next scene
  if (parsed) {
    world_.Clear();
    world_.navigation().Offer(std::move(bake));
    BuildScene(world_, *parsed, scene->name, faults);
    // Withdraws the offer, so a mesh this build did not use cannot be taken up by a later one.
    world_.navigation().Offer(nullptr);
    activeName_ = scene->name;
    activeIndex_ = scene->index;
  } else {
    op->failed = true;
  }
  Report(world_, faults, nullptr);
  // Set after the build, so a creation hook that looks at the handle still finds it unfinished.
  op->progress = 1;
  op->isDone = true;
}

std::vector<ContentFault> CheckContent(const TypeRegistry& types, const std::string& assetDir,
                                       const std::vector<LevelRule>& rules) {
  std::vector<ContentFault> faults;
  WorldOptions options;
  options.assetDir = assetDir;
  World scratch(types, options);
  // Any fault in the build list ends the check here, so scenes and assets are looked at only once
  // the list has none.
  if (!scratch.scenes().LoadBuildList(&faults)) return faults;
  for (const auto& s : scratch.scenes().BuildList()) {
    // The faults of a scene that fails are already in the list; the rules are skipped, as they
    // expect a loaded level.
    if (!scratch.scenes().LoadNow(s.name, &faults)) continue;
    CheckIdleButtons(scratch, s.name, faults);
    for (const LevelRule& rule : rules) rule(scratch, s.name, faults);
  }
  // Every clip and sprite shipped, named by a scene or by code, must play or show.
  for (const auto& [folder, ext, sound] : {std::tuple{"sounds", ".wav", true}, std::tuple{"sprites", ".png", false}}) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code a missing folder yields no entries instead of an exception, so a game
    // without sounds or sprites passes.
    for (const auto& e : std::filesystem::directory_iterator(options.assetDir / folder, ec))
      if (e.path().extension() == ext) files.push_back(e.path());
    // Directory order is unspecified; sorting gives the same fault order on every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
      if (std::string why = AssetFileProblem(options.assetDir, f.stem().string(), f, sound); !why.empty())
        faults.push_back({std::string("assets/") + folder, f.filename().string(), "", why});
  }
  return faults;
}

}  // namespace platform
