#include "platform/content/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace platform {

DataFolder::DataFolder(std::filesystem::path dir, Log& log) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const std::filesystem::path file = dir_ / "lock";
  lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
  // A folder that cannot be written can still be locked through a lock
  // file that is there already; without one, nothing can be written anyway.
  if (lockFd_ < 0) lockFd_ = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (lockFd_ < 0) return;
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) {
    heldElsewhere_ = true;
    log.Line("Data folder " + dir_.string() + " is held by another copy of the game; this one reads it and writes nothing");
    Tell(kHeldText);
    return;
  }
  // A file system without locks: go on as before locks were asked for.
  log.Line("Data folder " + dir_.string() + " cannot be locked (" + std::strerror(errno) + ")");
}

DataFolder::~DataFolder() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

void DataFolder::Tell(std::string text) {
  notice_ = std::move(text);
  ++serial_;
}

}  // namespace platform
