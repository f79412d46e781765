#pragma once
// The camera fixture room (assets/scenes/fixtures/camera_room.json) in a
// headless world whose data folder is the test's own temporary folder: the
// player with the photo camera (five photograph slots, zoom at 28 degrees a
// second), its prop with half-second raise and lower clips, the flash, the
// overlay with the menu and zoom bar, the photo viewer, a red crate ahead.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "camera/captue_camera.h"
#include "platform/content/images.h"
#include "testing/test_world.h"

namespace cameratest {

class CameraRoom {
 public:
  // `dataDir` empty: the world keeps nothing on disk. `before` runs on the
  // world before the room is loaded (to install a renderer, say).
  explicit CameraRoom(const std::filesystem::path& dataDir,
                      const std::function<void(platform::World&)>& before = nullptr);

  game::CaptueCamera& camera() const { return t.Get<game::CaptueCamera>("Player"); }
  platform::Camera& view() const { return t.Get<platform::Camera>("Player/Eyes"); }
  bool Shown(const std::string& path) const { return t.Get(path).ActiveSelf(); }

  // A key down for one frame, then up (the frame after runs too).
  void Tap(const std::string& key);
  // E, then frames until the raise clip has ended and the camera is ready.
  void Raise();

  mutable platform::TestWorld t;
};

// A small picture to stand in for a photograph.
std::shared_ptr<const platform::Picture> Swatch(int width, int height, std::uint8_t red);
// Writes bytes as a file (for photographs left by an earlier run).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// Stores "CountScreen" in the data folder as an earlier run would have.
void StoreCount(const std::filesystem::path& dataDir, int count);

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts (or restarts, as the next run of the game) the room on the same data folder.
  CameraRoom& Start();
  bool HasFile(const std::string& name) const { return std::filesystem::exists(dir / name); }

  std::filesystem::path dir;
  std::unique_ptr<CameraRoom> room;
};

}  // namespace cameratest
