#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

void buildGoalkeeping(PlayScreen&) {}
void wireGoalkeeping(PlayScreen&) {}

}  // namespace content
