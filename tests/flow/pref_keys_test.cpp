#include "flow/pref_keys.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PrefKeys, KnowsTheGamesKeysAndTheirTypes) {
  struct Case {
    const char* key;
    std::optional<PrefType> type;
  };
  const Case cases[] = {
      {"BunnyOn", PrefType::Int},
      {"SliderSound", PrefType::Float},
      {"ComfortFieldOfView", PrefType::Float},
      {"ComfortInvertLook", PrefType::Int},
      {"playerPref.y", PrefType::Float},
      {"Load", PrefType::Int},          // exact, although "LoadX" + slot is a float
      {"LoadX0", PrefType::Float},
      {"LoadZ12", PrefType::Float},
      {"Saved2", PrefType::Int},
      {"Sav", PrefType::Int},
      {"TimeSave0", PrefType::String},
      {"NmN112", PrefType::Int},
      {"Bag0", PrefType::Int},
      {"Items2", PrefType::String},
      {"InHand1", PrefType::String},
      {"Battery0", PrefType::Int},
      {"BatteryLife0", PrefType::Float},  // not "Battery" followed by "Life0"
      {"FlashOn2", PrefType::Int},
      // A prefix needs its number, and only digits after it.
      {"LoadX", std::nullopt},
      {"Saved", std::nullopt},
      {"Saved-1", std::nullopt},
      {"Saved2a", std::nullopt},
      // Keys are compared exactly, capitals included.
      {"bunnyon", std::nullopt},
      {"MyOwnCounter", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KnownPrefType(c.key), c.type) << c.key;
}

}  // namespace
}  // namespace game
