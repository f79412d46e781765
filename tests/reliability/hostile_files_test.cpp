// Every file the game reads, written by someone who wants it to crash, hang
// or read outside its folder: each case must give its clear message, and
// nothing may crash (these also run under the sanitizers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenario.h"
#include "platform/content/files.h"
#include "platform/content/images.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/services/application.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// Shared by the scene, build list, preference, consent and scenario tests below. `message` is
// sought as a substring, so the wording printed by the loaders is part of what is tested, and
// rewording a message there means changing it here. Several entries stop just before an upper
// limit ("drag.frames must be a whole number from 1 to"), which lets that limit move without
// touching the test.
struct Case {
  const char* what;
  // A std::string rather than a C string, because some texts are assembled at run time and the
  // "binary noise" case begins with a zero byte, which would end a C string at once.
  std::string text;     // the file's contents
  const char* message;  // what the fault, log line or run output must contain
};

// Nested(3) gives "[[[]]]". The brackets balance, so the text is valid JSON and its depth is the
// only thing left to refuse.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// "prefabs": {"P0": {children: [P1, P1]}, "P1": ..., ...}: two to the
// `levels` objects from a few lines of text.
std::string DoublingPrefabs(int levels) {
  // With `levels` 2 the text defines P0 holding two P1, P1 holding two P2, and P2 as a leaf: 1 + 2
  // + 4 = 7 objects. With 24 it would be 2^25 - 1 = 33554431 objects, far past the limit of
  // 100000, yet only 25 levels deep, so the depth limit of 256 cannot be what stops it.
  std::string s = R"({"prefabs": {)";
  for (int i = 0; i < levels; ++i)
    s += (i ? "," : "") + std::string("\"P") + std::to_string(i) + R"(": {"name": "N", "children": [{"prefab": "P)" +
         std::to_string(i + 1) + R"("}, {"prefab": "P)" + std::to_string(i + 1) + R"("}]})";
  // The last pass of the loop refers to P<levels>, so this leaf must exist or the scene would fail
  // on an unknown prefab instead of on its size. The single P0 in "objects" sets off the whole
  // expansion.
  s += ",\"P" + std::to_string(levels) + R"(": {"name": "Leaf"}}, "objects": [{"prefab": "P0"}]})";
  return s;
}

// The object is named "Thing" because the expected messages begin with that path. `keys` follows a
// comma, so it must hold at least one member and no trailing comma; an empty string would make the
// JSON itself invalid and hide the fault under test.
std::string OneObject(const std::string& keys) { return R"({"objects": [{"name": "Thing", )" + keys + "}]}"; }

// Each case pairs one scene text with the words that must appear among the load faults. A message
// names the object's path and the field, so a case also pins down where the fault is reported, not
// just that the scene was refused.
TEST(HostileFiles, Scenes) {
  // Some values are legal alone and wrong only in combination. A scale of 10000 is within bounds,
  // but Inner under Thing reaches 10000 x 10000 = 100000000, so the fault falls on Inner, before
  // Box. Likewise 90000 under a scale of 10000 lies at 900000000. Layer 4294967299 is 2^32 + 3 and
  // would become 3 if cut to 32 bits, so the message must show the full number. The onClick case
  // expects all three bindings in one message, so checking must not stop at the first bad one.
  const Case cases[] = {
      {"a position of 1e13", OneObject(R"("position": [1e13, 0, 0], "components": [{"type": "BoxCollider"}])"), "Thing: position: numbers must be finite and within +-100000"},
      {"a position past float", OneObject(R"("position": [0, 1e300, 0])"), "Thing: position: number 1e+300 is out of range"},
      {"a scale of 1e13", OneObject(R"("scale": [1, 1e13, 1])"), "Thing: scale: numbers must be finite and within +-10000"},
      {"a rotation of 1e13", OneObject(R"("rotation": [1e13, 0, 0])"), "Thing: rotation: numbers must be finite"},
      {"a box of 1e13", OneObject(R"("components": [{"type": "BoxCollider", "size": [1e13, 1, 1]}])"), "Thing: BoxCollider.size: numbers must be finite and within +-100000"},
      {"a sphere radius of 1e13", OneObject(R"("components": [{"type": "SphereCollider", "radius": 1e13}])"), "Thing: SphereCollider.radius: numbers must be finite"},
      {"a capsule radius of -1e13", OneObject(R"("components": [{"type": "CharacterCapsule", "radius": -1e13}])"), "Thing: CharacterCapsule.radius: numbers must be finite"},
      {"a navigation radius of 0", R"({"navigation": {"agentRadius": 0}, "objects": []})", "navigation.agentRadius: expected a number above 0 to 10, got 0"},
      {"a navigation height of 1e30", R"({"navigation": {"agentHeight": 1e30}, "objects": []})", "navigation.agentHeight: expected a number above 0 to 20"},
      {"a navigation slope as text", R"({"navigation": {"agentSlope": "steep"}, "objects": []})", "navigation.agentSlope: expected a number from 0 to 90"},
      {"a fog density past float", R"({"environment": {"fogDensity": 1e300}, "objects": []})", "environment.fogDensity: expected a number from 0 to 100, got 1e+300"},
      {"a clip length past float", R"({"animation": {"clips": {"Swing": {"length": -1e300, "keys": [{"t": 1e300}]}}}, "objects": []})", "animation.clips.Swing.length: expected a number from 0 to 100000"},
      {"a clip key time past float", R"({"animation": {"clips": {"Swing": {"keys": [{"t": 1e300}]}}}, "objects": []})", "animation.clips.Swing.keys.t: expected a number from 0 to 100000"},
      {"a clip key placed at 1e30", R"({"animation": {"clips": {"Swing": {"keys": [{"t": 0, "position": [1e30, 0, 0]}]}}}, "objects": []})", "animation.clips.Swing.keys.position: numbers must be finite and within +-100000, got [1e+30, 0, 0]"},
      {"a clip key turned 1e30 degrees", R"({"animation": {"clips": {"Swing": {"keys": [{"t": 0, "rotation": [0, -1e30, 0]}]}}}, "objects": []})", "animation.clips.Swing.keys.rotation: numbers must be finite and within +-1000000"},
      {"JSON 30000 deep", R"({"objects": )" + Nested(30000) + "}", "nested deeper than 256 levels"},
      {"objects 10000 deep", [] {
         // Every object opens a brace and a bracket, so 10000 of them make about 20000 JSON
         // levels. The JSON depth limit therefore answers first, with the same words as for plain
         // nested brackets.
         std::string s = R"({"objects": [)";
         for (int i = 0; i < 10000; ++i) s += R"({"name": "N", "children": [)";
         for (int i = 0; i < 10000; ++i) s += "]}";
         return s + "]}";
       }(), "nested deeper than 256 levels"},
      {"scales that multiply to 1e13", OneObject(R"("scale": [10000, 10000, 10000], "children": [{"name": "Inner", "scale": [10000, 10000, 10000], "children": [{"name": "Box", "scale": [100, 1, 1], "components": [{"type": "BoxCollider"}]}]}])"),
       "Thing/Inner: scale: with its parents its scale is (100000000, 100000000, 100000000)"},
      {"a place that a parent's scale carries out", OneObject(R"("scale": [10000, 1, 1], "children": [{"name": "Far", "position": [90000, 0, 0], "components": [{"type": "SphereCollider"}]}])"),
       "Thing/Far: position: with its parents it lies at (900000000, 0, 0)"},
      {"a chain of 10000 prefabs", [] {
         // Here the JSON stays shallow, since each prefab merely names the next, and the depth
         // appears only on expansion. That is why the expected message differs from the one for
         // nested objects. The chain makes 10001 objects, well under the limit of 100000, so only
         // the nesting limit can refuse it.
         std::string s = R"({"prefabs": {)";
         for (int i = 0; i < 10000; ++i)
           s += (i ? ",\"P" : "\"P") + std::to_string(i) + R"(": {"name": "N", "children": [{"prefab": "P)" + std::to_string(i + 1) + R"("}]})";
         return s + R"(, "P10000": {"name": "Leaf"}}, "objects": [{"prefab": "P0"}]})";
       }(), "objects and prefabs nest more than 256 levels deep"},
      {"a prefab that contains itself", R"({"prefabs": {"Loop": {"name": "L", "children": [{"prefab": "Loop"}]}}, "objects": [{"prefab": "Loop"}]})", "prefab 'Loop' contains itself: Loop > Loop"},
      {"two prefabs in a ring", R"({"prefabs": {"A": {"children": [{"prefab": "B"}]}, "B": {"children": [{"prefab": "A"}]}}, "objects": [{"prefab": "A"}]})", "prefab 'A' contains itself: A > B > A"},
      {"a prefab that is a variant of itself", R"({"prefabs": {"A": {"prefab": "B"}, "B": {"prefab": "A"}}, "objects": [{"prefab": "A"}]})", "prefab 'A' contains itself: A > B > A"},
      {"prefabs doubling 24 times", DoublingPrefabs(24), "the scene expands to more than 100000 objects"},
      {"a layer of 4294967299", OneObject(R"("layer": 4294967299)"), "Thing: layer: unknown layer 4294967299"},
      {"a layer of -1", OneObject(R"("layer": -1)"), "Thing: layer: unknown layer -1"},
      {"every bad onClick binding", OneObject(R"("components": [{"type": "Button", "onClick": [{"target": "Nowhere", "method": "Button.Click"}, {"target": "Thing", "method": "NoDot"}, {"target": "Thing", "method": "Button.Nope"}]}])"),
       "binding 0: no object 'Nowhere' in the scene; binding 1: \"method\" must read Type.Method, got \"NoDot\"; binding 2: Button has no method 'Nope'"},
      {"a sound by absolute path", OneObject(R"("components": [{"type": "AudioSource", "clip": "/etc/passwd"}])"), "AudioSource.clip: no sound clip '/etc/passwd'"},
      {"a sound outside the assets", OneObject(R"("components": [{"type": "AudioSource", "clip": "../../../../etc/passwd"}])"), "no sound clip '../../../../etc/passwd'"},
      {"a box of size 0", OneObject(R"("components": [{"type": "BoxCollider", "size": [1, 0, 1]}])"), "Thing: BoxCollider.size: must be from 0.0001 to 100000 in each part, got [1, 0, 1]"},
      {"a sphere of radius -1", OneObject(R"("components": [{"type": "SphereCollider", "radius": -1}])"), "Thing: SphereCollider.radius: must be from 0.0001 to 100000, got -1"},
      {"a capsule along axis 7", OneObject(R"("components": [{"type": "CapsuleCollider", "direction": 7}])"), "Thing: CapsuleCollider.direction: must be from 0 to 2, got 7"},
      {"a capsule of height 0", OneObject(R"("components": [{"type": "CharacterCapsule", "height": 0}])"), "Thing: CharacterCapsule.height: must be from 0.0001"},
      {"a mass of 0", OneObject(R"("components": [{"type": "RigidBody", "mass": 0}])"), "Thing: RigidBody.mass: must be from 0.0001 to 1000000, got 0"},
      {"a field of view of 0", OneObject(R"("components": [{"type": "Camera", "fieldOfView": 0}])"), "Thing: Camera.fieldOfView: must be from 1 to 179, got 0"},
      {"near as far", OneObject(R"("components": [{"type": "Camera", "nearClip": 5, "farClip": 5}])"), "Thing: Camera: nearClip 5 must be less than farClip 5"},
      {"a font size of 2147483647", OneObject(R"("components": [{"type": "Text", "fontSize": 2147483647}])"), "Thing: Text.fontSize: must be from 1 to 1000, got 2147483647"},
      {"a font size of -5", OneObject(R"("components": [{"type": "Text", "fontSize": -5}])"), "Thing: Text.fontSize: must be from 1 to 1000, got -5"},
      {"a volume of 99999", OneObject(R"("components": [{"type": "AudioSource", "volume": 99999}])"), "Thing: AudioSource.volume: must be from 0 to 4, got 99999"},
      {"a pitch of -1", OneObject(R"("components": [{"type": "AudioSource", "pitch": -1}])"), "Thing: AudioSource.pitch: must be from 0 to 8, got -1"},
      {"an unknown light", OneObject(R"("components": [{"type": "Light", "kind": "laser"}])"), "Thing: Light: kind: unknown 'laser' (one of \"point\", \"spot\", \"directional\")"},
      {"an unknown mesh", OneObject(R"("components": [{"type": "MeshRenderer", "mesh": "teapot"}])"), "Thing: MeshRenderer: mesh: no built-in mesh 'teapot'"},
      {"an unknown collider mesh", OneObject(R"("components": [{"type": "MeshCollider", "mesh": "teapot"}])"), "Thing: MeshCollider: mesh: no built-in mesh 'teapot'"},
      {"an unknown texture", OneObject(R"("components": [{"type": "MeshRenderer", "texture": "marble"}])"), "Thing: MeshRenderer: texture: unknown 'marble' (one of \"wood\""},
      {"an unknown controller", OneObject(R"("components": [{"type": "AnimationGraph", "controller": "Nobody"}])"), "Thing: AnimationGraph: controller: no controller 'Nobody'"},
      {"an unknown shader", OneObject(R"("components": [{"type": "ImageEffect", "shader": "Custom/Nothing"}])"), "Thing: ImageEffect: shader: no shader 'Custom/Nothing' under assets/shaders"},
      {"a shader outside the assets", OneObject(R"("components": [{"type": "ImageEffect", "shader": "../../../etc/passwd"}])"), "no shader '../../../etc/passwd' under assets/shaders ('../../../etc/passwd' leaves its folder"},
      {"a scene of 9 MB", R"({"objects": [], "pad": ")" + std::string(9 << 20, ' ') + R"("})", "larger than 8 MiB (9437210 bytes)"},
  };
  // The size quoted by the 9 MB case is exact: 9 << 20 is 9437184 spaces, plus 26 characters of
  // JSON around them, giving 9437210 bytes. Changing that text in any way changes the number in
  // its message.
  for (const Case& c : cases) {
    // A new world for each case, so a fault left by an earlier scene cannot satisfy the search for
    // this one.
    TestWorld t;
    // The return value is ignored on purpose: the fault text below is the verdict, and it says
    // more than a plain failure would.
    t.Load(c.text);
    EXPECT_NE(t.FaultText().find(c.message), std::string::npos) << c.what << "\n" << t.FaultText();
    t.Frames(2);  // the world keeps running with what did load
  }
}

// A build list and its assets folder of one test's own.
class HostileAssets : public ::testing::Test {
 protected:
  // The folder belongs to one test and goes with the fixture. It starts empty, so each test
  // creates whatever subfolders its cases rely on.
  HostileAssets() : dir(MakeTempDir("hostile-assets")) {}
  ~HostileAssets() override { std::filesystem::remove_all(dir); }
  // Runs a whole start-up against the fixture's folder: writes build.json, reads the list, then
  // loads each scene that made it into the list. Faults of both stages land in one vector in that
  // order, so a caller can look for a message without knowing which stage reports it.
  std::vector<ContentFault> LoadBuildList(const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the world opens the file. Opening it again in a later case truncates the earlier
    // list.
    std::ofstream(dir / "build.json") << text;
    WorldOptions o = TestWorld::DefaultOptions();
    o.assetDir = dir;
    TestWorld t(o);
    std::vector<ContentFault> faults;
    t.world.scenes().LoadBuildList(&faults);
    // Scenes are loaded directly rather than by playing through them, so a fault in any listed
    // scene shows up without running a frame.
    for (const auto& s : t.world.scenes().BuildList()) t.world.scenes().LoadNow(s.name, &faults);
    return faults;
  }
  std::filesystem::path dir;
};

TEST_F(HostileAssets, BuildLists) {
  const Case cases[] = {
      {"a scene outside the assets", R"({"scenes": [{"name": "Pw", "file": "../../../../etc/passwd"}]})", "build.json: Pw: file: '../../../../etc/passwd' leaves its folder"},
      {"a scene by absolute path", R"({"scenes": [{"name": "Pw", "file": "/etc/passwd"}]})", "build.json: Pw: file: '/etc/passwd' is an absolute path"},
      {"a NUL in a file name", std::string(R"({"scenes": [{"name": "N", "file": "scenes/a\u0000b.json"}]})"), "the path holds a NUL character"},
      {"JSON 30000 deep", R"({"scenes": )" + Nested(30000) + "}", "nested deeper than 256 levels"},
      {"a scene file that is a folder", R"({"scenes": [{"name": "F", "file": "scenes"}]})", "is not a regular file"},
      {"two scenes of one name", R"({"scenes": [{"name": "A", "file": "scenes/a.json"}, {"name": "A", "file": "scenes/b.json"}]})", "build.json: A: name: a second scene named 'A' (names are unique)"},
      {"a scene without a name", R"({"scenes": [{"name": "", "file": "scenes/a.json"}]})", "build.json: name: a scene needs a name"},
      {"a link to a file", R"({"scenes": [], "links": {"RateUs": "file:///etc/passwd"}})", "build.json: links.RateUs: 'file:///etc/passwd' is not a web, store or mail address"},
      {"a link that runs script", R"j({"scenes": [], "links": {"RateUs": "javascript:alert(1)"}})j", "build.json: links.RateUs: 'javascript:alert(1)' is not a web"},
      {"a link that is a number", R"({"scenes": [], "links": {"privacy": 5}})", "build.json: links.privacy: expected an address, got 5"},
  };
  // The case whose file is "scenes" needs that folder to exist; otherwise the path would be merely
  // absent and the check for a regular file would not be reached.
  std::filesystem::create_directories(dir / "scenes");
  for (const Case& c : cases) {
    std::string all;
    for (const auto& f : LoadBuildList(c.text)) all += f.ToString() + "\n";
    // The message may stand anywhere among the faults. Files such as scenes/a.json are never
    // created, so a case can produce read faults besides the one it is about.
    EXPECT_NE(all.find(c.message), std::string::npos) << c.what << "\n" << all;
  }
}

// A PNG whose header claims `w` x `h` pixels: a one-pixel picture with its
// size rewritten (the decoder reads the size before any pixel).
std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  std::string png = EncodePng(1, 1, 4, pixel);
  // In a PNG the width sits at bytes 16 to 19 and the height at 20 to 23, most significant byte
  // first. A width of 16384 (0x4000) becomes 00 00 40 00. The header's checksum stays that of the
  // one-pixel picture, so the expected size messages depend on the size being judged before any
  // checksum is.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  return png;
}

// A WAV header of that layout over two frames of silence.
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  // Appends the first `bytes` bytes of the number as they lie in memory. WAV fields are
  // little-endian, so this gives the right order, and the low half for two-byte fields, only on a
  // little-endian machine.
  auto put = [](std::string& s, std::uint32_t v, int bytes) { s.append(reinterpret_cast<const char*>(&v), static_cast<size_t>(bytes)); };
  std::string f;
  put(f, format, 2);
  put(f, channels, 2);
  put(f, rate, 4);
  // The product is taken in 32 bits. For 44100 Hz, mono, 16 bits it gives 705600 / 8 = 88200. For
  // 1 << 30 Hz, stereo, 16 bits it is 2^35, which wraps to 0, so the header then claims 0 bytes a
  // second, as the last WAV case wants.
  put(f, rate * channels * bits / 8, 4);
  put(f, static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(f, bits, 2);
  std::string s = "RIFF";
  // Counts what follows this field: "WAVE" (4), the fmt chunk's header (8) and body (16), the data
  // chunk's header (8) and its contents (8), 44 in all.
  put(s, static_cast<std::uint32_t>(4 + 8 + f.size() + 8 + 8), 4);
  s += "WAVEfmt ";
  put(s, static_cast<std::uint32_t>(f.size()), 4);
  s += f + "data";
  put(s, 8, 4);
  // The data is 8 zero bytes whatever the layout: two frames of 16-bit stereo, but four of 16-bit
  // mono.
  return s + std::string(8, '\0');
}

// Sound clips and sprites the window could not play or would run out of
// memory on: the content check names each, and the game logs it once.
TEST_F(HostileAssets, SoundsAndSprites) {
  // Unlike Case, it also names the file to write, because the subfolder and extension decide
  // whether the bytes are taken as a sound or as a sprite.
  struct Asset { const char* what; const char* file; std::string bytes; const char* message; };
  // The two large pictures meet different limits. 16384 is over 8192 a side; 8192 x 8192 passes
  // that test but holds 67108864 pixels, twice the 33554432 allowed. Both are tiny files, so the
  // refusal has to come from the claimed size and not from the file's length.
  const Asset cases[] = {
      {"a PNG of 16384 x 16384", "sprites/bomb.png", PngClaiming(16384, 16384), "sprite 'bomb' under assets/sprites: a picture of 16384x16384 pixels is larger than 8192 pixels a side"},
      {"a PNG of 8192 x 8192", "sprites/bomb.png", PngClaiming(8192, 8192), "holds more than 33554432 pixels"},
      {"a PNG of 0 x 5", "sprites/bomb.png", PngClaiming(0, 5), "sprite 'bomb' under assets/sprites: not a readable picture"},
      {"noise as a PNG", "sprites/bomb.png", "\x89PNG but not really", "sprite 'bomb' under assets/sprites: not a readable picture"},
      {"a WAV of 0 channels", "sounds/bomb.wav", Wav(1, 0, 44100, 16), "sound clip 'bomb' under assets/sounds: unsupported layout: 0 channels"},
      {"a WAV of 8 channels", "sounds/bomb.wav", Wav(1, 8, 44100, 16), "unsupported layout: 8 channels"},
      {"a WAV of 24 bits", "sounds/bomb.wav", Wav(1, 1, 44100, 24), "1 channels, 24 bits"},
      {"a WAV of 0 bits", "sounds/bomb.wav", Wav(1, 1, 44100, 0), "1 channels, 0 bits"},
      {"a float WAV", "sounds/bomb.wav", Wav(3, 1, 44100, 32), "floating-point WAV (format 3)"},
      {"a WAV at 0 Hz", "sounds/bomb.wav", Wav(1, 1, 0, 16), "16 bits, 0 Hz"},
      {"a WAV at 2e9 Hz", "sounds/bomb.wav", Wav(1, 1, 2000000000, 16), "16 bits, 2000000000 Hz"},
      {"a WAV whose rate x block wraps to 0", "sounds/bomb.wav", Wav(1, 2, 1u << 30, 16), "16 bits, 1073741824 Hz"},
  };
  for (const Asset& c : cases) {
    // All cases share the name "bomb", so the folder is emptied first; otherwise a bad sprite from
    // an earlier case would still lie beside the sound now being tested.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::create_directories(dir / "sprites");
    std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
    // The scene asks for both a sound and a sprite called "bomb" though only one file exists, so
    // one scene serves both kinds. The absent one may add a fault of its own, which the substring
    // search tolerates.
    std::ofstream(dir / "one.json") << R"({"objects": [{"name": "Thing", "components": [{"type": "AudioSource", "clip": "bomb"}, {"type": "Image", "sprite": "bomb"}]}]})";
    std::string all;
    for (const auto& f : LoadBuildList(R"({"scenes": [{"name": "One", "file": "one.json"}]})")) all += f.ToString() + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << c.what << "\n" << all;
    // Named by no scene (code may play it), the content check still finds it.
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
    std::string checked;
    for (const auto& f : CheckContent(TypeRegistry(), dir.string())) checked += f.ToString() + "\n";
    EXPECT_NE(checked.find(c.message), std::string::npos) << c.what << "\n" << checked;
  }
}

// Links planted among the assets that lead out of the folder: each target is
// a file the game would take if it lay inside, and each is refused by name.
TEST_F(HostileAssets, LinksOutOfTheAssetsFolder) {
  // A second folder, which the fixture does not know about, so the test removes it itself at the
  // end. The files put there are well formed, leaving their location as the only reason to refuse
  // them.
  const std::filesystem::path outside = MakeTempDir("hostile-outside");
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  std::ofstream(outside / "scene.json") << R"({"objects": []})";
  std::ofstream(outside / "library.json") << R"({"prefabs": {"P": {"name": "P"}}})";
  std::ofstream(outside / "clip.wav", std::ios::binary) << Wav(1, 1, 44100, 16);
  std::ofstream(outside / "sprite.png", std::ios::binary) << EncodePng(1, 1, 4, pixel);
  // `link` is relative to the assets folder and `target` to the outside one. An empty target makes
  // the link point at the outside folder itself.
  struct Link { const char* what; const char* link; const char* target; const char* message; };
  const Link cases[] = {
      {"a scene of the build list", "scenes/two.json", "scene.json", "cannot read scene file"},
      {"a prefab library", "scenes/library.json", "library.json", "cannot read prefab library scenes/library.json"},
      {"a sound clip", "sounds/bomb.wav", "clip.wav", "sound clip 'bomb' under assets/sounds: "},
      {"a sprite", "sprites/bomb.png", "sprite.png", "sprite 'bomb' under assets/sprites: "},
      {"the scenes folder itself", "scenes", "", "cannot read scene file"},
  };
  for (const Link& c : cases) {
    // Removing the tree deletes the links themselves and does not follow them, so the files
    // outside survive for the next case.
    std::filesystem::remove_all(dir);
    for (const char* sub : {"sounds", "sprites"}) std::filesystem::create_directories(dir / sub);
    // In the last case "scenes" must itself be the link, and creating a link fails where a folder
    // already stands.
    if (std::string(c.link) != "scenes") std::filesystem::create_directories(dir / "scenes");
    // Written outside first, so that the last case finds scenes/one.json through the linked
    // folder. The other cases get a real copy inside, so that only the planted link leads out.
    std::ofstream(outside / "one.json") << R"({"prefabLibrary": ["scenes/library.json"], "objects": [{"name": "Thing", "components": [{"type": "AudioSource", "clip": "bomb"}, {"type": "Image", "sprite": "bomb"}]}]})";
    std::filesystem::create_symlink(outside / c.target, dir / c.link);
    if (std::string(c.link) != "scenes") std::filesystem::copy_file(outside / "one.json", dir / "scenes" / "one.json");
    std::string all;
    for (const auto& f : LoadBuildList(R"({"scenes": [{"name": "One", "file": "scenes/one.json"}, {"name": "Two", "file": "scenes/two.json"}]})"))
      all += f.ToString() + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << c.what << "\n" << all;
    // Needed besides the check above, since files that are simply absent can also give "cannot
    // read scene file": scenes/two.json exists only in the first case. The path is canonical
    // because the temporary folder may itself be reached through a link.
    EXPECT_NE(all.find(", outside " + std::filesystem::weakly_canonical(dir).string()), std::string::npos) << c.what << "\n" << all;
  }
  std::filesystem::remove_all(outside);
}

// A data folder holding one hostile file.
class HostileData : public ::testing::Test {
 protected:
  HostileData() : dir(MakeTempDir("hostile-data")) {}
  ~HostileData() override { std::filesystem::remove_all(dir); }
  // Starts a world on a folder holding just this file and looks for the message in the log. The
  // folder is emptied before and not after, so a copy set aside by an earlier case cannot pass for
  // this one's, while the caller can still inspect what this run left behind.
  void Check(const char* file, const Case& c) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / file, std::ios::binary) << c.text;
    WorldOptions o = TestWorld::DefaultOptions();
    o.dataDir = dir;
    TestWorld t(o);
    t.Frames(2);
    EXPECT_TRUE(t.Logged(c.message)) << file << ": " << c.what;
  }
  std::filesystem::path dir;
};

TEST_F(HostileData, PreferenceFiles) {
  // Two degrees of damage are told apart. A bad entry costs its own key, while a file of the wrong
  // shape is damaged as a whole. 4294967297 is 2^32 + 1 and would read as 1 if cut to 32 bits, so
  // it must be refused, not shortened. The noise gives its length, 4, because its first byte is
  // zero.
  const Case cases[] = {
      {"a word for a number", R"({"keys": {"Saved0": {"int": "five"}}})", "dropped key 'Saved0' (\"int\" must be a whole number"},
      {"a number past 32 bits", R"({"keys": {"Saved0": {"int": 4294967297}}})", "not 4294967297"},
      {"1e30 as an int", R"({"keys": {"Saved0": {"int": 1e30}}})", "not 1e+30"},
      {"1e300 as a float", R"({"keys": {"SliderSound": {"float": 1e300}}})", "dropped key 'SliderSound' (\"float\" must be a number within the float range"},
      {"JSON 30000 deep", R"({"keys": )" + Nested(30000) + "}", "is damaged (JSON nested deeper than 256 levels"},
      {"keys that are a list", R"({"keys": [1]})", "is damaged (expected {\"keys\": {...}})"},
      {"binary noise", std::string("\x00\xff\x13\x37", 4), "is damaged (not valid JSON)"},
  };
  for (const Case& c : cases) Check("prefs.json", c);
}

TEST_F(HostileData, ConsentFiles) {
  const Case cases[] = {
      {"cut short", R"({"personalised": )", "Ads: ads.json is unreadable; consent will be asked again"},
      {"JSON 30000 deep", Nested(30000), "nested deeper than 256 levels"},
      {"a number for the answer", R"({"personalised": 1})", "expected {\"personalised\": true or false}"},
  };
  for (const Case& c : cases) {
    Check("ads.json", c);
    // The world that read the file is already gone here, so this looks at what is really on disk
    // after a run.
    EXPECT_TRUE(std::filesystem::exists(dir / "ads.json.corrupt-1")) << c.what << ": set aside, not lost";
  }
}

TEST_F(HostileData, DataFileNamesWithANulAreRefusedNotCutShort) {
  WorldOptions o = TestWorld::DefaultOptions();
  o.dataDir = dir;
  TestWorld t(o);
  // The length 14 counts 9 characters of "IMG_0.png", the NUL and 4 of ".txt". Without it the
  // string would stop at the NUL, and the test would use an ordinary name.
  const std::string name("IMG_0.png\0.txt", 14);
  EXPECT_FALSE(t.world.app().WriteBytes(name, "photo"));
  EXPECT_TRUE(t.Logged("NUL"));
  EXPECT_FALSE(t.world.app().ReadBytes(name));
  // A refusal alone does not show that nothing was written, so the folder is searched too. rfind
  // from position 0 can match only at the start of a name.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().rfind("IMG_0", 0), std::string::npos) << "written under the cut-short name";
}

// A scenario file of the test's own, run as `--scenario` runs it; returns
// everything it printed.
std::string RunScenarioText(const std::string& text, bool absolutePaths = false) {
  std::filesystem::path dir = MakeTempDir("hostile-scenario");
  std::ofstream(dir / "hostile.json") << text;
  app::ScenarioOptions o;
  o.file = dir / "hostile.json";
  // The scenario file lives in a temporary folder, but the assets are the usual test ones, so the
  // fixture scene named by Steps can load.
  o.assetDir = TestWorld::DefaultOptions().assetDir;
  o.absolutePaths = absolutePaths;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  app::RunScenario(o);
  // Reading the captured text also ends the capture. Standard output comes first and errors after
  // it, so the order between the two streams is lost and callers can only search for words.
  std::string out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  std::filesystem::remove_all(dir);
  return out;
}

// Wraps one or more comma-separated steps in a scenario with a real scene, so a failure comes from
// the step and not from a missing room.
std::string Steps(const std::string& steps) {
  return R"({"scene": "scenes/fixtures/core_room.json", "steps": [)" + steps + "]}";
}

TEST(HostileFiles, Scenarios) {
  // These faults concern the scenario's top-level keys and its screenshot paths. The misspelt
  // "stpes" stands beside a correct "steps", so the unknown key is the only thing wrong with that
  // file.
  const Case cases[] = {
      {"JSON 30000 deep", R"({"steps": )" + Nested(30000) + "}", "nested deeper than 256 levels"},
      {"a screenshot by absolute path", Steps(R"({"screenshot": "/tmp/cronehouse-hostile.png"})"), "screenshot: '/tmp/cronehouse-hostile.png' is an absolute path"},
      {"a screenshot outside the folder", Steps(R"({"screenshot": "../../cronehouse-hostile.png"})"), "screenshot: '../../cronehouse-hostile.png' leaves its folder"},
      {"a NUL in a screenshot name", Steps(R"({"screenshot": "shot\u0000.png"})"), "screenshot: the path holds a NUL character"},
      {"a scene outside the assets", R"({"scene": "../../../../etc/passwd.json", "steps": []})", "scene: '../../../../etc/passwd.json' leaves its folder"},
      {"a scene given as a number", R"({"scene": 5, "steps": []})", "scene must be a scene file's name, got 5"},
      {"a negative seed", R"({"seed": -1, "steps": []})", "seed must be a whole number from 0 to 4294967295, got -1"},
      {"a seed of 1e30", R"({"seed": 1e30, "steps": []})", "seed must be a whole number from 0 to 4294967295, got 1e+30"},
      {"a seed with a fraction", R"({"seed": 2.5, "steps": []})", "seed must be a whole number"},
      {"prefs that are not an object", R"({"prefs": [1, 2], "steps": []})", "prefs must be an object, got [1, 2]"},
      {"a misspelt key", R"({"scene": "scenes/fixtures/core_room.json", "stpes": [], "steps": []})", "unknown key \"stpes\""},
  };
  for (const Case& c : cases) {
    std::string out = RunScenarioText(c.text);
    EXPECT_NE(out.find(c.message), std::string::npos) << c.what << "\n" << out;
  }
  // The message could be printed after the picture was already saved, so the absence of the file
  // is checked as well.
  EXPECT_FALSE(std::filesystem::exists("/tmp/cronehouse-hostile.png"));
}

// Steps the scenario runner itself must refuse, naming the key they lack or
// misuse, instead of an exception's words, an overflow or an endless run.
TEST(HostileFiles, ScenarioSteps) {
  // 2147483647 is the largest 32-bit signed integer, so a count that adds one to it would
  // overflow; 1e30 fits no built-in integer type. Such values must be refused before they are
  // converted or waited for, or the test would not end in reasonable time.
  const Case cases[] = {
      {"a key of the wrong kind", Steps(R"({"hold": 5})"), "hold must be a string, got 5"},
      {"a missing key", Steps(R"({"drag": {"from": [0, 0]}})"), "drag needs \"to\""},
      {"a drag of 2147483647 frames", Steps(R"({"drag": {"from": [0, 0], "to": [1, 1], "frames": 2147483647}})"), "drag.frames must be a whole number from 1 to"},
      {"axes outside x, y, z", Steps(R"({"expect": {"position": {"Crates/CrateA": {"at": [1, 0.5, 0], "axes": "q"}}}})"), "axes must name axes from \"xyz\", got \"q\""},
      {"1e30 frames", Steps(R"({"frames": 1e30})"), "frames must be a whole number from 0 to"},
      {"1e30 seconds", Steps(R"({"seconds": 1e30})"), "seconds must be from 0 to"},
      {"a size past the world's limits", Steps(R"({"set": {"Crates/CrateA/BoxCollider.size": [1e13, 1, 1]}})"), "cannot set Crates/CrateA/BoxCollider.size: numbers must be finite and within +-100000"},
      {"a files check outside the data folder", Steps(R"({"expect": {"files": ["../../etc/passwd"]}})"), "files: '../../etc/passwd' leaves its folder"},
      {"a files check by absolute path", Steps(R"({"expect": {"files": ["/etc/passwd"]}})"), "files: '/etc/passwd' is an absolute path"},
      {"an endless until", Steps(R"({"until": {"hidden": ["Crates/CrateA"]}, "timeout": 1e300})"), "timeout must be from 0 to"},
  };
  for (const Case& c : cases) {
    std::string out = RunScenarioText(c.text);
    EXPECT_NE(out.find("FAIL"), std::string::npos) << c.what << "\n" << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.what << "\n" << out;
    // "std::get" appears in the standard library's own text for reading a variant as the wrong
    // type. Finding it would mean the value's kind was not checked beforehand and a raw exception
    // reached the output.
    EXPECT_EQ(out.find("std::get"), std::string::npos) << c.what << "\n" << out;
  }
}

}  // namespace
}  // namespace platform
