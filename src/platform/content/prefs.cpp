#include "platform/content/prefs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/content/files.h"
#include "platform/core/world.h"

namespace platform {

namespace {
constexpr const char* kFileName = "prefs.json";
}  // namespace

std::string SlotKey(std::string_view prefix, int slot) { return std::string(prefix) + std::to_string(slot); }
std::string TriggerKey(int slot, int index) { return "NmN" + std::to_string(slot) + std::to_string(index); }

Prefs::Prefs(World& world) : world_(world), folder_(world.Options().dataDir, world.log) {
  if (!world.Options().dataDir.empty()) {
    file_ = world.Options().dataDir / kFileName;
    Load();
    if (folder_.HeldElsewhere()) keepOut_ = true;
    else CheckWritable();
  }
}

Prefs::~Prefs() {
  if (dirty_) SaveIfChanged();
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
  folder_.Tell("The data folder cannot be written (" + reason + "): progress and settings will not be kept");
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

void Prefs::Load() {
  // A second copy's temporaries may be mid-write: only the holder clears them.
  if (folder_.MayWrite()) RemoveLeftoverTemporaries(file_);
  FileRead read = ReadFile(file_);
  if (read.status == FileRead::Status::Missing) return;  // first run
  if (read.status == FileRead::Status::Failed) {
    // Not a first run: the file is there and may hold everything the player
    // has. Keep it exactly as it is and never save over it.
    keepOut_ = true;
    world_.log.Line("Preferences file " + file_.string() + " cannot be read (" + read.error +
                    "); it is left as it is and preferences will not be saved this session");
    folder_.Tell("The saved progress cannot be read: it is left as it is, and nothing is saved this session");
    return;
  }
  PrefsText text = ReadPrefsText(read.bytes);
  entries_ = std::move(text.entries);
  if (text.whole.empty() && text.dropped.empty()) return;

  for (const auto& d : text.dropped) world_.log.Line("Preferences: dropped key " + d + " from " + file_.string());
  const bool whole = !text.whole.empty();
  std::string reason = whole ? text.whole : std::to_string(text.dropped.size()) + " unreadable key(s)";
  std::string outcome = "it is left as it is for the copy of the game that holds the folder";
  if (folder_.MayWrite() && !SetAsideDamaged(file_, read.bytes, outcome)) {
    keepOut_ = true;
    folder_.Tell("The saved progress is damaged and could not be copied aside: nothing is saved this session");
  }
  world_.log.Line("Preferences file " + file_.string() + " is damaged (" + reason + "); " + outcome +
                  (whole ? "; started with empty preferences" : "; kept every key that reads"));
  // The copy holds the damage; the file itself is replaced by the keys that
  // did read at the end of the first frame.
  if (!keepOut_) dirty_ = true;
}

bool Prefs::Write() {
  std::string error;
  if (WriteFileAtomic(file_, WritePrefsText(entries_), &error)) {
    dirty_ = false;
    failures_ = 0;
    waitFrames_ = 0;
    return true;
  }
  failedText_ = "Progress could not be saved (" + ErrorCause(error) + "); it is tried again";
  if (failures_ == 0) {
    if (!reportedFailure_) world_.log.Line("Could not save preferences (" + error + "); will try again");
    folder_.Tell(failedText_);
  }
  ++failures_;
  // Building and writing a large store every frame would stall the game
  // while the folder stays unwritable: wait twice as long after each failure.
  waitFrames_ = std::min(kMaxWaitFrames, 1 << std::min(failures_, 30));
  return false;
}

void Prefs::SaveAtFrameEnd() {
  if (!dirty_ || file_.empty() || keepOut_) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  Write();
}

bool Prefs::SaveIfChanged() {
  if (file_.empty()) return true;
  if (keepOut_) {
    if (dirty_ && folder_.HeldElsewhere()) folder_.Tell(DataFolder::kHeldText);
    return !dirty_;
  }
  if (!dirty_ || Write()) return true;
  if (failures_ > 1) folder_.Tell(failedText_);  // asked for now: said again
  return false;
}

}  // namespace platform
