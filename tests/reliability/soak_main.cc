// The soak player: plays a scene headless for a number of minutes with
// random input (walks, looks about with a finger, presses whatever button is
// offered, crouches, jumps, pauses with Escape) and prints, once a minute and
// at the end, the frames, game time, memory and the queues of delayed calls
// and routines. Whatever the player does, memory and queues must stay flat.
// Run by scripts/soak under the asan build. (A .cc file: the .cpp files of
// this folder make up its test program.)
//
//   soak MINUTES [SCENE] [SEED]      (SOAK_DUMP_LOG=1: the whole log to stderr at the end)
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "movement/first_person_controller.h"
#include "platform/services/ads.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap of the main arena (scene loads on the loading thread use another
// unless MALLOC_ARENA_MAX=1): what the program holds of it, and what the
// allocator keeps from the system, freed chunks included (resident memory
// counts those too). Zero under the sanitizers.
long HeapInUseKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }
long HeapKeptKb() {
  const auto m = mallinfo2();
  return static_cast<long>((m.arena + m.hblkhd) / 1024);
}

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

struct Figures {
  long long frames;
  double gameTime;
  long residentKb;
  long heapKb;
  long keptKb;
  size_t calls;
  size_t routines;
  size_t objects;
  std::string scene;
};

Figures Measure(World& w) {
  return {w.time.frameCount, w.time.time, ResidentKb(), HeapInUseKb(), HeapKeptKb(), w.PendingCalls().size(), w.RoutineCount(), w.Objects().size(),
          w.scenes().ActiveName()};
}

void Print(const char* what, int minute, const Figures& f, long presses) {
  std::printf("%s minute %d: %lld frames, %.0f s game time, resident %ld KB (peak %ld KB, heap in use %ld of %ld KB), "
              "%zu delayed calls, "
              "%zu routines, %zu objects in %s, %ld presses\n",
              what, minute, f.frames, f.gameTime, f.residentKb, PeakKb(), f.heapKb, f.keptKb, f.calls, f.routines, f.objects,
              f.scene.c_str(), presses);
  std::fflush(stdout);
}

// What the player is doing for the next second or so.
struct Intent {
  float forward = 0, strafe = 0;
  vec2 look{0};
  int framesLeft = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 1;
  const std::string scene = argc > 2 ? argv[2] : "Sandbox";
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1;
  WorldOptions o = TestWorld::DefaultOptions();
  o.dataDir = MakeTempDir("soak");  // saves and preferences too, but never the player's
  o.seed = seed;
  long presses = 0, captures = 0, revivals = 0;
  bool wasCaught = false;
  std::map<std::string, long> pressed;  // by button name: what the player really did
  int exitCode = 0;
  {
    TestWorld t(o);
    std::vector<ContentFault> faults;
    if (!t.world.scenes().LoadNow(scene, &faults) || !faults.empty()) {
      for (const auto& f : faults) std::fprintf(stderr, "%s\n", f.ToString().c_str());
      std::fprintf(stderr, "soak: scene %s did not load cleanly\n", scene.c_str());
      return 2;
    }
    // Advertisements load and close by themselves, so that a capture offers
    // the revival and the player can take it (the soak cannot close an ad).
    t.world.ads().Configure({.fill = true, .loadSeconds = 0.001f, .autoCloseSeconds = 0.001f});
    t.world.ads().RecordConsent(true);
    t.world.ads().Initialize();
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double, std::ratio<60>>(minutes);
    Intent intent;
    bool fingerDown = false;
    vec2 finger{960, 360};
    Figures first{};
    // Each scene the player reaches, ten seconds after it was loaded (the
    // House and the menus it leads to differ by hundreds of objects).
    std::map<std::string, Figures> settled;
    std::string sceneNow = t.world.scenes().ActiveName();
    long long sceneSince = 0;
    int minute = 0;
    auto nextReport = start + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
      Input& in = t.input();
      if (intent.framesLeft-- <= 0) {
        intent.forward = chance(0.7) ? between(-0.5f, 1) : 0;
        intent.strafe = chance(0.4) ? between(-1, 1) : 0;
        intent.look = chance(0.6) ? vec2(between(-12, 12), between(-4, 4)) : vec2(0);
        intent.framesLeft = static_cast<int>(between(10, 90));
      }
      in.SetAxis("Vertical", intent.forward);
      in.SetAxis("Horizontal", intent.strafe);
      in.SetKey("LeftShift", chance(0.1));
      // Looking: one finger on the right half of the screen.
      if (intent.look != vec2(0)) {
        Touch touch;
        touch.fingerId = 1;
        touch.phase = fingerDown ? TouchPhase::Moved : TouchPhase::Began;
        touch.deltaPosition = fingerDown ? intent.look : vec2(0);
        finger = glm::clamp(finger + touch.deltaPosition, vec2(700, 50), vec2(1250, 700));
        touch.position = finger;
        in.SetTouches({touch});
        fingerDown = true;
      } else if (fingerDown) {
        Touch up;
        up.fingerId = 1;
        up.phase = TouchPhase::Ended;
        up.position = finger;
        in.SetTouches({up});
        fingerDown = false;
      } else {
        in.SetTouches({});
      }
      in.SetButton("Jump", chance(0.005));
      in.SetButton("Crouchbtn", chance(0.005));
      in.SetKey("Escape", chance(0.002));  // pause, and later unpause
      // Whatever is offered: a shown, interactable button, now and then.
      if (chance(0.03)) {
        std::vector<Button*> offered;
        for (Button* b : t.world.FindComponents<Button>())
          if (b->interactable && b->IsActiveAndEnabled()) offered.push_back(b);
        if (!offered.empty()) {
          Button* b = offered[std::uniform_int_distribution<size_t>(0, offered.size() - 1)(rng)];
          ++pressed[b->entity().Name()];
          b->Click();
          ++presses;
        }
      }
      // A revival sets the body's revived flag until its next frame; a
      // capture raises isCaught.
      auto body = [&t]() -> game::FirstPersonController* {
        Entity* player = t.world.FindWithTag("Player");
        return player ? player->GetComponent<game::FirstPersonController>().get() : nullptr;
      };
      if (auto* b = body(); b && b->revived) ++revivals;
      t.Frames(1);
      bool caught = false;
      if (auto* b = body()) caught = b->isCaught;
      if (caught && !wasCaught) ++captures;
      wasCaught = caught;
      if (t.world.scenes().ActiveName() != sceneNow) {
        sceneNow = t.world.scenes().ActiveName();
        sceneSince = t.world.time.frameCount;
      }
      if (t.world.time.frameCount == sceneSince + 600 && !settled.count(sceneNow)) {
        settled[sceneNow] = Measure(t.world);
        if (first.frames == 0) first = settled[sceneNow];
      }
      if (std::chrono::steady_clock::now() >= nextReport) {
        Print("after", ++minute, Measure(t.world), presses);
        nextReport += std::chrono::minutes(1);
      }
    }
    const Figures last = Measure(t.world);
    Print("end at", minute, last, presses);
    std::printf("%ld captures, %ld revivals; buttons pressed:", captures, revivals);
    for (const auto& [name, n] : pressed) std::printf(" %s %ld,", name.c_str(), n);
    std::printf("\n");
    for (const auto& [name, f] : settled)
      std::printf("settled in %s (frame %lld): resident %ld KB, heap in use %ld of %ld KB, %zu delayed calls, %zu routines, %zu objects\n",
                  name.c_str(), f.frames, f.residentKb, f.heapKb, f.keptKb, f.calls, f.routines, f.objects);
    // Queues that grow without bound are a leak even when memory hides it;
    // each is counted against the same scene settled (when the end comes
    // too soon after a load, against the most any scene settled had).
    Figures base = first;
    if (auto same = settled.find(last.scene); same != settled.end()) {
      base = same->second;
    } else {
      for (const auto& [name, f] : settled) {
        base.calls = std::max(base.calls, f.calls);
        base.routines = std::max(base.routines, f.routines);
        base.objects = std::max(base.objects, f.objects);
      }
    }
    if (last.calls > base.calls + 64 || last.routines > base.routines + 64 || last.objects > base.objects + 256) {
      std::printf("soak: queues or objects grew\n");
      exitCode = 1;
    }
    // Scripts that threw are logged by the world and the game goes on; the
    // soak reports them for whoever owns the script.
    long failures = 0;
    std::string firstFailure;
    for (const auto& line : t.LogLines())
      if (line.rfind("Exception in", 0) == 0 || line.rfind("null reference in", 0) == 0)
        if (failures++ == 0) firstFailure = line;
    if (std::getenv("SOAK_DUMP_LOG"))
      for (const auto& line : t.LogLines()) std::fprintf(stderr, "log: %s\n", line.c_str());
    std::printf("%ld log lines, %ld of them script failures%s%s\n", static_cast<long>(t.LogLines().size()), failures,
                failures ? ", the first: " : "", firstFailure.c_str());
  }
  std::filesystem::remove_all(o.dataDir);
  return exitCode;
}
