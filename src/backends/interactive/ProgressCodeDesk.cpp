/*
 * Serves one request a frame between the settings panel, the code's panel, the clipboard and the
 * stored prefs. It returns true only after a pasted code has been written; showing, copying and
 * refusing all return false.
 */
#include "backends/interactive/ProgressCodeDesk.h"

#include "content/SettingsPanel.h"
#include "session/ProgressCode.h"

namespace interactive {

bool followProgressCode(session::Session& s, Clipboard& clipboard) {
  if (!s.built()) return false;
  platform::Engine& engine = s.engine();
  auto* settings = engine.findComponent<content::SettingsPanel>();
  auto* panel = engine.findComponent<content::ProgressCodePanel>();
  if (!settings || !panel) return false;
  // Cleared as it is read, so one request opens the panel once and not on every frame after.
  if (settings->progressCodeAsked) {
    settings->progressCodeAsked = false;
    panel->show(session::encodeProgress(session::readProgress(engine.prefs())));
  }
  switch (panel->take()) {
    case content::ProgressCodePanel::Ask::None:
      return false;
    case content::ProgressCodePanel::Ask::Copy:
      if (clipboard.copy(panel->code->text))
        panel->say("Copied", "Paste it into the other device's settings");
      else
        panel->say("The code could not be copied", "Write it down instead");
      return false;
    case content::ProgressCodePanel::Ask::Paste:
      break;
  }
  // Decoding finishes before anything is written, so a refused code leaves the prefs untouched.
  const session::ProgressDecode d = session::decodeProgress(clipboard.paste());
  if (!d.progress) {
    panel->say(d.headline, d.advice, session::kNothingChanged);
    return false;
  }
  session::writeProgress(engine.prefs(), *d.progress);
  return true;
}

}  // namespace interactive
