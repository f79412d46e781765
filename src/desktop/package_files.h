#pragma once
// The file layer of an installed package, where assets are not files on disk:
// an Android APK keeps assets/ inside itself, and only SDL's RWops (through
// Android's asset manager) can open them, by a path relative to that folder.
// SDL_RWFromFile opens plain files too, on every system, so on Linux this
// same reader reads the assets folder from disk (which is how it is tested).
#include <filesystem>

#include "platform/content/files.h"

namespace desktop {

// ReadFile's contract through RWops: Missing only when nothing is there,
// Failed for anything else (not a regular file, unreadable, too large). A
// FIFO or folder on disk is refused before SDL opens it, so it never hangs.
platform::FileRead ReadAssetThroughRWops(const std::filesystem::path& path, std::size_t maxBytes);
bool AssetExistsThroughRWops(const std::filesystem::path& path);
// Both, for platform::SetAssetReader.
platform::AssetReader RWopsAssetReader();

// The app's private folder for saves, preferences and photographs
// (SDL_GetPrefPath, which makes it if needed); empty when SDL has none.
std::filesystem::path PrefPathDataDir();

// How a phone package starts: assets read through RWops from the package's
// root ("."), data under PrefPathDataDir unless `dataDirGiven`.
void UsePackageFiles(std::filesystem::path& assetDir, std::filesystem::path& dataDir, bool dataDirGiven);

}  // namespace desktop
