#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

void buildMatch(PlayScreen&) {}
void wireMatch(PlayScreen&) {}

}  // namespace content
