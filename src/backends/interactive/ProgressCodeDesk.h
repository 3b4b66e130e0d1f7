#pragma once
// The progress code where the game draws it itself (the window): the settings panel's
// "Progress code" opens the code's panel; Copy puts the code on the clipboard, Paste takes
// a code from it. A wrong or cut code is refused on the panel and changes nothing; a good
// one is saved, and the player's session starts again from it.
#include <string>

#include "session/Session.h"

namespace interactive {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool copy(const std::string& text) = 0;  // false when it could not
  virtual std::string paste() = 0;                 // "" when it holds no text
};

// Once per frame. True when a pasted code was saved: the caller then starts the player's
// session again, so that every part of the game reads the new values.
bool followProgressCode(session::Session& s, Clipboard& clipboard);

}  // namespace interactive
