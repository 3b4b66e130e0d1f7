#pragma once
// Programmer errors: a broken assumption inside the code (content wired wrongly, a name the
// code itself declared but never defined), never bad outside input, which keeps its clear
// messages. DRAGFLICK_CHECK stops the unit tests and the sanitizer builds at the fault and,
// in a release game, logs it on stderr and carries on; the caller then takes its safe path.
#include <string_view>

namespace platform {

// True in the sanitizer builds; the unit tests turn it on for themselves.
bool checksFatal();
void setChecksFatal(bool fatal);
// Reports a failed check: aborts when checks are fatal, else logs it.
void checkFailed(const char* file, int line, const char* condition, std::string_view what);

}  // namespace platform

// Evaluates to `condition`, so a release build can go on safely:
//   if (!DRAGFLICK_CHECK(target, "a button with no target")) return;
#define DRAGFLICK_CHECK(condition, what) \
  (static_cast<bool>(condition)          \
       ? true                            \
       : (::platform::checkFailed(__FILE__, __LINE__, #condition, (what)), false))
