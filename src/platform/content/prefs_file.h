#pragma once
// The text of prefs.json: {"version": 1, "keys": {"BunnyOn": {"int": 1},
// "SliderSound": {"float": 0.5}, "TimeSave0": {"string": "..."}}}.
//
// Reading gives every entry that reads and names every one that does not.
// An entry that is not JSON on its own (a number past the double range, a
// byte that is not UTF-8) costs only that entry as long as the file's
// outline (the braces, quotes and commas around the entries) is whole.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using PrefsEntry = std::variant<std::int32_t, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsEntry, std::less<>>;

struct PrefsText {
  PrefsEntries entries;
  std::vector<std::string> dropped;  // "'Key' (why)", one per entry that did not read
  std::string whole;                 // why nothing could be read, or ""
};

PrefsText ReadPrefsText(const std::string& bytes);
std::string WritePrefsText(const PrefsEntries& entries);

}  // namespace platform
