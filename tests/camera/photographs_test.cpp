// Photographs on disk: names, the stored count across runs, reloading into
// the viewer's slots, and files the game must never replace.
#include <gtest/gtest.h>

#include <limits>

#include "camera/captue_camera.h"
#include "camera_room.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/services/input.h"

namespace cameratest {
namespace {

// The colour type byte of a PNG's header: 2 is RGB without alpha.
int PngColourType(const std::string& bytes) { return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1; }

// A missing file reads as an empty string, so a comparison with the expected content fails instead
// of the test crashing.
std::string Read(const std::filesystem::path& file) { return platform::ReadWholeFile(file).value_or(""); }

// The red value ends up in the first byte of the decoded pixels, where tests use it to tell which
// file landed in which slot.
std::string Png(int width, int height, std::uint8_t red) { return platform::EncodePng(*Swatch(width, height, red)); }

TEST_F(CameraTest, TheFirstPhotographIsImg0AnRgbPictureOfTheScreen) {
  CameraRoom& r = Start();
  EXPECT_EQ(r.camera().CountScreen, 0);
  for (const auto& slot : r.camera().sprites) EXPECT_FALSE(slot) << "nothing stored, nothing loaded";
  r.Raise();
  r.Tap("R");
  ASSERT_TRUE(HasFile("IMG_0.png"));
  EXPECT_FALSE(HasFile("IMG_0.png.tmp")) << "written under a temporary name, then renamed";
  std::string bytes = Read(dir / "IMG_0.png");
  // The type is read from the file's own bytes, because the decoder hands back four channels even
  // for a picture stored without alpha.
  EXPECT_EQ(PngColourType(bytes), 2);
  platform::Picture shot = platform::DecodePng(bytes);
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);  // headless: the blank frame at the screen's size
  EXPECT_TRUE(r.t.Logged((dir / "IMG_0.png").string()));
  EXPECT_EQ(r.camera().CountScreen, 1);
  EXPECT_EQ(r.t.world.prefs().GetInt("CountScreen"), 1);
  ASSERT_TRUE(r.camera().sprites[0]);
  EXPECT_EQ(r.camera().sprites[0].texture->width, 1280);
  EXPECT_FALSE(r.camera().sprites[1]);
}

TEST_F(CameraTest, CountAndNamesCarryOverToTheNextRun) {
  CameraRoom& first = Start();
  first.Raise();
  first.Tap("R");
  first.Tap("R");
  EXPECT_TRUE(HasFile("IMG_0.png") && HasFile("IMG_1.png"));

  // The second room is given the same folder, so what it knows about earlier photographs comes
  // from the stored count and the files.
  CameraRoom& second = Start();  // the game started again
  EXPECT_EQ(second.camera().CountScreen, 2);
  EXPECT_TRUE(second.camera().sprites[0] && second.camera().sprites[1]) << "both photographs back in their slots";
  EXPECT_FALSE(second.camera().sprites[2]);
  EXPECT_EQ(second.camera().sprites[1].texture->width, 1280);
  second.Raise();
  second.Tap("R");
  EXPECT_TRUE(HasFile("IMG_2.png"));
  EXPECT_FALSE(HasFile("IMG_3.png"));
  EXPECT_EQ(second.t.world.prefs().GetInt("CountScreen"), 3);
  EXPECT_TRUE(second.camera().sprites[2]) << "the new one goes into the first empty slot";

  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename().string());
  // Directory iteration has no guaranteed order, hence the sort. Comparing the whole list also
  // proves that no temporary file was left behind.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"IMG_0.png", "IMG_1.png", "IMG_2.png", "lock", "prefs.json"}));
}

TEST_F(CameraTest, MissingOrUnreadablePhotographsLeaveTheirSlotsEmpty) {
  WriteFile(dir / "IMG_0.png", Png(4, 2, 200));
  // IMG_1.png is gone
  WriteFile(dir / "IMG_2.png", "not a picture at all");
  WriteFile(dir / "IMG_3.png", Png(4, 2, 90));
  // The stored count, not the folder's contents, decides which names are looked for: 4 means IMG_0
  // to IMG_3, so the absent IMG_1 is noticed and reported.
  StoreCount(dir, 4);
  CameraRoom& r = Start();
  // A reference, so the photograph taken further down shows up in it.
  const auto& s = r.camera().sprites;
  ASSERT_TRUE(s[0] && s[3]);
  EXPECT_EQ(s[0].texture->width, 4);
  EXPECT_EQ(s[3].texture->pixels[0], 90) << "photograph i goes into slot i";
  EXPECT_FALSE(s[1]);
  EXPECT_FALSE(s[2]);
  EXPECT_TRUE(r.t.Logged("IMG_1.png is missing"));
  EXPECT_TRUE(r.t.Logged("IMG_2.png is not a readable PNG"));
  EXPECT_EQ(Read(dir / "IMG_2.png"), "not a picture at all") << "a damaged file is left alone";
  r.Raise();
  r.Tap("R");
  // Name and slot part ways here: the count of 4 gives the name IMG_4.png, while the picture goes
  // into slot 1, the first empty one.
  EXPECT_TRUE(HasFile("IMG_4.png"));
  EXPECT_TRUE(s[1]) << "the first empty slot";
}

TEST_F(CameraTest, PhotographsBeyondTheSlotsStayOnDiskOnly) {
  // Each file gets its own red value, 0 to 60 in tens, so the loop below can check that slot i
  // holds photograph i.
  for (int i = 0; i < 7; ++i) WriteFile(dir / ("IMG_" + std::to_string(i) + ".png"), Png(2, 2, std::uint8_t(10 * i)));
  StoreCount(dir, 7);
  CameraRoom& r = Start();
  const auto& s = r.camera().sprites;
  ASSERT_EQ(s.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(s[size_t(i)]) << i;
    EXPECT_EQ(s[size_t(i)].texture->pixels[0], 10 * i);
  }
  EXPECT_TRUE(r.t.Logged("2 photographs beyond the viewer's 5 slots stay on disk only"));
  r.Raise();
  r.Tap("R");
  EXPECT_TRUE(HasFile("IMG_7.png"));
  EXPECT_EQ(r.camera().CountScreen, 8);
  // The stored pictures are 2 pixels wide and a new shot 1280, so the width shows that slot 0 was
  // not overwritten.
  EXPECT_EQ(s[0].texture->width, 2) << "every slot full: the new photograph is on disk only";
}

TEST_F(CameraTest, AFileAlreadyUnderThePhotographsNameIsNeverReplaced) {
  // The count was lost (a fresh preferences file) but a photograph, or
  // something else, already holds the next names; a file that only looks
  // like a temporary takes no number and is not touched either.
  WriteFile(dir / "IMG_0.png", "the player's own file");
  WriteFile(dir / "IMG_1.png", "another one");
  // This is also the temporary name a save as IMG_2.png would naturally use, so the save has to
  // succeed without writing over it.
  WriteFile(dir / "IMG_2.png.tmp", "half of something");
  CameraRoom& r = Start();
  r.Raise();
  r.Tap("R");
  EXPECT_EQ(Read(dir / "IMG_0.png"), "the player's own file");
  EXPECT_EQ(Read(dir / "IMG_1.png"), "another one");
  EXPECT_EQ(Read(dir / "IMG_2.png.tmp"), "half of something");
  ASSERT_TRUE(HasFile("IMG_2.png"));
  EXPECT_FALSE(platform::DecodePng(Read(dir / "IMG_2.png")).Empty());
  // The count becomes the number used plus one, not the number of shots: starting from 0, names 0
  // and 1 are taken, 2 is used and 3 is stored.
  EXPECT_EQ(r.camera().CountScreen, 3);
  EXPECT_TRUE(r.t.Logged("the photograph is saved as IMG_2.png"));
}

TEST_F(CameraTest, TheLastNumberIsTakenOnceAndNeverWrapsAround) {
  // The count is the next number to use, so the largest int is still valid for one photograph.
  // Adding one afterwards would overflow, which is why the count stays put.
  StoreCount(dir, std::numeric_limits<int>::max());
  CameraRoom& r = Start();
  r.Raise();
  r.Tap("R");
  EXPECT_TRUE(HasFile("IMG_2147483647.png"));
  EXPECT_EQ(r.camera().CountScreen, std::numeric_limits<int>::max());
  // The count alone cannot tell that the last number is spent, as it did not change. The file
  // already under that name is what shows it.
  r.Tap("R");  // no number is left: refused, and told
  EXPECT_TRUE(r.t.Logged("was not saved"));
  // A number that wrapped round to a negative value would show up as a name starting with "IMG_-".
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("IMG_-"), std::string::npos) << e.path();
  EXPECT_EQ(r.t.world.prefs().GetInt("CountScreen"), std::numeric_limits<int>::max());
}

TEST(CameraWithoutDataFolder, AShotThatCannotBeSavedIsNotCounted) {
  // The room is built directly with an empty path instead of through the fixture, so there is no
  // data folder and the write is refused.
  CameraRoom r{std::filesystem::path()};
  r.Raise();
  r.Tap("R");
  // Count, preference and slot change only after a successful save. Otherwise the next run would
  // look for a photograph that was never written.
  EXPECT_EQ(r.camera().CountScreen, 0);
  EXPECT_FALSE(r.t.world.prefs().HasKey("CountScreen"));
  EXPECT_FALSE(r.camera().sprites[0]) << "it would be gone at the next run";
  // The overlay is hidden for the shot, so the failed save must still go through the step that
  // brings it back.
  EXPECT_TRUE(r.Shown("Canvas/CameraOverlay")) << "the camera is ready again";
  EXPECT_TRUE(r.t.Logged("Refused to write file 'IMG_0.png'"));
}

}  // namespace
}  // namespace cameratest
