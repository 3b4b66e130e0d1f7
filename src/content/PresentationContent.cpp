#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

void buildPresentation(PlayScreen&) {}
void wirePresentation(PlayScreen&) {}

}  // namespace content
