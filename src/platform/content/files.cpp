#include "platform/content/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include <stdio.h>

namespace platform {

namespace {
// Temporaries are "<file>.tmp-<pid>-<n>-<random>": recognisable at the next
// start, and never the same name twice.
constexpr const char* kTempMark = ".tmp-";

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Call this straight after the failing system call: it reads errno, which a close or unlink in
// between could overwrite.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = Errno(what);
  return false;
}

std::filesystem::path TempName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::filesystem::path tmp = path;
  // The pid separates running processes, the counter separates calls within this one, and the salt
  // separates a later process that is given the same pid.
  tmp += kTempMark + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(salt);
  return tmp;
}

// The writer's process id when `name` is a temporary WriteFileAtomic made
// for `file` ("<file>.tmp-<pid>-<n>-<salt>"), else -1.
long TemporaryOwner(const std::string& name, const std::string& file) {
  const std::string prefix = file + kTempMark;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  long pid = -1;
  int groups = 0;
  bool digit = false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] >= '0' && name[i] <= '9') {
      if (groups == 0) pid = (pid < 0 ? 0 : pid) * 10 + (name[i] - '0');
      // Tested after each digit, so an overlong number is rejected before pid can overflow.
      if (pid > 4194304) return -1;  // past any Linux process id
      digit = true;
    } else if (name[i] == '-' && digit) {
      ++groups;
      digit = false;
    } else {
      return -1;
    }
  }
  // For file "save", the name "save.tmp-120-3-77" passes two dashes and ends on a digit, giving
  // 120; a missing group or a trailing dash gives -1.
  return digit && groups == 2 ? pid : -1;
}
}  // namespace

// System calls take the name as a C string and would stop at the NUL, reaching a different file
// from the one named.
bool HasNul(const std::string& name) { return name.find('\0') != std::string::npos; }

std::string PathProblem(const std::string& name, bool absoluteAllowed) {
  if (name.empty()) return "the path is empty";
  if (HasNul(name)) return "the path holds a NUL character";
  const std::filesystem::path p(name);
  if (p.is_absolute()) return absoluteAllowed ? std::string() : "'" + name + "' is an absolute path";
  // Whole path steps are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& step : p)
    if (step == "..") return "'" + name + "' leaves its folder (\"..\")";
  return {};
}

FileRead ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead r;
  if (HasNul(path.string())) {
    r.status = FileRead::Status::Failed;
    r.error = "a file name holds a NUL character";
    return r;
  }
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    r.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    r.error = Errno("cannot open " + path.string());
    return r;
  }
  // Failed holds from here on; only reaching the end of the file sets Ok, so the other exits just
  // fill in the error.
  r.status = FileRead::Status::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.error = Errno("cannot examine " + path.string());
  } else if (!S_ISREG(st.st_mode)) {
    r.error = path.string() + " is not a regular file";
  } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    r.error = path.string() + " is too large (" + std::to_string(st.st_size) + " bytes)";
  } else {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.error = Errno("cannot read " + path.string());
        r.bytes.clear();
        break;
      }
      if (n == 0) {
        r.status = FileRead::Status::Ok;
        break;
      }
      // The size is checked again while reading, because the file may have grown since fstat.
      if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
        r.error = path.string() + " is too large";
        r.bytes.clear();
        break;
      }
      r.bytes.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return r;
}

// A missing, unreadable or oversized file gives nullopt; an empty file gives an empty string.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  FileRead r = ReadFile(path);
  if (r.status != FileRead::Status::Ok) return std::nullopt;
  // The bytes are a member of r, so without the move the return would copy them.
  return std::move(r.bytes);
}

namespace {
// Set once at start by the front end (or by a test, which puts it back).
AssetReader& InstalledAssetReader() {
  static AssetReader reader;
  return reader;
}
}  // namespace

// Hands back the previous reader so that the caller can restore it. The swap takes no lock, so do
// it while no other thread is using assets.
AssetReader SetAssetReader(AssetReader reader) {
  AssetReader old = InstalledAssetReader();
  InstalledAssetReader() = reader;
  return old;
}

FileRead ReadAsset(const std::filesystem::path& path, std::size_t maxBytes) {
  const AssetReader& reader = InstalledAssetReader();
  return reader.read ? reader.read(path, maxBytes) : ReadFile(path, maxBytes);
}

bool AssetExists(const std::filesystem::path& path) {
  const AssetReader& reader = InstalledAssetReader();
  if (reader.exists) return reader.exists(path);
  std::error_code ec;
  // The error_code overload turns a failed lookup into false instead of an exception.
  return !HasNul(path.string()) && std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadWholeAsset(const std::filesystem::path& path) {
  FileRead r = ReadAsset(path);
  if (r.status != FileRead::Status::Ok) return std::nullopt;
  return std::move(r.bytes);
}

namespace {
std::atomic<WriteFault> injectedFault{WriteFault::None};

// True, with errno set as the system would, when the injected fault refuses
// this step: ReadOnly refuses every change, DiskFull only filling a file.
bool Refused(bool fillsAFile) {
  const WriteFault f = injectedFault.load();
  if (f == WriteFault::ReadOnly) errno = EROFS;
  else if (f == WriteFault::DiskFull && fillsAFile) errno = ENOSPC;
  else return false;
  return true;
}

void SyncFolderOf(const std::filesystem::path& path) {
  // A rename is only durable once the folder is synced.
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#ifdef __EMSCRIPTEN__
  // In a page the folder lives in the browser's storage: the page stores it
  // there now (and says so on screen if the browser refuses).
  MAIN_THREAD_ASYNC_EM_ASM({ if (Module.syncData) Module.syncData(); });
#endif
}

// A new temporary next to `tempFor` holding `bytes`, synced; empty (with
// `error` set and nothing left behind) when that fails.
std::filesystem::path WriteTemporary(const std::filesystem::path& tempFor, const std::string& bytes, std::string* error) {
  if (HasNul(tempFor.string())) {
    if (error) *error = "a file name holds a NUL character";
    return {};
  }
  std::error_code ec;
  if (tempFor.has_parent_path()) std::filesystem::create_directories(tempFor.parent_path(), ec);
  std::filesystem::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    tmp = TempName(tempFor);
    fd = Refused(false) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Fail(error, "cannot create a temporary file next to " + tempFor.string());
    return {};
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = Refused(true) ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(error, "cannot write " + tmp.string());
      ::close(fd);
      ::unlink(tmp.c_str());
      return {};
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    Fail(error, "cannot sync " + tmp.string());
    ::close(fd);
    ::unlink(tmp.c_str());
    return {};
  }
  ::close(fd);
  return tmp;
}

// rename(from, to) that fails with EEXIST instead of replacing `to`.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (Refused(false)) return -1;
#ifdef __EMSCRIPTEN__
  // The page's file system has neither renameat2 nor hard links, and only
  // this page writes it, so a look before the rename cannot be overtaken.
  if (::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
#else
  int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc == 0 || (errno != EINVAL && errno != ENOSYS)) return rc;
  // No such rename here: a hard link cannot replace either.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
#endif
}
}  // namespace

std::string ErrorCause(const std::string& error) {
  const size_t cut = error.rfind(": ");
  return cut == std::string::npos ? error : error.substr(cut + 2);
}

void InjectWriteFault(WriteFault fault) { injectedFault = fault; }

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
  std::filesystem::path tmp = WriteTemporary(path, bytes, error);
  if (tmp.empty()) return false;
  if (Refused(false) || ::rename(tmp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot replace " + path.string());
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

long WriteNewFile(const std::function<std::filesystem::path(long)>& nameFor, long first, long last,
                  const std::filesystem::path& tempFor, const std::string& bytes, std::string* error) {
  std::filesystem::path tmp = WriteTemporary(tempFor, bytes, error);
  if (tmp.empty()) return -1;
  for (long n = first; n <= last; ++n) {
    const std::filesystem::path name = nameFor(n);
    if (HasNul(name.string())) break;
    if (RenameNoReplace(tmp, name) == 0) {
      SyncFolderOf(name);
      return n;
    }
    if (errno == EEXIST) continue;
    Fail(error, "cannot write " + name.string());
    ::unlink(tmp.c_str());
    return -1;
  }
  if (error) *error = "no free name is left for " + nameFor(first).filename().string();
  ::unlink(tmp.c_str());
  return -1;
}

bool SetAsideDamaged(const std::filesystem::path& path, const std::string& bytes, std::string& said) {
  constexpr long kLast = 999;
  auto aside = [&](long n) {
    std::filesystem::path p = path;
    p += ".corrupt-" + std::to_string(n);
    return p;
  };
  // A crash before the good keys replaced the file brings the same damage
  // back at the next start: the copy made then still holds it.
  long first = 1;
  for (; first <= kLast; ++first) {
    FileRead old = ReadFile(aside(first), bytes.size());
    if (old.status == FileRead::Status::Missing) break;
    if (old.status == FileRead::Status::Ok && old.bytes == bytes) {
      said = "kept it as " + aside(first).filename().string();
      return true;
    }
  }
  std::string error;
  const long n = first > kLast ? -1 : WriteNewFile(aside, first, kLast, path, bytes, &error);
  if (n > 0) {
    said = "kept it as " + aside(n).filename().string();
    return true;
  }
  said = first > kLast ? std::string("could not set it aside (every name up to .corrupt-999 is taken)")
                       : "could not set it aside (" + error + ")";
  said += "; it is left in place and will not be saved over";
  return false;
}

std::string MoveAside(const std::filesystem::path& path, const std::string& mark) {
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += "." + mark + "-" + std::to_string(n);
    if (RenameNoReplace(path, aside) == 0) {
      SyncFolderOf(path);
      return aside.filename().string();
    }
    if (errno != EEXIST) break;
  }
  return {};
}

int RemoveLeftoverTemporaries(const std::filesystem::path& file) {
  int removed = 0;
  std::error_code ec;
  const std::string own = file.filename().string();
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The pid in the name decides whether the file may go. Signal 0 delivers nothing and only
    // probes the process; ESRCH alone proves it gone, so a process that exists but may not be
    // signalled keeps its file.
    long pid = TemporaryOwner(it->path().filename().string(), own);
    if (pid < 0) continue;
    // A writer that still runs (a second copy of the game) keeps its file.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    // symlink_status: a link is judged (and removed) as itself.
    std::error_code sec;
    auto st = it->symlink_status(sec);
    if (sec || !(std::filesystem::is_regular_file(st) || std::filesystem::is_symlink(st))) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform
