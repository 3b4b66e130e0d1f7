/*
 * Reports a failed check on stderr, then aborts or returns to the caller, as a process-wide flag
 * preset by the build decides.
 */
#include "platform/Check.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
#ifdef DRAGFLICK_FATAL_CHECKS
bool fatalChecks = true;
#else
bool fatalChecks = false;
#endif
}  // namespace

bool checksFatal() {
  return fatalChecks;
}

void setChecksFatal(bool fatal) {
  fatalChecks = fatal;
}

void checkFailed(const char* file, int line, const char* condition, std::string_view what) {
  std::fprintf(stderr, "dragflick: programmer error at %s:%d: %.*s (%s)\n", file, line,
               static_cast<int>(what.size()), what.data(), condition);
  // abort need not flush buffered output, so the message goes out first.
  std::fflush(stderr);
  if (fatalChecks) std::abort();
}

}  // namespace platform
