// The data files the game keeps besides preferences: damage is set aside,
// odd file kinds are left alone.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/files.h"
#include "platform/services/ads.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// A damaged consent file is set aside, not lost; something that is not a
// regular file (a FIFO would hang a plain open) is left alone and never
// replaced by the next answer.
TEST(Ads, ADamagedConsentFileIsSetAsideAndAFifoNeitherHangsNorIsReplaced) {
  auto dir = MakeTempDir("ads");
  WorldOptions o = TestWorld::DefaultOptions();
  o.dataDir = dir;
  std::ofstream(dir / "ads.json") << "[[[";
  {
    TestWorld t(o);
    EXPECT_TRUE(t.Logged("kept it as ads.json.corrupt-1"));
    t.world.ads().RecordConsent(true);
  }
  EXPECT_EQ(ReadWholeFile(dir / "ads.json.corrupt-1"), "[[[");
  {
    TestWorld t(o);
    EXPECT_EQ(t.world.ads().Consent(), std::optional<bool>(true)) << "the new answer was stored";
  }
  std::filesystem::remove(dir / "ads.json");
  ASSERT_EQ(::mkfifo((dir / "ads.json").c_str(), 0644), 0);
  {
    TestWorld t(o);
    EXPECT_FALSE(t.world.ads().ConsentRecorded());
    EXPECT_TRUE(t.Logged("not a regular file"));
    t.world.ads().RecordConsent(false);
    EXPECT_EQ(t.world.ads().Consent(), std::optional<bool>(false));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "ads.json"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
