/*
 * Appends log lines to a file and, when the next line would take it past the limit, shifts the
 * files up by one name and starts afresh. The size is read once at opening and then counted in
 * memory.
 */
#include "platform/core/log_file.h"

namespace platform {

namespace fs = std::filesystem;

fs::path LogFile::Older(const fs::path& path, int age) {
  return age == 0 ? path : fs::path(path.string() + "." + std::to_string(age));
}

bool LogFile::Open(const fs::path& path, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  path_ = path;
  file_ = std::fopen(path.string().c_str(), "ab");
  if (!file_) {
    error = "cannot write the log to " + path.string();
    return false;
  }
  size_ = fs::file_size(path, ec);
  if (ec) size_ = 0;
  return true;
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

void LogFile::Write(std::string_view line) {
  if (!file_) return;
  const std::uintmax_t bytes = line.size() + 1;
  // An empty file is not rotated, so a line longer than the limit is written whole.
  if (size_ > 0 && size_ + bytes > kRotateBytes) Rotate();
  // Rotate leaves file_ null when reopening fails; the line is then dropped.
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
  size_ += bytes;
}

void LogFile::Rotate() {
  std::fclose(file_);
  std::error_code ec;
  fs::remove(Older(path_, kKeptFiles - 1), ec);
  // Oldest first: NAME.1 moves to NAME.2 before NAME takes its place.
  for (int age = kKeptFiles - 2; age >= 0; --age) fs::rename(Older(path_, age), Older(path_, age + 1), ec);
  file_ = std::fopen(path_.string().c_str(), "ab");  // appends only if the move failed: nothing is lost
  size_ = 0;
}

}  // namespace platform
