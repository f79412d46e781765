// Kills the game (SIGKILL) at random moments of every path that writes the
// data folder, and checks after each kill that the next start has
// everything the dead process had finished saving, nothing torn, and no
// temporary left behind. Paths: the preferences, a save slot, the consent
// answer, photographs, the set-aside of a damaged store, and two copies of
// the game on one folder. Run by scripts/kill-soak; a short run is a test.
// (A .cc file: the .cpp files of this folder make up its test program.)
//
//   kill_harness [CYCLES] [SEED]      (300 cycles of each path by default)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "camera/photo_files.h"
#include "flow/load_save.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// What the dead process had on disk, as its reports said.
struct Confirmed {
  int last = -1;     // the last number reported saved
  int reports = 0;
};

// One writer process: `body` runs in the child and calls `report(n)` after
// each save it knows to be on disk.
class Writer {
 public:
  explicit Writer(const std::function<void(const std::function<void(int)>&)>& body) {
    if (::pipe(fds_) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds_[0]);
      const int fd = fds_[1];
      body([fd](int n) {
        if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
      });
      ::_exit(0);
    }
    ::close(fds_[1]);
  }
  // Blocks until the first report (false when the child ended first).
  bool First(Confirmed& c) { return Read(c); }
  void Kill(Confirmed& c) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    while (Read(c)) {
    }
    ::close(fds_[0]);
  }

 private:
  bool Read(Confirmed& c) {
    int n = 0;
    if (::read(fds_[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return false;
    c.last = n;
    ++c.reports;
    return true;
  }
  int fds_[2] = {-1, -1};
  pid_t pid_ = -1;
};

struct Counts {
  int cycles = 0, savesBeforeKills = 0;
  int lost = 0, torn = 0, leftovers = 0;
  std::map<std::string, int> stages;  // where the kills landed, when a path can tell
  std::vector<std::string> problems;
  void Problem(int cycle, const std::string& what) {
    if (problems.size() < 5) problems.push_back("cycle " + std::to_string(cycle) + ": " + what);
  }
};

WorldOptions Options(const fs::path& dir) {
  WorldOptions o = TestWorld::DefaultOptions();
  o.dataDir = dir;
  return o;
}

void Fresh(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}

// Temporaries of any writer, and copies of damage, in the folder.
int Temporaries(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

int Copies(const fs::path& dir, const std::string& mark) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(mark) != std::string::npos;
  return n;
}

Picture Swatch(int n) {
  Picture p;
  p.width = 96;
  p.height = 64;
  p.channels = 3;
  p.pixels.resize(static_cast<size_t>(p.width * p.height * 3));
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<std::uint8_t>((i * 7 + static_cast<size_t>(n)) & 0xff);
  return p;
}

// -- The paths ------------------------------------------------------------

// The store: a count and eight slot keys that all follow it, and a long
// string so that a write takes a while.
void PrefsWriter(const fs::path& dir, const std::function<void(int)>& report) {
  TestWorld t(Options(dir));
  Prefs& p = t.world.prefs();
  for (int n = p.GetInt("Count") + 1;; ++n) {
    p.SetInt("Count", n);
    for (int slot = 0; slot < 8; ++slot) p.SetInt(SlotKey("Saved", slot), n + slot);
    p.SetString("Long", std::string(static_cast<size_t>(2000 + n % 3000), 'x'));
    if (p.SaveIfChanged()) report(n);
  }
}

std::string PrefsCheck(TestWorld& t, const Confirmed& c) {
  Prefs& p = t.world.prefs();
  const int n = p.GetInt("Count");
  if (n < c.last) return "count " + std::to_string(n) + " after " + std::to_string(c.last) + " was saved";
  for (int slot = 0; slot < 8; ++slot)
    if (p.GetInt(SlotKey("Saved", slot)) != n + slot) return "a store that mixes two saves";
  return {};
}

// A save slot through the level's own save button handler: save n goes into
// slot n % 3 with the position (n, n + 0.5, -n).
void SlotWriter(const fs::path& dir, const std::function<void(int)>& report) {
  TestWorld t(Options(dir));
  t.world.scenes().LoadFile(std::string(CRONEHOUSE_ASSET_DIR) + "/scenes/fixtures/flow_level.json");
  t.Frames(1);
  auto& save = t.Get<game::LoadSave>("Player");
  int n = 0;
  for (int s = 0; s < 3; ++s) n = std::max(n, static_cast<int>(t.world.prefs().GetFloat(SlotKey("LoadX", s))));
  for (++n;; ++n) {
    t.Get("Player").transform().SetPosition({float(n), float(n) + 0.5f, -float(n)});
    save.PlayerSaved(n % 3);
    if (save.ButtonsSaved[static_cast<size_t>(n % 3)]->text != game::kNotSavedLabel) report(n);
    t.Frames(1);
  }
}

std::string SlotCheck(TestWorld& t, const Confirmed& c) {
  Prefs& p = t.world.prefs();
  for (int s = 0; s < 3; ++s) {
    if (!p.HasKey(SlotKey("Saved", s))) continue;
    const float x = p.GetFloat(SlotKey("LoadX", s));
    if (p.GetFloat(SlotKey("LoadY", s)) != x + 0.5f || p.GetFloat(SlotKey("LoadZ", s)) != -x)
      return "slot " + std::to_string(s) + " mixes two saves";
  }
  if (c.last >= 0 && p.GetFloat(SlotKey("LoadX", c.last % 3)) < float(c.last))
    return "save " + std::to_string(c.last) + " into slot " + std::to_string(c.last % 3) + " was lost";
  return {};
}

// The consent answer, changed back and forth: an odd n is "personalised".
void ConsentWriter(const fs::path& dir, const std::function<void(int)>& report) {
  TestWorld t(Options(dir));
  for (int n = 1;; ++n) {
    t.world.ads().RecordConsent(n % 2 == 1);
    if (!t.world.ads().ConsentPending()) report(n);
  }
}

std::string ConsentCheck(TestWorld& t, const Confirmed& c) {
  if (t.Logged("unreadable")) return "ads.json was torn";
  if (c.last >= 0 && !t.world.ads().ConsentRecorded()) return "the answer was lost";
  return {};
}

// Photographs under the camera's own names, each with its count stored.
void PhotoWriter(const fs::path& dir, const std::function<void(int)>& report) {
  TestWorld t(Options(dir));
  for (int count = std::max(0, t.world.prefs().GetInt("CountScreen"));;) {
    const int number = game::SavePhoto(t.world, count, Swatch(count));
    if (number < 0) ::_exit(4);
    count = number + 1;
    t.world.prefs().SetInt("CountScreen", count);
    if (t.world.prefs().SaveIfChanged()) report(number);
  }
}

std::string PhotoCheck(TestWorld& t, const Confirmed& c, const fs::path& dir) {
  game::ClearPhotoLeftovers(t.world);
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("IMG_", 0) != 0 || e.path().extension() != ".png") continue;
    ++files;
    if (DecodePng(*ReadWholeFile(e.path())).Empty()) return name + " is torn";
  }
  for (int i = 0; i <= c.last; ++i)
    if (!fs::exists(dir / game::PhotoFileName(i))) return game::PhotoFileName(i) + " was lost";
  if (t.world.prefs().GetInt("CountScreen") > files) return "the count names a photograph that is not there";
  return {};
}

// A damaged store (a good key, one that does not read, a long string so
// that the copy takes a while) met by a start that is killed at once.
const std::string kDamaged = R"({"version": 1, "keys": {"Saved0": {"int": 1}, "Bad": {"float": 1e400}, "Long": {"string": ")" +
                             std::string(200000, 'y') + R"("}}})";

void DamagedWriter(const fs::path& dir, const std::function<void(int)>& report) {
  TestWorld t(Options(dir));
  report(0);
  for (;;) t.Frames(1);
}

std::string DamagedCheck(TestWorld& t, const fs::path& dir) {
  if (t.world.prefs().GetInt("Saved0") != 1 || t.world.prefs().GetString("Long").size() != 200000)
    return "the good keys were lost";
  bool kept = false;
  for (const auto& e : fs::directory_iterator(dir)) kept = kept || ReadWholeFile(e.path()) == kDamaged;
  if (!kept) return "the damaged original is nowhere";
  if (Copies(dir, ".corrupt-") > 1) return "the damage was copied twice";
  return {};
}

// -- The loop ---------------------------------------------------------------

using Body = std::function<void(const fs::path&, const std::function<void(int)>&)>;

// `check` gets the next start of the game; a failed check is a lost save
// unless it says the store was torn.
void Run(const char* name, int cycles, std::mt19937& rng, const fs::path& dir, const Body& body,
         const std::function<std::string(TestWorld&, const Confirmed&)>& check, int maxDelayMicros,
         const std::function<void()>& eachCycle = nullptr, const std::function<std::string()>& stage = nullptr) {
  Counts counts;
  Fresh(dir);
  Confirmed c;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    if (eachCycle) eachCycle();
    Writer w([&](const std::function<void(int)>& report) { body(dir, report); });
    Confirmed now = c;
    if (!stage && !w.First(now)) {
      counts.Problem(cycle, "the writer never saved");
      break;
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, static_cast<unsigned>(maxDelayMicros))(rng));
    w.Kill(now);
    if (stage) ++counts.stages[stage()];
    ++counts.cycles;
    counts.savesBeforeKills += now.reports - c.reports;
    TestWorld t(Options(dir));
    // With damage planted each cycle the next start rightly meets it again.
    if ((!eachCycle && t.Logged("damaged")) || t.Logged("cannot be read")) {
      ++counts.torn;
      counts.Problem(cycle, "the store was damaged");
    }
    if (std::string problem = check(t, now); !problem.empty()) {
      ++(problem.find("torn") != std::string::npos ? counts.torn : counts.lost);
      counts.Problem(cycle, problem);
    }
    if (Temporaries(dir) > 0) {
      ++counts.leftovers;
      counts.Problem(cycle, "a temporary outlived the next start");
    }
    c = now;
  }
  std::printf("%-22s %4d kills, %5d saves confirmed before them, %d lost, %d torn, %d temporaries left\n", name,
              counts.cycles, counts.savesBeforeKills, counts.lost, counts.torn, counts.leftovers);
  for (const auto& [what, n] : counts.stages) std::printf("    %4d killed %s\n", n, what.c_str());
  for (const auto& p : counts.problems) std::printf("    %s\n", p.c_str());
  if (counts.lost || counts.torn || counts.leftovers || counts.cycles < cycles) std::exit(1);
}

// Two copies on one folder: the first holds it and saves and photographs;
// the second starts after it, tries the same, and must never write. Either
// may be killed first.
void TwoCopies(int cycles, std::mt19937& rng, const fs::path& dir) {
  int lost = 0, foreign = 0, kills = 0, firstSaves = 0, secondTries = 0;
  std::vector<std::string> problems;
  Fresh(dir);
  Confirmed a;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    Writer first([&](const std::function<void(int)>& report) {
      TestWorld t(Options(dir));
      for (int n = t.world.prefs().GetInt("A") + 1;; ++n) {
        const int photo = game::SavePhoto(t.world, t.world.prefs().GetInt("APhoto") + 1, Swatch(n));
        if (photo < 0) ::_exit(4);
        t.world.prefs().SetInt("A", n);
        t.world.prefs().SetInt("APhoto", photo);
        if (t.world.prefs().SaveIfChanged()) report(n);
      }
    });
    Confirmed now = a, b;
    if (!first.First(now)) break;
    Writer second([&](const std::function<void(int)>& report) {
      TestWorld t(Options(dir));
      if (!t.world.prefs().Folder().HeldElsewhere()) ::_exit(5);
      for (int n = 1;; ++n) {
        t.world.prefs().SetInt("B", n);
        const bool saved = t.world.prefs().SaveIfChanged();
        if (game::SavePhoto(t.world, 1000000 + n, Swatch(n)) >= 0 || saved) ::_exit(6);
        report(n);
      }
    });
    second.First(b);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 20000)(rng));
    if (cycle % 2) {
      first.Kill(now);
      second.Kill(b);
    } else {
      second.Kill(b);
      first.Kill(now);
    }
    ++kills;
    firstSaves += now.reports - a.reports;
    secondTries += b.reports;
    TestWorld t(Options(dir));
    const int photo = t.world.prefs().GetInt("APhoto");
    if (t.world.prefs().GetInt("A") < now.last || (now.last >= 0 && !fs::exists(dir / game::PhotoFileName(photo)))) {
      ++lost;
      if (problems.size() < 5) problems.push_back("cycle " + std::to_string(cycle) + ": the first copy's save was lost");
    }
    bool wrote = t.world.prefs().HasKey("B") || b.reports == 0;
    for (const auto& e : fs::directory_iterator(dir)) wrote = wrote || e.path().filename().string().rfind("IMG_1000", 0) == 0;
    if (wrote) {
      ++foreign;
      if (problems.size() < 5) problems.push_back("cycle " + std::to_string(cycle) + ": the second copy wrote, or never ran");
    }
    a = now;
  }
  std::printf("%-22s %4d kills, %5d saves of the first copy, %d tries of the second, %d lost, %d writes by the second\n",
              "two copies", kills, firstSaves, secondTries, lost, foreign);
  for (const auto& p : problems) std::printf("    %s\n", p.c_str());
  if (lost || foreign || kills < cycles) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 300;
  std::mt19937 rng(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 20270105u);
  const fs::path root = MakeTempDir("kill-harness");
  const fs::path dir = root / "data";
  Run("preferences", cycles, rng, dir, PrefsWriter, PrefsCheck, 15000);
  Run("save slots", cycles, rng, dir, SlotWriter, SlotCheck, 15000);
  Run("consent", cycles, rng, dir, ConsentWriter, ConsentCheck, 5000);
  Run("photographs", cycles, rng, dir, PhotoWriter, [&](TestWorld& t, const Confirmed& c) { return PhotoCheck(t, c, dir); },
      15000);
  Run("damaged store set-aside", cycles, rng, dir, DamagedWriter,
      [&](TestWorld& t, const Confirmed&) { return DamagedCheck(t, dir); }, 40000,
      [&] {
        Fresh(dir);
        std::ofstream(dir / "prefs.json", std::ios::binary) << kDamaged;
      },
      [&] {
        if (Copies(dir, ".corrupt-") == 0) return std::string("before the copy was made");
        return std::string(ReadWholeFile(dir / "prefs.json") == kDamaged ? "after the copy, before the store was replaced"
                                                                          : "after the store was replaced");
      });
  TwoCopies(cycles, rng, dir);
  fs::remove_all(root);
  return 0;
}
