/*
 * Carries out what the game asks of the system around it: opening links, reading and saving files
 * in the data folder, capturing the screen, telling the time. A link that passes the checks in
 * OpenURL is recorded first and, when launching is on, handed to the browser. On the desktop that
 * starts a child process, whose entry waits in openers_ until Update collects its exit status.
 * Update must therefore keep running, or finished children stay unreaped and their failure
 * callbacks never run.
 */
#include "platform/services/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <ctime>

#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/core/world.h"

extern char** environ;

namespace platform {

Application::Application(World& world) : world_(world) {}

bool Application::OpenURL(const std::string& address, std::function<void()> failed) {
  bool allowed = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0 ||
                 address.rfind("market://", 0) == 0;
  if (!allowed || address.find_first_of("\r\n") != std::string::npos) {
    world_.log.Line("Refused to open address '" + address + "'");
    return false;
  }
  if (presses_ == 0) {
    world_.log.Line("Refused to open address '" + address + "': no press asked for it");
    return false;
  }
  // Recorded before the launch, so an address stays in the list even when spawning then fails.
  opened_.push_back(address);
  if (!launch_) return true;
#ifdef __EMSCRIPTEN__
  // In the page: a new tab of the browser.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
  return true;
#else
  // Argument vector, no shell: the address cannot turn into a command.
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number, not -1, and searches PATH. On this failure the caller
  // learns from the false result alone; `failed` is not called.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    world_.log.Line("Could not open address '" + address + "': xdg-open is not available");
    return false;
  }
  // A slow opener must not hold the frames up: it is reaped by Update.
  openers_.push_back({pid, address, std::move(failed)});
  return true;
#endif
}

void Application::Update() {
#ifndef __EMSCRIPTEN__
  for (size_t i = 0; i < openers_.size();) {
    int status = 0;
    // With WNOHANG a result of 0 means the child is still running. Only then does the index move
    // on, because erasing shifts the next entry into the current place.
    if (waitpid(openers_[i].pid, &status, WNOHANG) == 0) {
      ++i;
      continue;
    }
    // Finished (or gone): it fails when the desktop has no browser to hand the address to.
    Opener done = std::move(openers_[i]);
    // The entry leaves the list before its callback runs, so a callback that calls OpenURL may
    // grow openers_ without disturbing the entry in use.
    openers_.erase(openers_.begin() + static_cast<long>(i));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      world_.log.Line("Could not open address '" + done.address + "': no browser took it");
      if (done.failed) done.failed();
    }
  }
#endif
}

std::filesystem::path Application::DataDir() const { return world_.Options().dataDir; }

std::optional<std::string> Application::ReadBytes(const std::string& name) const {
  // With no data folder the joined path would be relative to the working directory. The ".." test
  // matches anywhere, so "a..b" is refused too.
  if (DataDir().empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos)
    return std::nullopt;
  return ReadWholeFile(DataDir() / name);
}

bool Application::WriteBytes(const std::string& name, const std::string& bytes) {
  if (DataDir().empty() || name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
    world_.log.Line("Refused to write file '" + name + "' outside the data folder");
    return false;
  }
  DataFolder& folder = world_.prefs().Folder();
  if (!folder.MayWrite()) {
    world_.log.Line("Did not write " + name + ": another copy of the game holds the data folder");
    folder.Tell(DataFolder::kHeldText);
    return false;
  }
  std::string error;
  if (WriteFileAtomic(DataDir() / name, bytes, &error)) return true;
  world_.log.Line("Could not write " + name + ": " + error);
  // The log gets the full error, the player-facing notice only its cause.
  folder.Tell("Could not save " + name + " (" + ErrorCause(error) + ")");
  return false;
}

void Application::SetResolution(int width, int height, bool fullScreen) {
  resolution_ = {std::max(1, width), std::max(1, height), fullScreen};
}

void Application::SetQualityLevel(int level) { quality_ = std::clamp(level, 0, 5); }

Picture Application::CaptureScreen() const {
  if (screenReader_) {
    Picture p = screenReader_();
    if (!p.Empty()) return p;
  }
  Picture black;
  black.width = std::max(1, screenWidth_);
  black.height = std::max(1, screenHeight_);
  black.channels = 3;
  // The cast comes first so the whole product is computed in size_t; 1280 x 720 gives 2,764,800
  // bytes.
  black.pixels.assign(static_cast<size_t>(black.width) * black.height * 3, 0);
  return black;
}

std::tm Application::LocalTime() const {
  std::time_t t = clock_ ? clock_() : std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct, where localtime would share one static buffer.
  localtime_r(&t, &local);
  return local;
}

std::string Application::NowText() const {
  std::tm local = LocalTime();
  char buf[32];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
  return buf;
}

}  // namespace platform
