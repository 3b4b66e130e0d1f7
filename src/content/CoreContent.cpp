#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

void buildCore(PlayScreen&) {}
void wireCore(PlayScreen&) {}

}  // namespace content
