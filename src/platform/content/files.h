#pragma once
// Whole-file reads and crash-safe writes (temp file, fsync, rename, fsync of
// the folder) for everything the game keeps on disk.
//
// Reads open only regular files: a FIFO, device or folder in a file's place
// is an error, never a hang. Writes go through a temporary with a unique name
// next to the file, created with O_EXCL | O_NOFOLLOW so a planted link or an
// old temporary is never written through; a crash can leave such temporaries
// behind, and RemoveLeftoverTemporaries clears them at the next start.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct FileRead {
  enum class Status { Ok, Missing, Failed };
  Status status = Status::Missing;
  std::string bytes;  // when Ok
  std::string error;  // when Failed: what went wrong, with the path
};

// Missing only when nothing at all is at `path` (ENOENT); every other problem
// (permissions, not a regular file, read error, larger than `maxBytes`) is Failed.
FileRead ReadFile(const std::filesystem::path& path, std::size_t maxBytes = std::size_t(256) << 20);
// ReadFile's bytes, or nullopt when it did not read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// False with `error` set when anything fails; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);
// The system's reason in an error of this file layer: "No space left on device".
std::string ErrorCause(const std::string& error);
// Removes the temporaries WriteFileAtomic left for `file` when its writer died
// mid-write: only names of the form "<file>.tmp-<pid>-<n>-<salt>" whose process
// is gone (links among them are removed, never followed). Nothing else in the
// folder is touched. Returns how many.
int RemoveLeftoverTemporaries(const std::filesystem::path& file);
// Writes `bytes` as a new file under the first of nameFor(first),
// nameFor(first + 1), ... up to nameFor(last) that is free, at once and whole
// (temporary, fsync, rename that never replaces): two writers can never take
// the same name, and a file already there is never touched. The temporary is
// named after `tempFor`, so RemoveLeftoverTemporaries(tempFor) clears what a
// crash left. Returns the number used, or -1 with `error` set.
long WriteNewFile(const std::function<std::filesystem::path(long)>& nameFor, long first, long last,
                  const std::filesystem::path& tempFor, const std::string& bytes, std::string* error = nullptr);
// Keeps a copy of a damaged file, `bytes` as read from `path`, as
// "<name>.corrupt-N" (the first N not taken; an older copy is never
// replaced, and a copy with the same bytes already there is used again).
// The file itself stays in place until a complete new one replaces it.
// `said` tells what really happened, for the log: "kept it as
// prefs.json.corrupt-2", or why no copy could be made.
bool SetAsideDamaged(const std::filesystem::path& path, const std::string& bytes, std::string& said);
// Moves `path` to "<name>.<mark>-N" (no-replace rename, no new data: works on
// a full disk). The file's name, or "" when it could not be moved.
std::string MoveAside(const std::filesystem::path& path, const std::string& mark);

// Tests only: from now on every write through this file layer fails as on
// a full disk (files cannot be filled; renames still work) or on a
// read-only folder (nothing in it can change), until set back to None.
enum class WriteFault { None, DiskFull, ReadOnly };
void InjectWriteFault(WriteFault fault);

// The game's own assets (scenes, the build list, prefab libraries, captions,
// shaders, sprites, sound clips, the font) are read through ReadAsset and
// looked for with AssetExists, never straight off the disk: an installed
// package may keep them inside itself (Android's APK), where only the
// platform's own file layer can open them. By default both work on files on
// disk, as ReadFile does. A front end that knows better installs its reader
// once at start, before any world is made; nullptr members mean "on disk".
struct AssetReader {
  FileRead (*read)(const std::filesystem::path& path, std::size_t maxBytes) = nullptr;
  bool (*exists)(const std::filesystem::path& path) = nullptr;
};
// Returns the reader it replaces, so a test can put it back.
AssetReader SetAssetReader(AssetReader reader);
// Same statuses as ReadFile: Missing only when there is no such asset.
FileRead ReadAsset(const std::filesystem::path& path, std::size_t maxBytes = std::size_t(256) << 20);
// True when `path` names an asset a read could open (on disk: a regular file).
bool AssetExists(const std::filesystem::path& path);
// ReadAsset's bytes, or nullopt when it did not read.
std::optional<std::string> ReadWholeAsset(const std::filesystem::path& path);

// A name that holds a NUL would be cut short by every system call: refused.
bool HasNul(const std::string& name);
// Empty when `name` is a path that stays inside whatever folder it is taken
// from (relative, no ".." step, no NUL); otherwise why it is refused. With
// `absoluteAllowed` an absolute path is accepted too (the command line can
// ask for that; content never can).
std::string PathProblem(const std::string& name, bool absoluteAllowed = false);

}  // namespace platform
