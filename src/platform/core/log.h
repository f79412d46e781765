#pragma once
// The log: one sink of plain lines. Lines go to stdout when echo is on, and
// are kept so tests and scenarios can look for them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  void Line(std::string line);
  void SetEcho(bool on) { echo_ = on; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // any line containing text
  void Clear() { lines_.clear(); }
  // Extra listener (the desktop inspector, scenario progress).
  void SetListener(std::function<void(const std::string&)> fn) { listener_ = std::move(fn); }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
  std::function<void(const std::string&)> listener_;
};

}  // namespace platform
