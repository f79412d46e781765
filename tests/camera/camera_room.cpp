/*
 * Shared set-up for the camera tests: it loads the fixture room into a headless world, drives its
 * keys and prepares files that a run finds on disk. CameraTest owns the temporary folder, which
 * outlives single rooms so that a restart sees what the last one stored.
 */
#include "camera_room.h"

#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/services/input.h"

namespace cameratest {

namespace {
platform::WorldOptions Options(const std::filesystem::path& dataDir) {
  platform::WorldOptions o = platform::TestWorld::DefaultOptions();
  o.dataDir = dataDir;
  return o;
}
}  // namespace

CameraRoom::CameraRoom(const std::filesystem::path& dataDir, const std::function<void(platform::World&)>& before)
    : t(Options(dataDir)) {
  // Must come before the load, so that whatever it installs is already there when the room's
  // objects arrive.
  if (before) before(t.world);
  std::vector<platform::ContentFault> faults;
  std::string file = std::string(CRONEHOUSE_ASSET_DIR) + "/scenes/fixtures/camera_room.json";
  bool loaded = t.world.scenes().LoadFile(file, &faults);
  EXPECT_TRUE(loaded && faults.empty()) << (faults.empty() ? std::string("not loaded") : faults.front().ToString());
  t.Frames(1);
}

void CameraRoom::Tap(const std::string& key) {
  t.input().SetKey(key, true);
  t.Frames(1);
  t.input().SetKey(key, false);
  t.Frames(1);
}

void CameraRoom::Raise() {
  Tap("E");
  // At 60 frames a second this waits up to 2 s, four times the half-second clip, so a camera that
  // never rises fails instead of hanging.
  for (int i = 0; i < 120 && camera().yescam != 1; ++i) t.Frames(1);
  ASSERT_EQ(camera().yescam, 1) << "the camera never came up";
}

std::shared_ptr<const platform::Picture> Swatch(int width, int height, std::uint8_t red) {
  auto p = std::make_shared<platform::Picture>();
  p->width = width;
  p->height = height;
  p->channels = 3;
  // Three bytes a pixel, red first, so pixels[0] identifies the picture.
  for (int i = 0; i < width * height; ++i) p->pixels.insert(p->pixels.end(), {red, 0, 0});
  return p;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
}

void StoreCount(const std::filesystem::path& dataDir, int count) {
  platform::WorldOptions o = platform::TestWorld::DefaultOptions();
  o.dataDir = dataDir;
  platform::TestWorld w(o);
  w.world.prefs().SetInt("CountScreen", count);
  w.Frames(1);  // the store writes itself at the end of the frame
}

void CameraTest::SetUp() { dir = platform::MakeTempDir("camera"); }

void CameraTest::TearDown() {
  // The world goes before the folder it writes to.
  room.reset();
  std::filesystem::remove_all(dir);
}

CameraRoom& CameraTest::Start() {
  // Assignment alone would build the new room while the old one still lived on the same folder.
  room.reset();
  room = std::make_unique<CameraRoom>(dir);
  return *room;
}

}  // namespace cameratest
