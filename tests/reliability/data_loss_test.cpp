// No order of events loses what the player has: a damaged store and a crash
// in the first frame, two copies of the game on one folder, a disk that
// refuses a write, the window closing while a write waits for its retry.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "camera/photo_files.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/data_notice.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// A data folder of the test's own; every injected fault is lifted at the end.
class DataLoss : public ::testing::Test {
 protected:
  DataLoss() : dir(MakeTempDir("data-loss")) {}
  ~DataLoss() override {
    InjectWriteFault(WriteFault::None);
    std::filesystem::remove_all(dir);
  }
  WorldOptions Options() const {
    WorldOptions o = TestWorld::DefaultOptions();
    o.dataDir = dir;
    return o;
  }
  void Fresh() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Starts the game in a process that dies at once, as a kill in the first
  // frame would leave things.
  void StartAndDie() {
    pid_t child = ::fork();
    if (child == 0) {
      { TestWorld t(Options()); ::_exit(0); }
    }
    ::waitpid(child, nullptr, 0);
  }
  // Whether some file of the folder holds exactly `bytes`.
  bool KeptSomewhere(const std::string& bytes) const {
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (ReadWholeFile(e.path()) == bytes) return true;
    return false;
  }
  std::filesystem::path dir;
};

// Another copy of the game, in a process of its own, holding the folder
// from Start until Stop.
class HeldFolder {
 public:
  void Start(const WorldOptions& options) {
    ASSERT_EQ(::pipe(ready_), 0);
    ASSERT_EQ(::pipe(done_), 0);
    child_ = ::fork();
    if (child_ == 0) {
      TestWorld t(options);
      char c = 0;
      (void)!::write(ready_[1], "h", 1);
      (void)!::read(done_[0], &c, 1);
      ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready_[0], &c, 1), 1);
  }
  void Stop() {
    if (child_ <= 0) return;
    (void)!::write(done_[1], "x", 1);
    ::waitpid(child_, nullptr, 0);
    for (int fd : {ready_[0], ready_[1], done_[0], done_[1]}) ::close(fd);
    child_ = 0;
  }
  ~HeldFolder() { Stop(); }

 private:
  int ready_[2] = {-1, -1}, done_[2] = {-1, -1};
  pid_t child_ = 0;
};

std::string Notice(const TestWorld& t) {
  Entity* shown = t.world.Find("DataNotice");
  return shown ? shown->GetComponent<Text>()->text : std::string();
}

// A store with one entry that does not read: whatever ends the first run
// before the good keys are written back, the next start has them, and the
// damaged original is still somewhere in the folder.
TEST_F(DataLoss, ADamagedStoreSurvivesAnyEndOfTheFirstRun) {
  struct Case {
    const char* what;
    std::string entry;  // the damaged entry, among good ones
    WriteFault fault;   // in force during the first run
    bool killed;        // the first run dies before its first frame
  };
  const Case cases[] = {
      {"a word for a number, killed", R"({"int": "five"})", WriteFault::None, true},
      {"1e400, killed", R"({"float": 1e400})", WriteFault::None, true},
      {"a byte that is not UTF-8, killed", "{\"string\": \"a\xff\"}", WriteFault::None, true},
      {"a word for a number, disk full", R"({"int": "five"})", WriteFault::DiskFull, false},
      {"a word for a number, read-only", R"({"int": "five"})", WriteFault::ReadOnly, false},
  };
  for (const Case& c : cases) {
    Fresh();
    const std::string text = R"({"version": 1, "keys": {"Saved0": {"int": 1}, "Bad": )" + c.entry +
                             R"(, "TimeSave0": {"string": "12/24/2026 10:00:00"}}})";
    std::ofstream(dir / "prefs.json", std::ios::binary) << text;
    InjectWriteFault(c.fault);
    if (c.killed) {
      StartAndDie();
    } else {
      TestWorld t(Options());
      t.Frames(3);
      EXPECT_NE(Notice(t), "") << c.what << ": the player is told";
    }
    InjectWriteFault(WriteFault::None);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json")) << c.what << ": the store is never absent";
    EXPECT_TRUE(KeptSomewhere(text)) << c.what << ": the damaged original is kept";
    {
      TestWorld t(Options());
      EXPECT_EQ(t.world.prefs().GetInt("Saved0"), 1) << c.what;
      EXPECT_EQ(t.world.prefs().GetString("TimeSave0"), "12/24/2026 10:00:00") << c.what;
      t.Frames(1);
    }
    EXPECT_TRUE(KeptSomewhere(text)) << c.what;
    TestWorld again(Options());
    EXPECT_FALSE(again.Logged("damaged")) << c.what << ": the good keys were written back";
    EXPECT_EQ(again.world.prefs().GetInt("Saved0"), 1) << c.what;
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      copies += e.path().filename().string().find("corrupt") != std::string::npos;
    EXPECT_EQ(copies, 1) << c.what << ": one copy of the damage, however often it was met";
  }
}

// Entries that no JSON parser takes cost only themselves.
TEST_F(DataLoss, AnEntryNoParserTakesCostsOnlyThatEntry) {
  struct Case {
    const char* what;
    std::string entries;  // among "Saved0" and "TimeSave0", which must stay
    const char* dropped;  // the log line's words
  };
  const Case cases[] = {
      {"1e400 as a float", R"("SliderSound": {"float": 1e400})", "dropped key 'SliderSound' (is not JSON: number overflow"},
      {"-1e400 as an int", R"("BunnyOn": {"int": -1e400})", "dropped key 'BunnyOn' (is not JSON: number overflow"},
      {"a byte that is not UTF-8 in a string", "\"TimeSave1\": {\"string\": \"x\xc3\"}", "dropped key 'TimeSave1' (holds bytes that are not UTF-8)"},
      {"a byte that is not UTF-8 in a key", "\"Saved\xff\": {\"int\": 1}", "dropped key 'Saved\xef\xbf\xbd' (the key holds bytes that are not UTF-8)"},
      {"an overlong slash", "\"Lo\xc0\xaf\": {\"int\": 1}", "(the key holds bytes that are not UTF-8)"},
      {"two bad entries", R"("A": {"int": 1e999}, "B": {"float": 1e400})", "dropped key 'B'"},
      {"a stray word inside an entry", R"("A": {"int": 1 two})", "dropped key 'A' (is not JSON"},
  };
  // Damage beside the keys is damage too: said, and set aside.
  Fresh();
  std::ofstream(dir / "prefs.json") << R"({"version": 1e400, "keys": {"Saved0": {"int": 1}}})";
  {
    TestWorld t(Options());
    EXPECT_EQ(t.world.prefs().GetInt("Saved0"), 1);
    EXPECT_TRUE(t.Logged("dropped key 'version' beside the keys (is not JSON: number overflow"));
    EXPECT_TRUE(t.Logged("kept it as prefs.json.corrupt-1"));
  }
  for (const Case& c : cases) {
    Fresh();
    std::ofstream(dir / "prefs.json", std::ios::binary)
        << R"({"version": 1, "keys": {"Saved0": {"int": 1}, )" << c.entries << R"(, "TimeSave0": {"string": "kept"}}})";
    TestWorld t(Options());
    EXPECT_EQ(t.world.prefs().GetInt("Saved0"), 1) << c.what;
    EXPECT_EQ(t.world.prefs().GetString("TimeSave0"), "kept") << c.what;
    EXPECT_EQ(t.world.prefs().Entries().size(), 2u) << c.what;
    EXPECT_TRUE(t.Logged(c.dropped)) << c.what;
    EXPECT_TRUE(t.Logged("kept every key that reads")) << c.what;
  }
}

// A second copy of the game on the folder reads it and writes nothing: the
// first copy's saves and photographs stay, and the second says why on screen.
TEST_F(DataLoss, ASecondCopyOnTheFolderNeverOverwritesTheFirst) {
  Picture picture;
  picture.width = picture.height = 2;
  picture.channels = 3;
  picture.pixels.assign(12, 90);
  {
    TestWorld first(Options());
    TestWorld second(Options());  // started after the first, as in the report
    first.world.prefs().SetInt("Saved0", 1);
    first.Frames(1);
    second.world.prefs().SetInt("Saved1", 1);
    second.Frames(1);
    EXPECT_FALSE(second.world.prefs().SaveIfChanged()) << "a save button in the second copy is told it failed";
    EXPECT_TRUE(second.Logged("held by another copy of the game"));
    EXPECT_EQ(Notice(second), DataFolder::kHeldText);
    EXPECT_EQ(Notice(first), "");
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(game::SavePhoto(first.world, i, picture), i);
      EXPECT_EQ(game::SavePhoto(second.world, i, picture), -1);
    }
    second.world.ads().RecordConsent(true);
    first.Frames(1);
    second.Frames(1);
  }
  TestWorld after(Options());
  EXPECT_EQ(after.world.prefs().GetInt("Saved0"), 1) << "the first copy's save is there";
  EXPECT_FALSE(after.world.prefs().HasKey("Saved1"));
  EXPECT_FALSE(after.world.ads().ConsentRecorded());
  int photographs = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) photographs += e.path().extension() == ".png";
  EXPECT_EQ(photographs, 5);
  EXPECT_FALSE(after.Logged("another copy")) << "the lock went with the first copy";
}

// Two writers taking new numbers at once never take the same one.
TEST_F(DataLoss, TwoProcessesTakingNumbersAtOnceKeepEveryFile) {
  constexpr int kEach = 300;
  auto writer = [&](char tag) {
    for (int i = 0; i < kEach; ++i)
      if (WriteNewFile([&](long n) { return dir / ("IMG_" + std::to_string(n) + ".png"); }, 0, 1 << 20, dir / "IMG.png",
                       std::string(1, tag) + std::to_string(i)) < 0)
        ::_exit(1);
    ::_exit(0);
  };
  pid_t a = ::fork();
  if (a == 0) writer('a');
  pid_t b = ::fork();
  if (b == 0) writer('b');
  int sa = 0, sb = 0;
  ::waitpid(a, &sa, 0);
  ::waitpid(b, &sb, 0);
  ASSERT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0 && WIFEXITED(sb) && WEXITSTATUS(sb) == 0);
  std::set<std::string> contents;
  for (const auto& e : std::filesystem::directory_iterator(dir)) contents.insert(*ReadWholeFile(e.path()));
  EXPECT_EQ(contents.size(), 2u * kEach) << "every file kept, no temporary left";
}

// A write the disk refused is never shown as kept, and the withdrawn
// consent never comes back after a restart.
TEST_F(DataLoss, ARefusedWriteIsToldAndAWithdrawnConsentStaysWithdrawn) {
  struct Case {
    const char* what;
    WriteFault fault;
    std::optional<bool> consentAfter;  // what the next start uses
    const char* notice;
  };
  const Case cases[] = {
      {"disk full", WriteFault::DiskFull, std::nullopt, "asked again at the next start"},
      {"read-only folder", WriteFault::ReadOnly, true, "the earlier one is still on disk"},
  };
  for (const Case& c : cases) {
    Fresh();
    {
      TestWorld t(Options());
      t.world.ads().RecordConsent(true);
    }
    {
      TestWorld t(Options());
      InjectWriteFault(c.fault);
      t.world.prefs().SetInt("Saved0", 1);
      EXPECT_FALSE(t.world.prefs().SaveIfChanged()) << c.what;
      t.world.ads().RecordConsent(false);
      t.Frames(2);
      EXPECT_NE(Notice(t).find(c.notice), std::string::npos) << c.what << ": " << Notice(t);
      EXPECT_TRUE(t.world.ads().ConsentPending()) << c.what;
    }
    InjectWriteFault(WriteFault::None);
    TestWorld after(Options());
    EXPECT_EQ(after.world.ads().Consent(), c.consentAfter) << c.what;
    EXPECT_FALSE(after.world.prefs().HasKey("Saved0")) << c.what;
  }
}

// The window closes while a refused write waits for its retry, and the disk
// has room again by then: the last try keeps it.
TEST_F(DataLoss, ClosingMakesALastTryAtAWriteWaitingForItsRetry) {
  {
    TestWorld t(Options());
    InjectWriteFault(WriteFault::DiskFull);
    t.world.prefs().SetInt("Saved0", 1);
    t.world.ads().RecordConsent(false);
    t.Frames(20);
    ASSERT_TRUE(t.world.prefs().Dirty());
    ASSERT_TRUE(t.world.ads().ConsentPending());
    InjectWriteFault(WriteFault::None);
  }
  TestWorld after(Options());
  EXPECT_EQ(after.world.prefs().GetInt("Saved0"), 1);
  EXPECT_EQ(after.world.ads().Consent(), std::optional<bool>(false));
}

// Every reason progress cannot be kept is told on screen, for a while, over
// every scene.
TEST_F(DataLoss, ThePlayerIsToldOnScreenWhenProgressCannotBeKept) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> setUp;
    WriteFault fault;
    const char* words;
  };
  HeldFolder holder;
  const Case cases[] = {
      {"the folder is a file", [](const std::filesystem::path& d) {
         std::filesystem::remove_all(d);
         std::ofstream(d) << "in the way";
       }, WriteFault::None, "cannot be written"},
      {"the store cannot be read", [](const std::filesystem::path& d) { std::filesystem::create_directories(d / "prefs.json"); },
       WriteFault::None, "cannot be read"},
      {"the disk is full", nullptr, WriteFault::DiskFull, "No space left on device"},
      {"the folder is read-only", nullptr, WriteFault::ReadOnly, "Read-only file system"},
      {"another copy holds the folder", [&](const std::filesystem::path&) { holder.Start(Options()); },
       WriteFault::None, "Another copy of the game"},
  };
  for (const Case& c : cases) {
    Fresh();
    if (c.setUp) c.setUp(dir);
    InjectWriteFault(c.fault);
    {
      TestWorld t(Options());
      t.world.prefs().SetInt("Saved0", 1);
      t.Frames(2);
      EXPECT_NE(Notice(t).find(c.words), std::string::npos) << c.what << ": '" << Notice(t) << "'";
      t.world.Clear();  // a scene change
      t.Frames(2);
      EXPECT_NE(Notice(t).find(c.words), std::string::npos) << c.what << ": back after a scene change";
      t.Step(DataNotice::kSeconds + 1);
      EXPECT_EQ(Notice(t), "") << c.what << ": it goes after a while";
    }
    InjectWriteFault(WriteFault::None);
    holder.Stop();
    std::filesystem::remove_all(dir);
  }
  TestWorld fine(Options());
  fine.world.prefs().SetInt("Saved0", 1);
  fine.Frames(2);
  EXPECT_EQ(Notice(fine), "") << "nothing to tell";
}

}  // namespace
}  // namespace platform
