// The log's file: written line by line, rotated at 1 MB with three files
// kept, and nothing else in the folder touched.
#include "platform/core/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "testing/test_world.h"

namespace {

namespace fs = std::filesystem;
using platform::LogFile;

// Binary mode keeps line ends as they are on disk, so sizes and offsets can be compared byte for
// byte. A file that can't be opened reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lines of 1000 characters plus the line end, numbered so their order shows.
std::string NumberedLine(int i) {
  std::string n = std::to_string(i);
  return n + std::string(1000 - n.size(), '.');
}

// Parsing stops at the first dot of the filler, so "42...." gives 42. An empty file gives -1.
int FirstNumber(const std::string& text) { return text.empty() ? -1 : std::stoi(text); }
// The last 1001 bytes are the last whole line with its line end, so its number stands at their
// start. This holds only for files made up of NumberedLine text.
int LastNumber(const std::string& text) {
  if (text.size() < 1001) return -1;
  return std::stoi(text.substr(text.size() - 1001));
}

// Gives each test a fresh folder and removes it afterwards. Log() only builds the path; nothing is
// there until a test opens it.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = platform::MakeTempDir("logfile"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Log() const { return dir / "cronehouse.log"; }
  fs::path dir;
};

TEST_F(LogFileTest, EachLineIsInTheFileAsSoonAsItIsWritten) {
  LogFile f;
  std::string error;
  ASSERT_TRUE(f.Open(Log(), error)) << error;
  f.Write("in HUD");
  EXPECT_EQ(Read(Log()), "in HUD\n") << "flushed with the line, not at exit";
  f.Write("BAttery life is = 1");
  EXPECT_EQ(Read(Log()), "in HUD\nBAttery life is = 1\n");
}

TEST_F(LogFileTest, RotatesAtOneMegabyteAndKeepsThreeFiles) {
  struct Case {
    const char* name;
    int lines;       // of 1001 bytes each; 1047 fit in 1 MB
    int files;       // cronehouse.log, .1, .2 that exist afterwards
  };
  const Case cases[] = {
      {"under a megabyte", 1000, 1},
      {"just past one", 1100, 2},
      {"past two", 2200, 3},
      {"past five: the oldest are gone", 5500, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files left by the case before would be appended to or counted as rotated ones, so each case
    // starts from an empty folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      LogFile f;
      std::string error;
      ASSERT_TRUE(f.Open(Log(), error)) << error;
      for (int i = 0; i < c.lines; ++i) f.Write(NumberedLine(i));
    }
    // The number the next file examined must end with, going from the newest file back to older
    // ones.
    int newest = c.lines - 1;
    for (int age = 0; age < LogFile::kKeptFiles; ++age) {
      const fs::path p = LogFile::Older(Log(), age);
      SCOPED_TRACE(p.filename().string());
      ASSERT_EQ(fs::exists(p), age < c.files);
      if (age >= c.files) continue;
      EXPECT_LE(fs::file_size(p), LogFile::kRotateBytes);
      const std::string text = Read(p);
      EXPECT_EQ(LastNumber(text), newest) << "each file ends where the newer one begins";
      // With 1100 lines the current file starts at 1047, so the next older one must end at 1046. A
      // line lost or written twice at a rotation breaks this chain.
      newest = FirstNumber(text) - 1;
    }
    // Ages run from 0 to kKeptFiles - 1, so this is the first name past the kept ones.
    EXPECT_FALSE(fs::exists(LogFile::Older(Log(), LogFile::kKeptFiles))) << "no fourth file";
  }
}

TEST_F(LogFileTest, ALaterRunAppendsAndRotationLeavesOtherFilesAlone) {
  // Several of these names resemble the log's own, so a rotation that matched files by prefix
  // would move or delete them.
  const char* others[] = {"prefs.json", "IMG_0.png", "cronehouse.log.old", "cronehouse.logbook", "notes.log"};
  for (const char* name : others) std::ofstream(dir / name) << "keep " << name;
  std::string error;
  {
    LogFile f;
    ASSERT_TRUE(f.Open(Log(), error)) << error;
    f.Write("first run");
  }
  {
    LogFile f;
    ASSERT_TRUE(f.Open(Log(), error)) << error;
    EXPECT_EQ(Read(Log()), "first run\n") << "opening keeps what an earlier run wrote";
    for (int i = 0; i < 4000; ++i) f.Write(NumberedLine(i));  // three rotations
  }
  for (const char* name : others) EXPECT_EQ(Read(dir / name), std::string("keep ") + name) << name;
  int count = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++count;
  // Counts everything in the folder, five other files and three logs, so a stray file under an
  // unexpected name fails too.
  EXPECT_EQ(count, std::size(others) + LogFile::kKeptFiles);
}

TEST_F(LogFileTest, TheLogWritesItsEarlierLinesAndStillKeepsEveryLine) {
  platform::Log log;
  // Written before the log has a file, so WriteTo must put it in the file ahead of later lines.
  log.Line("here");
  std::string error;
  ASSERT_TRUE(log.WriteTo(Log(), error)) << error;
  log.Line("in HUD");
  EXPECT_EQ(Read(Log()), "here\nin HUD\n");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"here", "in HUD"})) << "tests and scenarios still see every line";
}

TEST_F(LogFileTest, AFolderThatCannotBeWrittenSaysSo) {
  // A plain file stands where the log's parent folder would have to be, so opening fails whatever
  // the user's permissions are.
  std::ofstream(dir / "file") << "x";
  LogFile f;
  std::string error;
  EXPECT_FALSE(f.Open(dir / "file" / "cronehouse.log", error));
  EXPECT_NE(error.find("cronehouse.log"), std::string::npos) << error;
  // Nothing is expected of the text; writing after a failed Open must simply return without
  // crashing.
  f.Write("lost, quietly");
}

}  // namespace
