// The keeper's view on a phone-sized page (390x844 CSS pixels, 3 device pixels each, touch):
// a friendly with seed 7, the first tackle answered with DEFEND, and the page saved while the
// user's clock runs, the camera on the creeping ball.
//
//   node scripts/keeper-shot.mjs SITE_FOLDER OUT.png
import { copyFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { SKIP, requirements, serve, launch, phone, sleep } from '../tests/web/browser.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'keeper-phone.png');
const need = requirements('chromium');
if (need.skip || need.error) {
  console.error(`keeper shot: ${need.skip || need.error}`);
  process.exit(need.skip ? SKIP : 1);
}
const server = await serve(site);
const browser = await launch('chromium', need, { server });
const shots = mkdtempSync(path.join(tmpdir(), 'dragflick-keeper-'));
try {
  const tab = await browser.newTab();
  await tab.goto(`${server.url}?seed=7`);
  const p = phone(tab, shots, 'chromium');
  await p.firstFrame();
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  await p.tapWhenReady('TournamentManager.startTournament(0)');
  await p.tapWhenReady('MatchStartPanel.startMatch');
  await p.until('a tackle', (s) => s.mode === 'collison', 90000);
  // The panel takes presses once it has faded in: tap until DEFEND has acted.
  while ((await p.state()).mode === 'collison') {
    await p.tapWhenReady('RoundFailUI.OnDefendButtonClicked').catch(() => {});
    await sleep(200);
  }
  await p.until('the user\'s clock', (s) => s.mode === 'Defend' && s.shotClockRunning === true, 30000);
  await sleep(700);
  await p.shot('keeper');
  copyFileSync(path.join(shots, 'keeper.png'), out);
  console.log(`keeper shot: ${out}`);
} finally {
  await browser.close();
  server.close();
}
