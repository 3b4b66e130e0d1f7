#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

void buildAds(PlayScreen&) {}
void wireAds(PlayScreen&) {}

}  // namespace content
