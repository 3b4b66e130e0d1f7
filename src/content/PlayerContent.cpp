#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

void buildPlayer(PlayScreen&) {}
void wirePlayer(PlayScreen&) {}

}  // namespace content
