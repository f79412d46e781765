#pragma once
// Asset reads that stay inside the assets folder: a link planted among the
// assets (a scene, a prefab library, a clip, a sprite, a shader, the
// captions) is followed only as far as the folder reaches.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/content/files.h"

namespace platform {

// Empty when `file`, with every link on its way followed, lies inside
// `folder` (itself resolved the same way); otherwise why it is refused.
std::string OutsideFolder(const std::filesystem::path& folder, const std::filesystem::path& file);
// ReadAsset, but Failed with OutsideFolder's reason for a file outside `folder`.
FileRead ReadAssetInside(const std::filesystem::path& folder, const std::filesystem::path& file,
                         std::size_t maxBytes = std::size_t(256) << 20);
std::optional<std::string> ReadWholeAssetInside(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace platform
