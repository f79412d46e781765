/*
 * Resolves a path and compares it with its folder before any read; both readers pass through
 * OutsideFolder, so a refused path never reaches ReadAsset.
 */
#include "platform/content/asset_paths.h"

#include <algorithm>

namespace platform {

std::string OutsideFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return "cannot resolve the folder " + folder.string() + " (" + ec.message() + ")";
  // A path whose last parts do not exist still resolves, so a missing file inside the folder
  // passes here and is left for ReadAsset to report.
  const std::filesystem::path at = std::filesystem::weakly_canonical(file, ec);
  if (ec) return "cannot resolve " + file.string() + " (" + ec.message() + ")";
  // Step by step, so "/assets-old/x" is not taken for a place in "/assets".
  auto [r, a] = std::mismatch(root.begin(), root.end(), at.begin(), at.end());
  // A folder given with a trailing slash can end in an empty step that matches no file name; when
  // only that step is left over, the file is inside.
  if (r == root.end() || (std::next(r) == root.end() && r->empty())) return {};
  return file.string() + " leads to " + at.string() + ", outside " + root.string();
}

FileRead ReadAssetInside(const std::filesystem::path& folder, const std::filesystem::path& file, std::size_t maxBytes) {
  if (std::string why = OutsideFolder(folder, file); !why.empty()) {
    FileRead refused;
    refused.status = FileRead::Status::Failed;
    refused.error = why;
    return refused;
  }
  return ReadAsset(file, maxBytes);
}

std::optional<std::string> ReadWholeAssetInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  // Uses the default limit of 256 MiB; the reason for a refusal or failure is dropped.
  FileRead r = ReadAssetInside(folder, file);
  if (r.status != FileRead::Status::Ok) return std::nullopt;
  return std::move(r.bytes);
}

}  // namespace platform
