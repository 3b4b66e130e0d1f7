// The rate buttons' store link, as the window hands it to the browser.
#include <gtest/gtest.h>

#include "backends/interactive/StoreLink.h"

namespace interactive {
namespace {

TEST(StoreLink, TheStoreSchemeOpensAsHttpsAndNothingElseIsHandedOn) {
  const std::string page = "https://play.google.com/store/apps/details?id=com.dragflick.game";
  struct Case {
    const char* url;
    std::string opened;
  };
  const Case cases[] = {
      {"market://details?id=com.dragflick.game", page},
      {page.c_str(), page},
      {"market://details?id=", ""},                    // no package
      {"market://details?id=com.x&referrer=y", ""},    // more than a package
      {"market://details?id=com.x --new-window", ""},  // no arguments for the opener
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(browserLink(c.url), c.opened) << c.url;
}

}  // namespace
}  // namespace interactive
