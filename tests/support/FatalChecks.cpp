// Linked into every unit-test program: a programmer error stops the test at the fault.
#include "platform/Check.h"

namespace {
const bool kFatal = (platform::setChecksFatal(true), true);
}  // namespace
