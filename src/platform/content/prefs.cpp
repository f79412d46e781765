#include "platform/content/prefs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/files.h"
#include "platform/core/json_value.h"
#include "platform/core/world.h"

namespace platform {

namespace {
constexpr const char* kFileName = "prefs.json";

// JSON has no NaN or infinity; they are kept as text so that one odd value
// cannot make the whole file unreadable.
nlohmann::json WriteFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

std::optional<float> ReadFloat(const nlohmann::json& j) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

// One entry, {"int": 1} / {"float": 0.5} / {"string": "x"}; nullopt with the
// reason when it does not read. Numbers outside the type's range are refused,
// never cut down: 4294967297 is not 1.
std::optional<Prefs::Entry> ReadEntry(const nlohmann::json& e, std::string& why) {
  if (!e.is_object() || e.size() != 1) {
    why = "expected {\"int\": ...}, {\"float\": ...} or {\"string\": ...}";
    return std::nullopt;
  }
  if (e.contains("int")) {
    const auto& v = e["int"];
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return static_cast<std::int32_t>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
      const std::int64_t i = v.get<std::int64_t>();
      if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(i);
    }
    why = "\"int\" must be a whole number from -2147483648 to 2147483647, not " + v.dump();
    return std::nullopt;
  }
  if (e.contains("float")) {
    if (auto f = ReadFloat(e["float"])) return *f;
    why = "\"float\" must be a number within the float range, \"nan\", \"inf\" or \"-inf\", not " + e["float"].dump();
    return std::nullopt;
  }
  if (e.contains("string") && e["string"].is_string()) return e["string"].get<std::string>();
  why = e.contains("string") ? "\"string\" must be text" : "no \"int\", \"float\" or \"string\" value";
  return std::nullopt;
}
}  // namespace

std::string SlotKey(std::string_view prefix, int slot) { return std::string(prefix) + std::to_string(slot); }
std::string TriggerKey(int slot, int index) { return "NmN" + std::to_string(slot) + std::to_string(index); }

Prefs::Prefs(World& world) : world_(world) {
  if (!world.Options().dataDir.empty()) {
    file_ = world.Options().dataDir / kFileName;
    Load();
    CheckWritable();
  }
}

// Said at the start, once: finding out only when the first setting changes
// (or never, for a player who only plays) loses a whole session's progress.
void Prefs::CheckWritable() {
  const std::filesystem::path dir = file_.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string reason;
  if (ec) reason = ec.message();
  else if (!std::filesystem::is_directory(dir, ec)) reason = "not a folder";
  else if (::access(dir.c_str(), W_OK) != 0) reason = std::strerror(errno);
  if (reason.empty()) return;
  world_.log.Line("Data folder " + dir.string() + " cannot be written (" + reason +
                  "): progress and settings will not be kept");
  reportedFailure_ = true;  // the failed saves that follow say nothing more
}

std::int32_t Prefs::GetInt(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return 0;
  auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : 0;
}

float Prefs::GetFloat(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return 0.f;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : 0.f;
}

std::string Prefs::GetString(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return {};
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

bool Prefs::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Prefs::Set(std::string_view key, Entry v) {
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second == v) return;
  entries_.insert_or_assign(std::string(key), std::move(v));
  dirty_ = true;
}

// File shape: {"version": 1, "keys": {"BunnyOn": {"int": 1}, "SliderSound": {"float": 0.5}, ...}}
void Prefs::Load() {
  RemoveLeftoverTemporaries(file_);
  FileRead read = ReadFile(file_);
  if (read.status == FileRead::Status::Missing) return;  // first run
  if (read.status == FileRead::Status::Failed) {
    // Not a first run: the file is there and may hold everything the player
    // has. Keep it exactly as it is and never save over it.
    keepOut_ = true;
    world_.log.Line("Preferences file " + file_.string() + " cannot be read (" + read.error +
                    "); it is left as it is and preferences will not be saved this session");
    return;
  }
  std::string whole;  // why the file as a whole is unusable
  std::vector<std::string> dropped;
  if (std::string deep = JsonDepthError(read.bytes); !deep.empty()) whole = "JSON " + deep;
  nlohmann::json j;
  if (whole.empty()) {
    j = nlohmann::json::parse(read.bytes, nullptr, false);
    if (j.is_discarded()) whole = "not valid JSON";
    else if (!j.is_object() || !j.contains("keys") || !j["keys"].is_object()) whole = "expected {\"keys\": {...}}";
  }
  if (whole.empty()) {
    for (auto& [key, e] : j["keys"].items()) {
      std::string why;
      if (std::optional<Entry> v = ReadEntry(e, why)) entries_[key] = std::move(*v);
      else dropped.push_back("'" + key + "' (" + why + ")");
    }
  }
  if (whole.empty() && dropped.empty()) return;

  for (const auto& d : dropped) world_.log.Line("Preferences: dropped key " + d + " from " + file_.string());
  std::string reason = whole.empty() ? std::to_string(dropped.size()) + " unreadable key(s)" : whole;
  std::string outcome;
  if (!SetAsideDamaged(file_, outcome)) keepOut_ = true;
  world_.log.Line("Preferences file " + file_.string() + " is damaged (" + reason + "); " + outcome +
                  (whole.empty() ? "; kept every key that reads" : "; started with empty preferences"));
  // The keys that did read are written back at the end of the first frame.
  if (!keepOut_ && !entries_.empty()) dirty_ = true;
}

void Prefs::SaveIfChanged() {
  if (!dirty_ || file_.empty() || keepOut_) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [key, v] : entries_) {
    if (auto* i = std::get_if<std::int32_t>(&v)) keys[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) keys[key] = {{"float", WriteFloat(*f)}};
    else keys[key] = {{"string", std::get<std::string>(v)}};
  }
  nlohmann::json doc = {{"version", 1}, {"keys", keys}};
  std::string error;
  // Invalid UTF-8 in a key or string is replaced rather than failing the save.
  if (WriteFileAtomic(file_, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
    dirty_ = false;
    failures_ = 0;
    return;
  }
  // Building and writing a large store every frame would stall the game
  // while the folder stays unwritable: wait twice as long after each failure.
  if (failures_ == 0 && !reportedFailure_) world_.log.Line("Could not save preferences (" + error + "); will try again");
  ++failures_;
  waitFrames_ = std::min(kMaxWaitFrames, 1 << std::min(failures_, 30));
}

}  // namespace platform
