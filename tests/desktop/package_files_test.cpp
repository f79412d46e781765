// The phone package's file layer, tried on Linux: SDL's RWops opens files on
// disk here as it opens the APK's assets on Android, so the same reader reads
// this build's assets folder.
#include "desktop/package_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "needs_display.h"
#include "platform/content/files.h"
#include "platform/services/application.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

using platform::FileRead;
using Status = platform::FileRead::Status;

// Walks the whole assets folder and compares both readers byte for byte, using the plain disk read
// as the reference.
TEST(PackageFiles, EveryAssetReadsTheSameThroughRWopsAsFromDisk) {
  const std::filesystem::path root = CRONEHOUSE_ASSET_DIR;
  // The package form of a path: relative, as Android's asset manager takes it.
  const std::filesystem::path relative = "." / std::filesystem::relative(root);
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const FileRead disk = platform::ReadFile(e.path());
    ASSERT_EQ(disk.status, Status::Ok) << e.path();
    // Each file is asked for twice, by its path under the root as configured and by one relative
    // to the working directory, because the package only ever uses the second form.
    for (const std::filesystem::path& p : {e.path(), relative / std::filesystem::relative(e.path(), root)}) {
      const FileRead rw = ReadAssetThroughRWops(p, std::size_t(256) << 20);
      ASSERT_EQ(rw.status, Status::Ok) << p << ": " << rw.error;
      EXPECT_TRUE(rw.bytes == disk.bytes) << p << ": " << rw.bytes.size() << " bytes, " << disk.bytes.size() << " on disk";
      EXPECT_TRUE(AssetExistsThroughRWops(p)) << p;
    }
    ++files;
  }
  // Without a lower bound, an empty or wrong folder would pass with nothing compared.
  EXPECT_GT(files, 50) << "scenes, sounds, sprites and shaders";
}

// Every outcome ReadFile promises, through RWops.
TEST(PackageFiles, MissingOddAndOversizedFilesAreToldApart) {
  const std::filesystem::path dir = platform::MakeTempDir("package_files");
  // Both streams are temporaries that close at the end of their statement, so the files are
  // complete on disk before anything reads them.
  std::ofstream(dir / "empty.json").flush();
  std::ofstream(dir / "ten.txt") << "0123456789";
  std::filesystem::create_directory(dir / "folder");
  // Opening a pipe for reading normally blocks until someone writes to it. Nobody does here, so a
  // reader that opened it plainly would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The size limit is inclusive: ten bytes pass with a limit of 10 and fail with 9, and then no
  // partial bytes come back. Existence ignores the limit but is true only for regular files, so
  // the folder and the pipe answer false. The last name holds a zero byte after ten.txt; passed on
  // as a C string it would be cut short and open the wrong file.
  struct Case {
    std::string name;
    std::size_t maxBytes;
    Status status;
    std::string bytes;
    bool exists;
  } cases[] = {
      {"empty.json", 100, Status::Ok, "", true},
      {"ten.txt", 10, Status::Ok, "0123456789", true},
      {"ten.txt", 9, Status::Failed, "", true},  // too large
      {"nothing.json", 100, Status::Missing, "", false},
      {"folder", 100, Status::Failed, "", false},
      {"pipe", 100, Status::Failed, "", false},  // refused, never waited on
      {"folder/nothing.json", 100, Status::Missing, "", false},
      {"ten.txt/below", 100, Status::Failed, "", false},  // as ReadFile: only ENOENT is missing
      {std::string("ten.txt\0.png", 12), 100, Status::Failed, "", false},
  };
  for (const Case& c : cases) {
    const std::filesystem::path p = dir / c.name;
    const FileRead r = ReadAssetThroughRWops(p, c.maxBytes);
    EXPECT_EQ(r.status, c.status) << c.name << " (" << c.maxBytes << "): " << r.error;
    EXPECT_EQ(r.bytes, c.bytes) << c.name;
    // An error text goes with every outcome except Ok, so Missing must explain itself too.
    EXPECT_EQ(r.status == Status::Ok, r.error.empty()) << c.name << ": " << r.error;
    EXPECT_EQ(AssetExistsThroughRWops(p), c.exists) << c.name;
  }
  std::filesystem::remove_all(dir);
}

TEST(PackageFiles, ThePackageTakesTheAppsPrivateFolderUnlessOneIsNamed) {
  const std::filesystem::path home = platform::MakeTempDir("package_prefs");
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old
  // serves only to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);  // where SDL puts the pref path on Linux
  // The reader is shared by the whole process, so the previous one is kept and put back at the
  // end. Starting from an empty reader shows that UsePackageFiles does the installing.
  const platform::AssetReader before = platform::SetAssetReader({});

  std::filesystem::path assets = "/somewhere/assets", data = "/given/by/the/user";
  // Both paths are passed to be rewritten. The flag says whether the user named a data folder:
  // true leaves data alone, false fills it in.
  UsePackageFiles(assets, data, true);
  EXPECT_EQ(data, "/given/by/the/user") << "a named data folder stays";
  EXPECT_EQ(assets, ".") << "assets by relative path, from the package's root";
  std::filesystem::path pref;
  UsePackageFiles(assets, pref, false);
  EXPECT_EQ(pref, PrefPathDataDir());
  // The pref path ends in a slash, so the first parent_path only drops that slash and the second
  // drops the app's own folder, leaving the CroneHouse folder above it.
  EXPECT_EQ(pref.lexically_normal().parent_path().parent_path(), (home / "CroneHouse").lexically_normal()) << pref;
  EXPECT_TRUE(std::filesystem::is_directory(pref)) << "SDL makes the folder";
  // Installed: assets read through RWops now.
  const FileRead built = platform::ReadAsset(std::filesystem::path(CRONEHOUSE_ASSET_DIR) / "build.json");
  EXPECT_EQ(built.status, Status::Ok) << built.error;

  platform::SetAssetReader(before);
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(home);
}

// What the renderer itself reads (a sprite, the font, an image effect's
// shader) goes through the installed reader too.
std::set<std::string> rendererAsked;
// Records the bare file name and then reads as usual, so the renderer behaves as it would with the
// real reader. The set lives outside the functions because they carry no state of their own.
FileRead CountedRead(const std::filesystem::path& path, std::size_t maxBytes) {
  rendererAsked.insert(path.filename().string());
  return ReadAssetThroughRWops(path, maxBytes);
}
bool CountedExists(const std::filesystem::path& path) {
  rendererAsked.insert(path.filename().string());
  return AssetExistsThroughRWops(path);
}

TEST(PackageFiles, TheRendererReadsSpritesTheFontAndShadersThroughTheReader) {
  CRONEHOUSE_NEED_DISPLAY();
  rendererAsked.clear();
  // Installed before the window and renderer exist, so files loaded while they are being built are
  // recorded as well.
  const platform::AssetReader before = platform::SetAssetReader({&CountedRead, &CountedExists});
  {
    std::string error;
    // Declared first in this block, so it is destroyed last and outlives the renderer that draws
    // into it.
    auto window = Window::Open(WindowSettings{"test", 320, 180, false}, error);
    ASSERT_TRUE(window) << error;
    platform::TestWorld t;
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera"}, {"type": "ImageEffect", "shader": "Custom/Vintage"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Key", "components": [{"type": "UiRect", "sizeDelta": [64, 64]}, {"type": "Image", "sprite": "item_key"}]},
        {"name": "Label", "components": [{"type": "UiRect", "sizeDelta": [200, 40]}, {"type": "Text", "text": "KEY"}]}]}]})"))
        << t.FaultText();
    t.world.app().SetScreenSize(320, 180);
    FrameRenderer renderer(t.world, CRONEHOUSE_ASSET_DIR);
    t.world.SetRenderCallback([&] { renderer.Render(320, 180); });
    t.Frames(1);
    // The callback holds a reference to renderer, which is destroyed before the world, so it is
    // cleared while both still exist.
    t.world.SetRenderCallback(nullptr);
    EXPECT_EQ(renderer.EffectsApplied(), 1);
    EXPECT_FALSE(t.Logged("not found")) << "the sprite and the shader were found";
    EXPECT_FALSE(t.Logged("cannot open font"));
  }
  platform::SetAssetReader(before);
  // Names alone are compared, so the folders the renderer looks in may change without breaking
  // this.
  for (const char* file : {"item_key.png", "Vintage.frag", "DejaVuSans.ttf"})
    EXPECT_TRUE(rendererAsked.count(file)) << file << " was not read through the reader";
}

}  // namespace
}  // namespace desktop
