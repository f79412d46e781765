#pragma once
// The camera effects are blocks of settings nested in a script's field; a
// scene file writes one as an object: "m_JumpBob": {"bobAmount": 0.1}.
// Each effect lists its settings once, by name and member:
//
//   static auto Settings() {
//     return std::make_tuple(MakeSetting("bobAmount", &LerpJumpBob::bobAmount), ...);
//   }
//   template <> struct Codec<LerpJumpBob> : SettingsCodec<LerpJumpBob> { ... Name() ... };
//
// Settings left out keep their defaults; an unknown name is an error that
// lists the known ones, so a typo in a level is caught at load.
#include <string>
#include <tuple>

#include "platform/core/codecs.h"

namespace platform {

template <class T, class F> struct Setting {
  using Type = F;
  const char* name;
  F T::*member;
};

template <class T, class F> constexpr Setting<T, F> MakeSetting(const char* name, F T::*member) { return {name, member}; }

template <class T> struct SettingsCodec {
  static Value Write(const T& x) {
    Value::Object o;
    std::apply([&](const auto&... s) { ((o[s.name] = Codec<typename std::decay_t<decltype(s)>::Type>::Write(x.*s.member)), ...); },
               T::Settings());
    return o;
  }

  static bool Read(const Value& v, const RefResolver& r, T& out, std::string& err) {
    if (!v.IsObject()) {
      err = std::string("expected an object of settings (") + Names() + "), got " + v.KindName();
      return false;
    }
    T result = out;
    for (const auto& entry : v.AsObject()) {
      const std::string& key = entry.first;  // named variables: the lambda captures them
      const Value& item = entry.second;
      bool known = false, ok = true;
      std::apply(
          [&](const auto&... s) {
            ((key == s.name ? (known = true, ok = Codec<typename std::decay_t<decltype(s)>::Type>::Read(item, r, result.*s.member, err))
                            : false),
             ...);
          },
          T::Settings());
      if (!known) {
        err = "unknown setting '" + key + "' (known: " + Names() + ")";
        return false;
      }
      if (!ok) {
        err = key + ": " + err;
        return false;
      }
    }
    out = std::move(result);
    return true;
  }

  static std::string Names() {
    std::string names;
    std::apply([&](const auto&... s) { ((names += (names.empty() ? "" : ", ") + std::string(s.name)), ...); }, T::Settings());
    return names;
  }
};

}  // namespace platform
