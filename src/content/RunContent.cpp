#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

void buildRun(PlayScreen&) {}
void wireRun(PlayScreen&) {}

}  // namespace content
