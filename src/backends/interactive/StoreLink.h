#pragma once
// The store page as a browser opens it: the game names its page with the phone's store
// scheme (market://details?id=...); a desktop or a web page opens the same page over https.
#include <string>
#include <string_view>

namespace interactive {

// The https form of a store link; an https link as it is; "" for anything else (nothing
// that is not a plain store page is handed to the browser).
std::string browserLink(std::string_view url);

}  // namespace interactive
