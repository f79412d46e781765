// Every case in corpus/ (the hostile files found so far, and what the
// fuzzers turned up) goes through its fuzz target in every build, sanitizers
// included: none may crash or hang again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_inputs.h"

namespace {

int Replay(const std::string& folder, void (*target)(const std::uint8_t*, std::size_t)) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CRONEHOUSE_FUZZ_CORPUS) / folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(e.path().string());
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++n;
  }
  return n;
}

TEST(FuzzCorpus, Scenes) { EXPECT_GT(Replay("scene", fuzz::Scene), 0); }
TEST(FuzzCorpus, Preferences) { EXPECT_GT(Replay("prefs", fuzz::Prefs), 0); }
TEST(FuzzCorpus, Scenarios) { EXPECT_GT(Replay("scenario", fuzz::Scenario), 0); }
TEST(FuzzCorpus, Images) { EXPECT_GT(Replay("image", fuzz::Image), 0); }
TEST(FuzzCorpus, Sounds) { EXPECT_GT(Replay("sound", fuzz::Sound), 0); }

}  // namespace
