#include "platform/content/prefs_file.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/json_value.h"

namespace platform {

namespace {
// JSON has no NaN or infinity; they are kept as text so that one odd value
// cannot make the whole file unreadable.
nlohmann::json WriteFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

std::optional<float> ReadFloat(const nlohmann::json& j) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

// One entry, {"int": 1} / {"float": 0.5} / {"string": "x"}; nullopt with the
// reason when it does not read. Numbers outside the type's range are refused,
// never cut down: 4294967297 is not 1.
std::optional<PrefsEntry> ReadEntry(const nlohmann::json& e, std::string& why) {
  if (!e.is_object() || e.size() != 1) {
    why = "expected {\"int\": ...}, {\"float\": ...} or {\"string\": ...}";
    return std::nullopt;
  }
  if (e.contains("int")) {
    const auto& v = e["int"];
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return static_cast<std::int32_t>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
      const std::int64_t i = v.get<std::int64_t>();
      if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(i);
    }
    why = "\"int\" must be a whole number from -2147483648 to 2147483647, not " + v.dump();
    return std::nullopt;
  }
  if (e.contains("float")) {
    if (auto f = ReadFloat(e["float"])) return *f;
    why = "\"float\" must be a number within the float range, \"nan\", \"inf\" or \"-inf\", not " + e["float"].dump();
    return std::nullopt;
  }
  if (e.contains("string") && e["string"].is_string()) return e["string"].get<std::string>();
  why = e.contains("string") ? "\"string\" must be text" : "no \"int\", \"float\" or \"string\" value";
  return std::nullopt;
}

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (more < 0 || i + static_cast<size_t>(more) >= s.size()) return false;
    std::uint32_t cp = more == 0 ? c : c & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((d >> 6) != 0x2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

// One member of an object as it stands in the text: the key's quoted token
// and the value's span, taken apart by the outline alone (quotes, escapes,
// brackets, commas), so that a value the parser refuses stays one member.
struct Member {
  std::string_view key;    // with its quotes
  std::string_view value;  // trimmed
};

class Outline {
 public:
  explicit Outline(std::string_view text) : t_(text) {}

  // The members of the object starting at the next non-blank; nullopt when
  // the outline itself is broken (cut short, a missing brace or colon).
  std::optional<std::vector<Member>> Object() {
    std::vector<Member> members;
    if (!Take('{')) return std::nullopt;
    if (Take('}')) return members;
    for (;;) {
      Blank();
      const size_t k = i_;
      if (!String()) return std::nullopt;
      Member m{t_.substr(k, i_ - k), {}};
      if (!Take(':')) return std::nullopt;
      Blank();
      const size_t v = i_;
      if (!Value()) return std::nullopt;
      size_t end = i_;
      while (end > v && IsBlank(t_[end - 1])) --end;
      m.value = t_.substr(v, end - v);
      members.push_back(m);
      if (Take(',')) continue;
      if (Take('}')) return members;
      return std::nullopt;
    }
  }
  bool AtEnd() {
    Blank();
    return i_ == t_.size();
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void Blank() {
    while (i_ < t_.size() && IsBlank(t_[i_])) ++i_;
  }
  bool Take(char c) {
    Blank();
    if (i_ == t_.size() || t_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool String() {
    if (i_ == t_.size() || t_[i_] != '"') return false;
    for (++i_; i_ < t_.size(); ++i_) {
      if (t_[i_] == '\\') ++i_;
      else if (t_[i_] == '"') {
        ++i_;
        return true;
      }
    }
    return false;
  }
  // Up to the comma or brace that ends the value, across nested brackets.
  bool Value() {
    int depth = 0;
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (c == '"') {
        if (!String()) return false;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      else if ((c == '}' || c == ']') && depth > 0) --depth;
      else if ((c == ',' || c == '}') && depth == 0) return true;
      ++i_;
    }
    return false;
  }

  std::string_view t_;
  size_t i_ = 0;
};

// What an entry's own text says is wrong with it, or "" when it parses.
std::string Unparsable(std::string_view text, nlohmann::json& out) {
  if (!IsUtf8(text)) return "holds bytes that are not UTF-8";
  try {
    out = nlohmann::json::parse(text);
    return {};
  } catch (const nlohmann::json::exception& e) {
    std::string what = e.what();
    const size_t cut = what.find("] ");
    return "is not JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2));
  }
}

// The file does not parse as a whole: read what its outline still holds,
// entry by entry. Empty `whole` when that worked.
void ReadByOutline(const std::string& bytes, PrefsText& r) {
  Outline root(bytes);
  std::optional<std::vector<Member>> top = root.Object();
  if (!top || !root.AtEnd()) return;
  const Member* keys = nullptr;
  std::vector<std::string> outside;  // what is wrong beside the keys: said, as it is damage too
  for (const Member& m : *top) {
    nlohmann::json ignored;
    if (m.key == "\"keys\"") keys = &m;
    else if (std::string why = Unparsable(m.value, ignored); !why.empty())
      outside.push_back("'" + std::string(m.key.substr(1, m.key.size() - 2)) + "' beside the keys (" + why + ")");
  }
  if (!keys) return;
  Outline inner(keys->value);
  std::optional<std::vector<Member>> members = inner.Object();
  if (!members || !inner.AtEnd()) return;
  r.whole.clear();
  r.dropped = std::move(outside);
  for (const Member& m : *members) {
    nlohmann::json key, value;
    const std::string keyWrong = Unparsable(m.key, key);
    // A key that is not text is named with its odd bytes replaced.
    std::string shown = keyWrong.empty() && key.is_string()
                            ? key.get<std::string>()
                            : nlohmann::json(std::string(m.key.substr(1, m.key.size() - 2)))
                                  .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!keyWrong.empty()) shown = shown.substr(1, shown.size() - 2);
    if (!keyWrong.empty() || !key.is_string()) {
      r.dropped.push_back("'" + shown + "' (the key " + (keyWrong.empty() ? "is not text" : keyWrong) + ")");
      continue;
    }
    std::string why = Unparsable(m.value, value);
    if (why.empty())
      if (std::optional<PrefsEntry> v = ReadEntry(value, why)) {
        r.entries[shown] = std::move(*v);
        continue;
      }
    r.dropped.push_back("'" + shown + "' (" + why + ")");
  }
}
}  // namespace

PrefsText ReadPrefsText(const std::string& bytes) {
  PrefsText r;
  if (std::string deep = JsonDepthError(bytes); !deep.empty()) {
    r.whole = "JSON " + deep;
    return r;
  }
  nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded()) {
    r.whole = "not valid JSON";
    ReadByOutline(bytes, r);
    return r;
  }
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_object()) {
    r.whole = "expected {\"keys\": {...}}";
    return r;
  }
  for (auto& [key, e] : j["keys"].items()) {
    std::string why;
    if (std::optional<PrefsEntry> v = ReadEntry(e, why)) r.entries[key] = std::move(*v);
    else r.dropped.push_back("'" + key + "' (" + why + ")");
  }
  return r;
}

std::string WritePrefsText(const PrefsEntries& entries) {
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [key, v] : entries) {
    if (auto* i = std::get_if<std::int32_t>(&v)) keys[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) keys[key] = {{"float", WriteFloat(*f)}};
    else keys[key] = {{"string", std::get<std::string>(v)}};
  }
  nlohmann::json doc = {{"version", 1}, {"keys", keys}};
  // Invalid UTF-8 in a key or string is replaced rather than failing the save.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
