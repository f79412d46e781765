#pragma once
// The log: one sink of plain lines. Lines go to stdout when echo is on, to
// the log file when there is one (log_file.h), and are kept so tests and
// scenarios can look for them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LogFile;

class Log {
 public:
  void Line(std::string line);
  void SetEcho(bool on) { echo_ = on; }
  // Writes the lines kept so far and every later one to `path` as well;
  // false with the reason when the file cannot be opened.
  bool WriteTo(const std::filesystem::path& path, std::string& error);
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // any line containing text
  void Clear() { lines_.clear(); }
  // Extra listener (the desktop inspector, scenario progress).
  void SetListener(std::function<void(const std::string&)> fn) { listener_ = std::move(fn); }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
  std::shared_ptr<LogFile> file_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace platform
