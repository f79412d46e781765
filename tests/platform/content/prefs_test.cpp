// The preferences store: typed keys, absent values, composed keys, and a file
// that survives restarts, damage and failed writes.
#include <algorithm>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>

#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// Every test has its own data folder. Opening a second world with the same Options() stands for a
// restart, since the two share nothing but the files in that folder.
class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() : dir(MakeTempDir("prefs")) {}
  ~PrefsTest() override { std::filesystem::remove_all(dir); }
  WorldOptions Options() {
    WorldOptions o = TestWorld::DefaultOptions();
    o.dataDir = dir;
    return o;
  }
  std::filesystem::path dir;
};

TEST_F(PrefsTest, AbsentKeysReadZeroAndTypesStayApart) {
  TestWorld t(Options());
  Prefs& p = t.world.prefs();
  EXPECT_EQ(p.GetInt("BunnyOn"), 0);
  EXPECT_EQ(p.GetFloat("SliderSound"), 0.f);
  EXPECT_EQ(p.GetString("TimeSave0"), "");
  EXPECT_FALSE(p.HasKey("Sav"));
  p.SetInt("Sav", 0);
  EXPECT_TRUE(p.HasKey("Sav")) << "a stored 0 still exists";
  p.SetFloat("LoadX0", 1.5f);
  // The stored 1.5 is neither converted nor cut to 1: asking for the wrong type reads like an
  // absent key.
  EXPECT_EQ(p.GetInt("LoadX0"), 0) << "a float key read as an integer";
  EXPECT_FALSE(p.HasKey("bunnyon")) << "keys are compared exactly";
}

TEST_F(PrefsTest, ComposedKeys) {
  EXPECT_EQ(SlotKey("Saved", 2), "Saved2");
  EXPECT_EQ(SlotKey("LoadX", 0), "LoadX0");
  // The two numbers are joined in decimal with nothing between them, so 1 with 12 and 11 with 2
  // both end in 112.
  EXPECT_EQ(TriggerKey(1, 12), "NmN112");
  EXPECT_EQ(TriggerKey(11, 2), TriggerKey(1, 12)) << "slots past 9 collide, as the keys are laid out";
  EXPECT_EQ(TriggerKey(0, 3), "NmN03");
}

TEST_F(PrefsTest, ValuesSurviveARestartAndAreWrittenAtTheEndOfTheFrame) {
  {
    // The inner block ends this world before the next one opens, so the values read later must
    // come from the file.
    TestWorld t(Options());
    t.world.prefs().SetInt("BunnyOn", 1);
    t.world.prefs().SetFloat("SliderSound", 0.25f);
    t.world.prefs().SetString("TimeSave0", "12/23/2026 03:00:00");
    t.world.prefs().SetFloat("LoadX0", std::numeric_limits<float>::infinity());  // JSON has no such number
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << "not before the frame ends";
    t.Frames(1);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
  }
  TestWorld again(Options());
  EXPECT_EQ(again.world.prefs().GetInt("BunnyOn"), 1);
  EXPECT_FLOAT_EQ(again.world.prefs().GetFloat("SliderSound"), 0.25f);
  EXPECT_EQ(again.world.prefs().GetString("TimeSave0"), "12/23/2026 03:00:00");
  EXPECT_EQ(again.world.prefs().GetFloat("LoadX0"), std::numeric_limits<float>::infinity());
}

// Covers text cut off before its closing braces, an empty file, JSON of the wrong shape and an
// entry of the wrong type. In each case the file must be moved aside and the store must stay able
// to save.
TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheGameStartsEmpty) {
  const char* damaged[] = {"{\"version\": 1, \"keys\": {\"BunnyOn\": {\"int\": 1}", "", "\0\0\0\0", "[1, 2]",
                           "{\"keys\": {\"A\": {\"int\": \"x\"}}}"};
  for (const char* text : damaged) {
    // Starting from an empty folder makes corrupt-1 the first free name each time, and stops a
    // copy left by the previous text from satisfying the check below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << text;
    TestWorld t(Options());
    EXPECT_FALSE(t.world.prefs().HasKey("BunnyOn"));
    EXPECT_TRUE(t.Logged("is damaged")) << text;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt-1")) << "nothing is thrown away";
    t.world.prefs().SetInt("BunnyOn", 1);
    t.Frames(1);
    TestWorld after(Options());
    EXPECT_EQ(after.world.prefs().GetInt("BunnyOn"), 1);
  }
}

TEST_F(PrefsTest, AFailedWriteKeepsTheOldFileAndIsRetriedLessAndLessOften) {
  TestWorld t(Options());
  t.world.prefs().SetInt("Saved0", 1);
  t.Frames(1);
  auto before = ReadWholeFile(dir / "prefs.json");
  // The data folder moves away and a plain file takes its place: every write
  // fails (even for root, who ignores a read-only folder).
  std::filesystem::path moved = dir.string() + ".moved";
  // The old file travels with its folder, so it can be compared once the folder is back.
  std::filesystem::rename(dir, moved);
  std::ofstream(dir) << "not a folder";
  t.world.prefs().SetInt("Saved1", 1);
  // The key stays unsaved throughout, so the store keeps trying; the bounds below allow 3 to 12
  // failures over these 600 frames, which holds only if it waits between tries.
  t.Frames(600);
  EXPECT_TRUE(t.world.prefs().Dirty());
  EXPECT_GE(t.world.prefs().FailedSaves(), 3) << "retried";
  EXPECT_LE(t.world.prefs().FailedSaves(), 12) << "600 frames must not mean 600 rebuilds of the file";
  EXPECT_TRUE(t.Logged("Could not save preferences"));
  // The plain file has to go first, because a folder cannot be renamed onto it.
  std::filesystem::remove(dir);
  std::filesystem::rename(moved, dir);
  EXPECT_EQ(ReadWholeFile(dir / "prefs.json"), before);
  // The wait may have grown to its limit just before the folder came back, so a full wait plus one
  // frame is needed to be sure of another try. Success then clears both the dirty mark and the
  // failure count.
  t.Frames(Prefs::kMaxWaitFrames + 1);
  EXPECT_FALSE(t.world.prefs().Dirty());
  EXPECT_EQ(t.world.prefs().FailedSaves(), 0);
  TestWorld after(Options());
  EXPECT_EQ(after.world.prefs().GetInt("Saved1"), 1);
}

TEST_F(PrefsTest, AnUnwritableDataFolderIsReportedOnceAtTheStart) {
  std::ofstream(dir / "in-the-way") << "a file where the data folder should be";
  WorldOptions o = Options();
  // The parent is a plain file, so the folder cannot be created, even by root.
  o.dataDir = dir / "in-the-way" / "data";
  TestWorld t(o);
  const std::string said = "Data folder " + o.dataDir.string() + " cannot be written";
  // Logged tells whether a line appeared but not how often, so the lines are counted here to catch
  // a repeated warning.
  auto count = [&] {
    return std::count_if(t.LogLines().begin(), t.LogLines().end(),
                         [&](const std::string& l) { return l.find(said) != std::string::npos; });
  };
  EXPECT_EQ(count(), 1) << "before anything changes";
  EXPECT_TRUE(t.Logged("progress and settings will not be kept"));
  t.world.prefs().SetInt("Saved0", 1);
  t.Frames(5);
  EXPECT_EQ(count(), 1);
  EXPECT_FALSE(t.Logged("Could not save preferences")) << "the player was told once already";
  EXPECT_EQ(t.world.prefs().GetInt("Saved0"), 1) << "the session still plays from memory";
}

TEST_F(PrefsTest, AWritableDataFolderSaysNothing) {
  TestWorld t(Options());
  EXPECT_FALSE(t.Logged("cannot be written"));
}

// Each bad entry is dropped on its own, named in the log; the good keys stay
// and the original file is set aside before the good keys are written back.
TEST_F(PrefsTest, OneBadEntryCostsOnlyThatEntry) {
  // The entry is raw JSON, pasted in as the value of the key Bad; why is a piece of the reason the
  // log must give for dropping it.
  struct Case {
    const char* entry;
    const char* why;
  };
  // The integers sit around the edges of 32 bits. 4294967297 is 2^32 + 1 and would turn into 1 if
  // its high bits were cut off; 2147483648 and -2147483649 are one step outside the range. 1e300
  // fits a double but not a float.
  const Case cases[] = {
      {R"({"int": "five"})", "whole number"},
      {R"({"int": 4294967297})", "whole number"},
      {R"({"int": 2147483648})", "whole number"},
      {R"({"int": -2147483649})", "whole number"},
      {R"({"int": 1e30})", "whole number"},
      {R"({"int": 1.5})", "whole number"},
      {R"({"float": 1e300})", "float range"},
      {R"({"float": "loud"})", "float range"},
      {R"({"float": null})", "float range"},
      {R"({"string": 5})", "must be text"},
      {R"({})", "expected"},
      {R"({"int": 1, "float": 2})", "expected"},
      {R"(7)", "expected"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Good keys stand on both sides of Bad, so giving up at the bad entry would lose some of them.
    // Min holds the lowest 32-bit integer, which must still be accepted.
    std::ofstream(dir / "prefs.json") << R"({"version": 1, "keys": {"BunnyOn": {"int": 1}, "Bad": )" << c.entry
                                      << R"(, "SliderSound": {"float": 0.5}, "Min": {"int": -2147483648}, "TimeSave0": {"string": "x"}}})";
    {
      TestWorld t(Options());
      Prefs& p = t.world.prefs();
      EXPECT_EQ(p.GetInt("BunnyOn"), 1) << c.entry;
      EXPECT_FLOAT_EQ(p.GetFloat("SliderSound"), 0.5f) << c.entry;
      EXPECT_EQ(p.GetInt("Min"), -2147483648) << c.entry;
      EXPECT_EQ(p.GetString("TimeSave0"), "x") << c.entry;
      EXPECT_FALSE(p.HasKey("Bad")) << c.entry << " is refused, not cut down";
      EXPECT_TRUE(t.Logged("dropped key 'Bad'")) << c.entry;
      EXPECT_TRUE(t.Logged(c.why)) << c.entry;
      EXPECT_TRUE(t.Logged("kept it as prefs.json.corrupt-1")) << c.entry;
      auto aside = ReadWholeFile(dir / "prefs.json.corrupt-1");
      ASSERT_TRUE(aside) << c.entry;
      EXPECT_NE(aside->find(c.entry), std::string::npos) << "the original is kept whole";
      // No key was set in this world, so the store must write the good keys back without being
      // prompted by a change.
      t.Frames(1);
    }
    TestWorld again(Options());
    EXPECT_EQ(again.world.prefs().GetInt("BunnyOn"), 1) << "the good keys were written back: " << c.entry;
    EXPECT_FALSE(again.Logged("damaged")) << c.entry;
  }
}

// A prefs.json that is there but cannot be read is not a first run: it is
// kept byte for byte and nothing is saved over it, and the start never hangs.
TEST_F(PrefsTest, AFileThatCannotBeReadIsKeptAndNeverSavedOver) {
  // Each case puts something unreadable in the file's place. The store must report it, work from
  // memory and leave it there, without setting it aside as it does with a damaged file.
  struct Case {
    const char* what;
    std::function<bool()> make;  // false: cannot be set up here
  };
  const std::filesystem::path file = dir / "prefs.json";
  const Case cases[] = {
      {"a folder", [&] { return std::filesystem::create_directories(file / "inside"); }},
      {"a FIFO", [&] { return ::mkfifo(file.c_str(), 0644) == 0; }},
      {"no read permission",
       [&] {
         std::ofstream(file) << R"({"version": 1, "keys": {"Saved0": {"int": 1}}})";
         std::filesystem::permissions(file, std::filesystem::perms::none);
         // If the file still opens, the permissions do not bind this user and the case would prove
         // nothing, so it is skipped.
         return !std::ifstream(file).good();  // root reads it anyway
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!c.make()) continue;
    // Asks for the type without opening the file, as opening a FIFO to read would wait for a
    // writer. A save that renamed a new file into place would turn the FIFO into a regular file,
    // which the check after the block would catch.
    auto typeBefore = std::filesystem::symlink_status(file).type();
    {
      TestWorld t(Options());
      EXPECT_TRUE(t.Logged("cannot be read")) << c.what;
      EXPECT_TRUE(t.world.prefs().KeptOut()) << c.what;
      // A changed key would normally be saved at the end of the frame, so this gives the store a
      // reason to write that it must hold back from.
      t.world.prefs().SetInt("BunnyOn", 1);
      EXPECT_EQ(t.world.prefs().GetInt("BunnyOn"), 1) << "the session still works in memory";
      t.Frames(2);
    }
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), typeBefore) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt-1")) << c.what;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
}

TEST_F(PrefsTest, WhenTheDamagedFileCannotBeSetAsideTheLogSaysSoAndItIsKept) {
  // One entry is bad and one is good, so the store has something to drop and something to keep:
  // Saved0 must still be readable although the file could not be moved.
  const std::string damaged = R"({"keys": {"BunnyOn": {"int": "x"}, "Saved0": {"int": 1}}})";
  std::ofstream(dir / "prefs.json") << damaged;
  // Every name it could be set aside under is taken.
  for (int n = 1; n < 1000; ++n) std::ofstream(dir / ("prefs.json.corrupt-" + std::to_string(n))) << n;
  {
    TestWorld t(Options());
    EXPECT_FALSE(t.Logged("kept it as")) << "the log tells what really happened";
    EXPECT_TRUE(t.Logged("could not set it aside"));
    EXPECT_EQ(t.world.prefs().GetInt("Saved0"), 1);
    // Saving this would replace the sole copy of the damaged text, so the new value has to stay in
    // memory.
    t.world.prefs().SetInt("Saved1", 1);
    t.Frames(2);
  }
  EXPECT_EQ(ReadWholeFile(dir / "prefs.json"), damaged) << "not saved over";
  // Each taken name holds its own number, so a 1 here shows that the earlier copy was not
  // overwritten to make room.
  EXPECT_EQ(ReadWholeFile(dir / "prefs.json.corrupt-1"), "1");
}

TEST_F(PrefsTest, WritesNeverFollowAPlantedLinkAndLeftoversOfACrashAreCleared) {
  // Lies outside the fixture's folder, so the test removes it itself at the end.
  std::filesystem::path outside = MakeTempDir("prefs-outside");
  std::ofstream(outside / "victim") << "victim";
  std::ofstream(outside / "victim2") << "victim2";
  // A writer that opened this fixed name would follow the link and overwrite victim.
  std::filesystem::create_symlink(outside / "victim", dir / "prefs.json.tmp");
  // A writer that crashed: a process that has ended.
  pid_t gone = ::fork();
  // Leaves at once, so the child runs no test code or exit handlers of its own. The wait that
  // follows also matters: until it is collected, an ended child still holds its process id and
  // could pass for a running writer.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  // The parent of the test process serves as a process id that belongs to something running.
  const std::string alive = std::to_string(::getppid());  // a second copy of the game, still writing
  // The first number after tmp- is the writer's process id, which decides whether the leftover is
  // cleared. This one is a link, so clearing it must remove the link and leave victim2 alone.
  std::filesystem::create_symlink(outside / "victim2", dir / ("prefs.json.tmp-" + dead + "-0-7"));
  std::ofstream(dir / ("prefs.json.tmp-" + dead + "-3-99")) << "half a save";
  std::ofstream(dir / ("prefs.json.tmp-" + alive + "-1-5")) << "being written";
  std::ofstream(dir / ("IMG_0.png.tmp-" + dead + "-0-7")) << "another file's";
  std::ofstream(dir / "notes.tmp-x") << "not ours";
  {
    TestWorld t(Options());
    // Looks at the link itself; a plain exists would follow it and report on victim2 instead.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / ("prefs.json.tmp-" + dead + "-0-7"))));
    EXPECT_FALSE(std::filesystem::exists(dir / ("prefs.json.tmp-" + dead + "-3-99")));
    EXPECT_TRUE(std::filesystem::exists(dir / ("prefs.json.tmp-" + alive + "-1-5"))) << "its writer still runs";
    EXPECT_TRUE(std::filesystem::exists(dir / ("IMG_0.png.tmp-" + dead + "-0-7"))) << "the store clears only its own";
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp-x")) << "only our own temporaries are removed";
    // Both were rightly left in place, and are removed by hand so that the count at the end sees
    // what the saves below leave behind.
    std::filesystem::remove(dir / ("prefs.json.tmp-" + alive + "-1-5"));
    std::filesystem::remove(dir / ("IMG_0.png.tmp-" + dead + "-0-7"));
    // Five changes with a frame after each make five saves, the last of them storing 4.
    for (int i = 0; i < 5; ++i) {
      t.world.prefs().SetInt("Saved0", i);
      t.Frames(1);
    }
  }
  EXPECT_EQ(ReadWholeFile(outside / "victim"), "victim");
  EXPECT_EQ(ReadWholeFile(outside / "victim2"), "victim2");
  // Renaming the planted link into place would leave prefs.json as a link, which this check does
  // not follow.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "prefs.json")));
  TestWorld again(Options());
  EXPECT_EQ(again.world.prefs().GetInt("Saved0"), 4);
  // The pattern needs the dash after .tmp, so the planted prefs.json.tmp is not counted, and
  // notes.tmp-x is excluded by name.
  int temporaries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    temporaries += e.path().filename().string().find(".tmp-") != std::string::npos &&
                   e.path().filename().string() != "notes.tmp-x";
  EXPECT_EQ(temporaries, 0) << "a good save leaves no temporary";
  std::filesystem::remove_all(outside);
}

}  // namespace
