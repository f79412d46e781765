#include "platform/content/prefs.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/content/files.h"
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

float ReadFloat(const nlohmann::json& j) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
  }
  return j.get<float>();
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
  auto text = ReadWholeFile(file_);
  if (!text) return;  // first run
  try {
    auto j = nlohmann::json::parse(*text);
    std::map<std::string, Entry, std::less<>> loaded;
    for (auto& [key, e] : j.at("keys").items()) {
      if (e.contains("int")) loaded[key] = e["int"].get<std::int32_t>();
      else if (e.contains("float")) loaded[key] = ReadFloat(e["float"]);
      else if (e.contains("string")) loaded[key] = e["string"].get<std::string>();
      else throw std::runtime_error("key '" + key + "' has no value");
    }
    entries_ = std::move(loaded);
  } catch (const std::exception& ex) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
      aside = file_;
      aside += ".corrupt-" + std::to_string(n);
      if (!std::filesystem::exists(aside)) break;
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    world_.log.Line("Preferences file " + file_.string() + " is damaged (" + ex.what() + "); kept it as " +
                    aside.filename().string() + " and started with empty preferences");
    entries_.clear();
  }
}

void Prefs::SaveIfChanged() {
  if (!dirty_ || file_.empty()) return;
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [key, v] : entries_) {
    if (auto* i = std::get_if<std::int32_t>(&v)) keys[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) keys[key] = {{"float", WriteFloat(*f)}};
    else keys[key] = {{"string", std::get<std::string>(v)}};
  }
  nlohmann::json doc = {{"version", 1}, {"keys", keys}};
  std::string error;
  if (WriteFileAtomic(file_, doc.dump(1), &error)) {
    dirty_ = false;
    reportedFailure_ = false;
  } else if (!reportedFailure_) {
    world_.log.Line("Could not save preferences (" + error + "); will try again");
    reportedFailure_ = true;
  }
}

}  // namespace platform
