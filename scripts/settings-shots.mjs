// The settings panel on a phone (390x844 CSS pixels, touch), opened by touch as a player
// would: in English, in German with text at 150%, and the progress code's panel, saved for
// the README.
//
//   node scripts/settings-shots.mjs [--engine chromium|webkit|gecko] SITE_FOLDER OUT_FOLDER
//
// WebKit and Gecko need an X display (xvfb-run -a). Files are named phone-<engine>-<what>.png.
import { sleep } from '../tests/web/browser.mjs';
import { openPhonePage } from './phone-page.mjs';

const { p, tab, shot, close } = await openPhonePage('settings shots', 'gold=12\nsilver=3\nbronze=456\nTournamentsUnlocked=3\n');
try {
  await sleep(1000);
  await p.tap('SettingsPanel.menuGearPressed');
  await p.until('the settings panel', (s) => s.panels.settingsPanel === true);
  await sleep(800);
  await shot('settings');
  // German (after English, Hindi, Spanish and French) and the largest text.
  for (let i = 0; i < 4; ++i) await p.tapWhenReady('SettingsPanel.stepUp(3)');
  for (let i = 0; i < 2; ++i) await p.tapWhenReady('SettingsPanel.stepUp(4)');
  await sleep(800);
  await shot('settings-de');
  await p.tapWhenReady('SettingsPanel.progressCodePressed');
  await sleep(800);
  await tab.eval(() => {
    document.getElementById('progress-input').value = '0460-7J03';
    document.getElementById('progress-use').click();
    return true;
  });
  await sleep(300);
  await shot('progress-de');
} finally {
  await close();
}
