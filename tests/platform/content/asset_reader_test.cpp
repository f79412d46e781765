// Assets read through an installed reader, as a phone package reads them: the
// asset folder does not exist on disk at all, so anything that went around the
// reader to the disk would fail to find its file.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "platform/content/files.h"
#include "platform/services/audio.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// ReadFromPackage and InPackage turn a path into a package key by taking it relative to this root,
// so every world here must use it as its asset folder.
const std::filesystem::path kRoot = "/nonexistent/cronehouse-package";

// A mono 16-bit WAV of `seconds` at 8000 Hz.
std::string Wav(float seconds) {
  // Two bytes per sample, and riff counts the whole file less its first 8 bytes: 1.5 seconds gives
  // 12000 samples, data 24000 and riff 24036, in a file of 24044 bytes.
  const std::uint32_t rate = 8000, data = static_cast<std::uint32_t>(seconds * rate) * 2, riff = 36 + data;
  const std::uint16_t pcm = 1, mono = 1, block = 2, bits = 16;
  const std::uint32_t fmtSize = 16, byteRate = rate * block;
  std::string w = "RIFF";
  auto put = [&w](const void* p, size_t n) { w.append(static_cast<const char*>(p), n); };
  put(&riff, 4);
  w += "WAVEfmt ";
  put(&fmtSize, 4);
  put(&pcm, 2);
  put(&mono, 2);
  put(&rate, 4);
  put(&byteRate, 4);
  put(&block, 2);
  put(&bits, 2);
  w += "data";
  put(&data, 4);
  // The samples are silence, since the tests look at the clip's length and not at its sound.
  w.append(data, '\0');
  return w;
}

// The package's contents, by path under kRoot, and every path asked for.
std::map<std::string, std::string> package;
// Kept at namespace scope because the reader is a pair of plain functions, which have no fixture
// to hold state for them.
std::set<std::string> asked;

std::string Key(const std::filesystem::path& path) {
  // Recorded before the lookup, so a request for a path the package lacks is noted too.
  asked.insert(path.lexically_relative(kRoot).string());
  return path.lexically_relative(kRoot).string();
}
FileRead ReadFromPackage(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead r;
  auto it = package.find(Key(path));
  if (it == package.end()) return r;  // Missing
  // A file over the limit gives Failed with no bytes, which keeps it apart from a file that is
  // absent.
  r.status = it->second.size() <= maxBytes ? FileRead::Status::Ok : FileRead::Status::Failed;
  if (r.status == FileRead::Status::Ok) r.bytes = it->second;
  return r;
}
bool InPackage(const std::filesystem::path& path) { return package.count(Key(path)) > 0; }

class PackagedAssets : public ::testing::Test {
 protected:
  // The initialiser swaps the package reader in and keeps the one it replaced. Both maps outlive a
  // single test, so the body empties one and refills the other.
  PackagedAssets() : before(SetAssetReader({&ReadFromPackage, &InPackage})) {
    asked.clear();
    package = {
        {"build.json", R"({"scenes": [{"name": "Level", "file": "scenes/level.json"},
                                      {"name": "Broken", "file": "scenes/broken.json"}]})"},
        {"scenes/level.json", R"({"prefabLibrary": ["scenes/prefabs/props.json"], "objects": [
           {"prefab": "Crate", "name": "Crate"},
           {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "hum"}]}]})"},
        {"scenes/broken.json", R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "gone"}]}]})"},
        {"scenes/prefabs/props.json", R"({"prefabs": {"Crate": {"name": "Crate", "tag": "Packed"}}})"},
        {"sounds/hum.wav", Wav(1.5f)},
    };
  }
  // The reader is shared by the whole process, so leaving this one installed would feed the
  // package to later tests.
  ~PackagedAssets() override { SetAssetReader(before); }
  static WorldOptions Options() {
    WorldOptions o = TestWorld::DefaultOptions();
    o.assetDir = kRoot;
    return o;
  }
  AssetReader before;
};

TEST_F(PackagedAssets, BuildListScenesLibrariesAndClipsAllComeThroughTheReader) {
  TestWorld t(Options());
  std::vector<ContentFault> faults;
  ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
  ASSERT_TRUE(t.world.scenes().LoadNow("Level", &faults));
  t.Frames(1);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front().ToString());
  EXPECT_EQ(t.Get("Crate").Tag(), "Packed") << "the prefab library was read from the package";
  EXPECT_NEAR(t.world.audio().ClipLength("hum"), 1.5f, 1e-3f) << "the clip's length was read from the package";
  EXPECT_FALSE(t.world.audio().HasClip("gone"));
  // Existence checks land in this set as well, so a path here proves a request and not a read; the
  // tag and clip length above prove that bytes arrived.
  for (const char* file : {"build.json", "scenes/level.json", "scenes/prefabs/props.json", "sounds/hum.wav"})
    EXPECT_TRUE(asked.count(file)) << file << " was not asked of the reader";
}

TEST_F(PackagedAssets, AClipMissingFromThePackageIsAContentFault) {
  TestWorld t(Options());
  std::vector<ContentFault> faults;
  ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
  t.world.scenes().LoadNow("Broken", &faults);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().ToString().find("no sound clip 'gone'"), std::string::npos) << faults.front().ToString();
}

TEST_F(PackagedAssets, PuttingTheDiskReaderBackFindsNothingThere) {
  // The constructor has just emptied the set of requests, so anything found in it below was asked
  // after this switch. The destructor sets the same reader again, which changes nothing.
  SetAssetReader(before);
  TestWorld t(Options());
  std::vector<ContentFault> faults;
  EXPECT_FALSE(t.world.scenes().LoadBuildList(&faults));
  EXPECT_TRUE(asked.empty()) << "the package reader is no longer asked";
  EXPECT_EQ(ReadAsset(kRoot / "build.json").status, FileRead::Status::Missing);
  EXPECT_FALSE(AssetExists(kRoot / "sounds/hum.wav"));
}

}  // namespace
