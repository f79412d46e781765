// The preferences store: typed keys, absent values, composed keys, and a file
// that survives restarts, damage and failed writes.
#include <algorithm>

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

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
  EXPECT_EQ(p.GetInt("LoadX0"), 0) << "a float key read as an integer";
  EXPECT_FALSE(p.HasKey("bunnyon")) << "keys are compared exactly";
}

TEST_F(PrefsTest, ComposedKeys) {
  EXPECT_EQ(SlotKey("Saved", 2), "Saved2");
  EXPECT_EQ(SlotKey("LoadX", 0), "LoadX0");
  EXPECT_EQ(TriggerKey(1, 12), "NmN112");
  EXPECT_EQ(TriggerKey(11, 2), TriggerKey(1, 12)) << "slots past 9 collide, as the keys are laid out";
  EXPECT_EQ(TriggerKey(0, 3), "NmN03");
}

TEST_F(PrefsTest, ValuesSurviveARestartAndAreWrittenAtTheEndOfTheFrame) {
  {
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

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheGameStartsEmpty) {
  const char* damaged[] = {"{\"version\": 1, \"keys\": {\"BunnyOn\": {\"int\": 1}", "", "\0\0\0\0", "[1, 2]",
                           "{\"keys\": {\"A\": {\"int\": \"x\"}}}"};
  for (const char* text : damaged) {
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

TEST_F(PrefsTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
  TestWorld t(Options());
  t.world.prefs().SetInt("Saved0", 1);
  t.Frames(1);
  auto before = ReadWholeFile(dir / "prefs.json");
  // The temp file's place is taken by a folder: every write fails.
  std::filesystem::create_directories(dir / "prefs.json.tmp");
  t.world.prefs().SetInt("Saved1", 1);
  t.Frames(3);
  EXPECT_TRUE(t.world.prefs().Dirty());
  EXPECT_EQ(ReadWholeFile(dir / "prefs.json"), before);
  EXPECT_TRUE(t.Logged("Could not save preferences"));
  std::filesystem::remove_all(dir / "prefs.json.tmp");
  t.Frames(1);
  EXPECT_FALSE(t.world.prefs().Dirty());
  TestWorld after(Options());
  EXPECT_EQ(after.world.prefs().GetInt("Saved1"), 1);
}

TEST_F(PrefsTest, AnUnwritableDataFolderIsReportedOnceAtTheStart) {
  std::ofstream(dir / "in-the-way") << "a file where the data folder should be";
  WorldOptions o = Options();
  o.dataDir = dir / "in-the-way" / "data";
  TestWorld t(o);
  const std::string said = "Data folder " + o.dataDir.string() + " cannot be written";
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

}  // namespace
