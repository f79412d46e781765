#pragma once
// The data folder of one running game. It is held for this copy alone by an
// advisory lock (flock) on "lock" in the folder: a second copy on the same
// folder finds it held, says so, and writes nothing all session, so its
// older picture of the store can never replace the first copy's saves and
// photographs. The kernel lets the lock go when a copy ends, however it ends.
//
// It also keeps what the player is told on screen when progress cannot be
// kept (another copy holds the folder, the folder cannot be written, a save
// failed); the notice (services/data_notice.h) shows the newest text.
#include <filesystem>
#include <string>

namespace platform {

class Log;

class DataFolder {
 public:
  DataFolder(std::filesystem::path dir, Log& log);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // Another copy of the game holds the folder: read it, never write it.
  bool HeldElsewhere() const { return heldElsewhere_; }
  bool MayWrite() const { return !dir_.empty() && !heldElsewhere_; }

  // Tells the player `text` on screen (again, when it is asked again).
  void Tell(std::string text);
  const std::string& Notice() const { return notice_; }
  // Changes with every Tell: the notice shows itself anew.
  unsigned NoticeSerial() const { return serial_; }

  static constexpr const char* kHeldText =
      "Another copy of the game is using this data folder: nothing is saved in this one";

 private:
  std::filesystem::path dir_;
  int lockFd_ = -1;
  bool heldElsewhere_ = false;
  std::string notice_;
  unsigned serial_ = 0;
};

}  // namespace platform
