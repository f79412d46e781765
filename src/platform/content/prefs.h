#pragma once
// The preferences store: a flat map from string keys to a 32-bit integer,
// float or string. Absent keys read 0, 0.0 and "". Kept as prefs.json in the
// data folder and written at the end of a frame in which it changed, through
// a temp file, fsync and rename, so a crash at any moment leaves the last
// complete state. With no data folder it lives in memory.
//
// Damage never costs the player more than the damaged part: entries that do
// not read (wrong kind, numbers out of range) are dropped one by one and
// logged, every other key is kept, and the file is set aside as
// prefs.json.corrupt-N (a copy: prefs.json itself is only ever replaced by a
// complete new file). A file that is there but cannot be read at all
// (permissions, not a regular file), or that could not be set aside, is left
// untouched and nothing is saved over it this session. A data folder that
// cannot be written is reported once, at the start; a second copy of the game
// on the same folder reads the store and never writes it (data_folder.h).
// The player is told on screen whenever progress cannot be kept.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/content/data_folder.h"
#include "platform/content/prefs_file.h"

namespace platform {

class World;

class Prefs {
 public:
  using Entry = PrefsEntry;
  explicit Prefs(World& world);
  // A change still waiting for its retry gets one last try.
  ~Prefs();

  std::int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, std::int32_t v) { Set(key, v); }
  void SetFloat(std::string_view key, float v) { Set(key, v); }
  void SetString(std::string_view key, std::string v) { Set(key, std::move(v)); }

  // Called by the world at the end of each frame; a failed write is retried
  // after 2, 4, 8 ... (at most kMaxWaitFrames) frames, and the old file stays
  // in place meanwhile.
  void SaveAtFrameEnd();
  // Writes now what changed, retry wait or not (a save button, the app going
  // to the background or ending). True when every change is on disk, or when
  // there is no data folder to keep it in.
  bool SaveIfChanged();
  bool Dirty() const { return dirty_; }
  // Saves that failed since the last one that worked.
  int FailedSaves() const { return failures_; }
  // True when an existing file could not be read or set aside, or another
  // copy of the game holds the folder: this session never writes it.
  bool KeptOut() const { return keepOut_; }
  static constexpr int kMaxWaitFrames = 256;
  const PrefsEntries& Entries() const { return entries_; }
  std::filesystem::path File() const { return file_; }
  DataFolder& Folder() { return folder_; }

 private:
  void Set(std::string_view key, Entry v);
  void Load();
  void CheckWritable();
  bool Write();
  World& world_;
  DataFolder folder_;
  std::filesystem::path file_;
  PrefsEntries entries_;
  bool dirty_ = false;
  bool keepOut_ = false;
  bool reportedFailure_ = false;  // the unwritable folder was reported at the start
  int failures_ = 0;
  std::string failedText_;  // the notice of the failing save
  int waitFrames_ = 0;
};

// Keys made of a prefix and numbers: SlotKey("Saved", 2) is "Saved2";
// TriggerKey(1, 12) is "NmN112".
std::string SlotKey(std::string_view prefix, int slot);
std::string TriggerKey(int slot, int index);

}  // namespace platform
