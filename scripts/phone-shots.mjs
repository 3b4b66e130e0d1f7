// The page on a phone (390x844 CSS pixels, 3 device pixels each, touch), played by touch as a
// player would, saving what the README shows of it: the front menu, the competitions, a
// bracket, the dribble in each lane and the shot.
//
//   node scripts/phone-shots.mjs [--engine chromium|webkit] SITE_FOLDER OUT_FOLDER
//
// WebKit needs an X display (xvfb-run -a). Files are named phone-<engine>-<what>.png.
import { sleep } from '../tests/web/browser.mjs';
import { openPhonePage } from './phone-page.mjs';

const { p, shot, out, engine, close } = await openPhonePage('phone shots', 'bronze=100000\nTournamentsUnlocked=4\n');
try {
  await sleep(1500);
  await shot('front');
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  await p.until('the competitions', (s) => s.panels.tournamentPanel === true);
  await sleep(800);
  await shot('competitions');
  await p.tapWhenReady('TournamentManager.startTournament(1)');
  await sleep(1200);
  await shot('bracket');
  await p.tapWhenReady('MatchManager.handleTeamStatusButton');
  await p.tapWhenReady('MatchStartPanel.startMatch');
  await p.until('the dribble', (s) => s.mode === 'Run');
  await sleep(1500);
  await shot('run-centre');
  // Each outer lane, the view settled after the move.
  for (const [dx, lane] of [[-70, 'left'], [70, 'centre'], [70, 'right']]) {
    await p.swipe(dx, 0);
    await p.until(`the ${lane} lane`, (s) => s.playerLane === (lane === 'centre' ? 'center' : lane), 3000).catch(() => {});
    if (lane !== 'centre') {
      await sleep(1000);
      await shot(`run-${lane}`);
    }
  }
  // On to the goal, dribbling on after each tackle.
  const dribbleOn = 'RoundFailUI.onDribbleButtonClicked', closeAd = 'DemoAd.close';
  for (let i = 0; i < 30; ++i) {
    const s = await p.until('the goal', (s) => s.mode === 'Goal' || s.interactable[dribbleOn] === true ||
                                              s.interactable[closeAd] === true, 90000);
    if (s.mode === 'Goal') break;
    await p.tap(s.interactable[closeAd] === true ? closeAd : dribbleOn).catch(() => {});
  }
  await p.until('the shot clock', (s) => s.shotClockRunning === true, 10000);
  await shot('shot');
  console.log(`phone shots (${engine}): ${out}`);
} finally {
  await close();
}
