#pragma once
// The log's file in the data folder: every line is written and flushed as it
// comes, so a crash or a kill loses nothing. Past kRotateBytes the file moves
// to NAME.1 (NAME.1 to NAME.2, and the oldest goes), so there are at most
// kKeptFiles of them. Only those names are ever moved or removed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class LogFile {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;
  static constexpr int kKeptFiles = 3;  // NAME, NAME.1, NAME.2

  // Appends to `path` (its folder made when missing); false with the reason
  // when it cannot be opened.
  bool Open(const std::filesystem::path& path, std::string& error);
  ~LogFile();
  void Write(std::string_view line);
  bool IsOpen() const { return file_ != nullptr; }

  // NAME.n: the file `age` rotations old (0 is NAME itself).
  static std::filesystem::path Older(const std::filesystem::path& path, int age);

 private:
  void Rotate();

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
};

}  // namespace platform
