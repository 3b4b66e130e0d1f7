// The page in Hindi on a phone-sized screen (390x844 CSS pixels, 3 device pixels each, touch):
// the settings panel with Hindi chosen, the front menu and a match's first flash, for the
// README.
//
//   node scripts/hindi-shots.mjs SITE_FOLDER OUT_FOLDER
import { copyFileSync, mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { SKIP, requirements, serve, launch, phone, sleep } from '../tests/web/browser.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'docs/shots');
const need = requirements('chromium');
if (need.skip) {
  console.error(`hindi shots: ${need.skip}`);
  process.exit(SKIP);
}
mkdirSync(out, { recursive: true });
const server = await serve(site);
const browser = await launch('chromium', need, { server });
const shots = mkdtempSync(path.join(tmpdir(), 'dragflick-hindi-'));
const save = async (p, name, file) => {
  await p.shot(name);
  copyFileSync(path.join(shots, `${name}.png`), path.join(out, file));
  console.log(`hindi shots: ${path.join(out, file)}`);
};
try {
  const tab = await browser.newTab();
  const p = phone(tab, shots, 'chromium');
  await tab.goto(`${server.url}?seed=7`);
  await p.firstFrame();
  await p.tap('SettingsPanel.menuGearPressed');
  await p.tapWhenReady('SettingsPanel.stepUp(3)');  // English, then Hindi
  await sleep(600);
  await save(p, 'settings', '31-settings-hi-phone.png');
  await p.tap('SettingsPanel.closeSettings');
  await sleep(600);
  await save(p, 'front', '32-front-hi-phone.png');
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  await p.tapWhenReady('TournamentManager.startTournament(0)');
  await p.tapWhenReady('MatchStartPanel.startMatch');
  await sleep(1200);
  await save(p, 'match', '33-match-hi-phone.png');
} finally {
  await browser.close();
  server.close();
}
