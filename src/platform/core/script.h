#pragma once
// Script: the base of every game behaviour. Adds to Component the services a
// script uses every day: delayed calls by method name, routines, time, the
// log and random numbers of its world.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/text.h"

namespace platform {

struct Time;
class Random;
template <class T> class TypeBuilder;  // each script's static Describe takes one (registry.h)

class Script : public Component {
 private:
  void CallLaterMember(const std::type_info& type, const void* member, float seconds);


 public:
  // Calls the registered no-argument method `method` after `seconds` of
  // scaled game time. Never cancelled; still runs after the object was hidden;
  // dropped when the object is destroyed. An unknown name is logged at once.
  // Names from data only: code names the member, so a typo does not compile.
  void CallLater(std::string_view method, float seconds);
  // The same for a registered no-argument method of this script's type:
  //   CallLater(&EnemyController::AttackComplete, 1);
  // A member that is not registered is logged at once, as an unknown name is.
  template <class T> void CallLater(void (T::*method)(), float seconds) {
    static_assert(std::is_base_of_v<Script, T>, "CallLater takes a method of a script");
    CallLaterMember(typeid(T), &method, seconds);
  }
  // Starts a routine; it runs up to its first wait now.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  Time& time() const;
  Random& random() const;
  // One plain log line, built like Cat(): Log("Hammer playerpref = ", n).
  template <class... Args> void Log(const Args&... args) const { LogLine(Cat(args...)); }

  void OnDisable() override {}

 private:
  void LogLine(const std::string& line) const;
};

}  // namespace platform
