#include "platform/core/log.h"

#include <cstdio>

namespace platform {

namespace {
// A long session logs a lot; keep the most recent lines for tests and the
// inspector and let the oldest go.
constexpr size_t kKeptLines = 20000;
}

void Log::Line(std::string line) {
  if (echo_) std::printf("%s\n", line.c_str());
  if (listener_) listener_(line);
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.push_back(std::move(line));
}

bool Log::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace platform
