// SIGKILL at random moments while the game writes its preferences (saves are
// preference keys too): whatever moment the process dies, the next start
// reads a whole store holding at least everything the dead process had
// finished saving. Nothing torn, nothing lost, nothing set aside.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/content/prefs.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// The child: counts up from what the store holds, a key per slot plus a long
// string so that writes take a while, and reports every count that is on
// disk through the pipe.
[[noreturn]] void Writer(const WorldOptions& options, int reportFd) {
  TestWorld t(options);
  Prefs& p = t.world.prefs();
  std::int32_t n = p.GetInt("Count");
  for (;;) {
    ++n;
    p.SetInt("Count", n);
    for (int slot = 0; slot < 8; ++slot) p.SetInt(SlotKey("Saved", slot), n + slot);
    p.SetString("TimeSave0", std::string(static_cast<size_t>(2000 + n % 3000), 'x'));
    t.Frames(1);
    if (!p.Dirty() && ::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
  }
}

TEST(KillTest, KilledAtRandomMomentsTheStoreIsNeverTornOrLost) {
  const std::filesystem::path dir = MakeTempDir("kill");
  WorldOptions options = TestWorld::DefaultOptions();
  options.dataDir = dir;
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> delayMicros(0, 15000);
  std::int32_t confirmed = 0;  // the last count a dead writer had on disk
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      Writer(options, fds[1]);
    }
    ::close(fds[1]);
    // Once the writer has saved for the first time it is writing all the
    // time: the kill lands somewhere in the middle of that, at random.
    std::int32_t n = 0;
    ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n)) << "the writer never saved";
    confirmed = n;
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) confirmed = n;
    ::close(fds[0]);

    TestWorld after(options);
    ASSERT_FALSE(after.Logged("damaged")) << "round " << round;
    ASSERT_FALSE(after.Logged("cannot be read")) << "round " << round;
    const std::int32_t count = after.world.prefs().GetInt("Count");
    ASSERT_GE(count, confirmed) << "a finished save was lost in round " << round;
    ASSERT_LE(count, confirmed + 1) << "round " << round;
    for (int slot = 0; slot < 8; ++slot)
      ASSERT_EQ(after.world.prefs().GetInt(SlotKey("Saved", slot)), count + slot) << "a store mixes two saves";
    confirmed = count;
  }
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
