#pragma once
// Whole-file reads and crash-safe writes (temp file, fsync, rename, fsync of
// the folder) for everything the game keeps on disk.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// False with `error` set when anything fails; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);

}  // namespace platform
