// A save is one store write: a process killed at any moment of a save leaves
// either the save before it or the one it was making, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <gtest/gtest.h>

#include "flow/load_save.h"
#include "flow/saved_triggers.h"
#include "flow_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"

namespace flowtest {
namespace {

constexpr std::time_t kBase = 1798000000;

// Save number n into slot 0: the position, the clock and the trigger flags
// all say n, so a mix of two saves cannot pass for either.
void SaveGeneration(platform::TestWorld& t, int n) {
  t.world.app().SetClock([n] { return kBase + n; });
  t.Get("Player").transform().SetPosition({float(n), float(n) + 0.5f, -float(n)});
  auto& record = t.Get<game::SavedTriggers>("Triggers")._NumsSaveds[0].SaveTrig;
  for (size_t i = 0; i < record.size(); ++i) record[i] = (n >> i) & 1;
  t.Get<game::LoadSave>("Player").PlayerSaved(0);
  t.Frames(1);
}

// Which save the store holds; fails the test when it is not one whole save.
int StoredGeneration(platform::TestWorld& t) {
  platform::Prefs& p = t.world.prefs();
  int n = static_cast<int>(p.GetFloat("LoadX0"));
  EXPECT_EQ(p.GetFloat("LoadY0"), float(n) + 0.5f) << n;
  EXPECT_EQ(p.GetFloat("LoadZ0"), -float(n)) << n;
  t.world.app().SetClock([n] { return kBase + n; });
  EXPECT_EQ(p.GetString("TimeSave0"), t.world.app().NowText()) << n;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.GetInt(platform::TriggerKey(0, i)), (n >> i) & 1) << n << " trigger " << i;
  EXPECT_EQ(p.GetInt("Saved0"), 1);
  EXPECT_TRUE(p.HasKey("Sav"));
  return n;
}

TEST(SaveCrash, AKillAtAnyMomentOfASaveLeavesOneWholeSave) {
  GameFolder game;
  {
    auto t = game.Start("Level");
    t->Frames(1);
    SaveGeneration(*t, 1);
  }
  std::mt19937 rng(20261224);
  int last = 1, advanced = 0;
  for (int round = 0; round < 60; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Never return into the test: unwinding here would remove the folder.
      try {
        close(ready[0]);
        auto t = game.Start("Level");
        t->Frames(1);
        for (int n = last + 1;; ++n) {
          SaveGeneration(*t, n);
          if (n == last + 1) (void)!write(ready[1], "s", 1);
        }
      } catch (...) {
      }
      _exit(3);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1) << "the saving process did not start";
    close(ready[0]);
    usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

    auto t = game.Start("Level");
    int n = StoredGeneration(*t);
    EXPECT_GE(n, last) << "round " << round << ": an earlier save came back";
    if (n > last) ++advanced;
    last = n;
    for (const auto& f : std::filesystem::directory_iterator(game.data))
      EXPECT_EQ(f.path().filename().string().find("corrupt"), std::string::npos) << f.path();
    if (HasFailure()) break;
  }
  EXPECT_GT(advanced, 10) << "the kills should mostly land after some saves";
}

}  // namespace
}  // namespace flowtest
