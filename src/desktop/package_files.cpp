/*
 * Reads asset files through SDL's RWops after asking the disk what sits at the path, and sets up
 * the reader and folders a packaged app starts with. Reading and the existence test share one
 * order: a name with a NUL is refused, Look examines the path, and SDL is reached only when the
 * disk does not rule it out. UsePackageFiles installs both functions as the platform's asset
 * reader and points the asset folder at the package root.
 */
#include "desktop/package_files.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace desktop {

namespace {
// What the disk says about `path` before SDL is asked. Inside an APK nothing
// is on disk (ENOENT) and RWops decides; where something is on disk, only a
// regular file may be opened, since SDL's fopen would wait on a FIFO.
enum class OnDisk { Absent, RegularFile, Other };
OnDisk Look(const std::filesystem::path& path, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // ENOENT alone counts as absent; another errno, such as EACCES on a parent folder, ends as
    // Other with the reason in `why`.
    if (errno == ENOENT) return OnDisk::Absent;
    why = "cannot examine " + path.string() + ": " + std::strerror(errno);
    return OnDisk::Other;
  }
  if (S_ISREG(st.st_mode)) return OnDisk::RegularFile;
  why = path.string() + " is not a regular file";
  return OnDisk::Other;
}

// Android's asset manager takes "scenes/a.json", not "./scenes/a.json".
std::string RWopsName(const std::filesystem::path& path) { return path.lexically_normal().string(); }
}  // namespace

platform::FileRead ReadAssetThroughRWops(const std::filesystem::path& path, std::size_t maxBytes) {
  using Status = platform::FileRead::Status;
  platform::FileRead r;
  r.status = Status::Failed;
  if (platform::HasNul(path.string())) {
    r.error = "a file name holds a NUL character";
    return r;
  }
  const OnDisk disk = Look(path, r.error);
  if (disk == OnDisk::Other) return r;
  SDL_RWops* rw = SDL_RWFromFile(RWopsName(path).c_str(), "rb");
  if (!rw) {
    // Missing needs the disk to have nothing there as well; a regular file that SDL cannot open
    // stays Failed.
    if (disk == OnDisk::Absent) r.status = Status::Missing;
    r.error = "cannot open " + path.string() + ": " + SDL_GetError();
    return r;
  }
  const Sint64 size = SDL_RWsize(rw);
  // A known size over the limit is refused before a byte is read. SDL reports an unknown size as a
  // negative number, and that case is left to the count inside the loop.
  if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) {
    r.error = path.string() + " is too large (" + std::to_string(size) + " bytes)";
  } else {
    if (size > 0) r.bytes.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    for (;;) {
      const std::size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
      if (n == 0) break;  // the end, or an error: the size tells which below
      // Tested before the append, so r.bytes never grows past maxBytes; a file of exactly maxBytes
      // still passes.
      if (r.bytes.size() + n > maxBytes) {
        r.error = path.string() + " is too large";
        break;
      }
      r.bytes.append(buf, n);
    }
    // A file of 100 bytes that yields 60 is an error. With an unknown size there is nothing to
    // compare, so the bytes read so far are the result.
    if (r.error.empty() && size >= 0 && r.bytes.size() != static_cast<std::uint64_t>(size))
      r.error = "cannot read " + path.string() + ": " + std::to_string(r.bytes.size()) + " of " +
                std::to_string(size) + " bytes";
    // Ok is set only here, and a failed read hands back no partial bytes.
    if (r.error.empty()) r.status = Status::Ok;
    else r.bytes.clear();
  }
  SDL_RWclose(rw);
  return r;
}

bool AssetExistsThroughRWops(const std::filesystem::path& path) {
  if (platform::HasNul(path.string())) return false;
  std::string why;
  const OnDisk disk = Look(path, why);
  // Where something is on disk its kind is the answer, without opening it; `why` is dropped.
  if (disk != OnDisk::Absent) return disk == OnDisk::RegularFile;
  SDL_RWops* rw = SDL_RWFromFile(RWopsName(path).c_str(), "rb");
  if (rw) SDL_RWclose(rw);
  return rw != nullptr;
}

platform::AssetReader RWopsAssetReader() { return {&ReadAssetThroughRWops, &AssetExistsThroughRWops}; }

std::filesystem::path PrefPathDataDir() {
  char* dir = SDL_GetPrefPath("CroneHouse", "cronehouse");
  if (!dir) return {};
  std::filesystem::path path(dir);
  // SDL allocated the string and the path holds its own copy, so it is released here.
  SDL_free(dir);
  return path;
}

void UsePackageFiles(std::filesystem::path& assetDir, std::filesystem::path& dataDir, bool dataDirGiven) {
  platform::SetAssetReader(RWopsAssetReader());
  assetDir = ".";
  if (dataDirGiven) return;
  // When SDL has no folder to offer, the caller's dataDir stays as it was.
  if (std::filesystem::path pref = PrefPathDataDir(); !pref.empty()) dataDir = pref;
}

}  // namespace desktop
