#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/log_file.h"

namespace platform {

namespace {
// A long session logs a lot; keep the most recent lines for tests and the
// inspector and let the oldest go.
constexpr size_t kKeptLines = 20000;
}

void Log::Line(std::string line) {
  if (echo_) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);  // line by line, also into a pipe
  }
  if (file_) file_->Write(line);
  if (listener_) listener_(line);
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.push_back(std::move(line));
}

bool Log::WriteTo(const std::filesystem::path& path, std::string& error) {
  auto file = std::make_shared<LogFile>();
  if (!file->Open(path, error)) return false;
  for (const auto& l : lines_) file->Write(l);
  file_ = std::move(file);
  return true;
}

bool Log::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace platform
