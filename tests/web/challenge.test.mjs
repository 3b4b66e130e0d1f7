// Challenges in the page, on a phone, by touch: the day's challenge played to its result
// panel, its "Challenge a friend" link opened in a second page (a fresh browser: nothing
// shared but the link), the friend's match watched as a ghost and skipped, the same match
// played, both results side by side. The link also replays natively and under node to the
// same result; a cut link is refused with its message.
//
//   node tests/web/challenge.test.mjs SITE_FOLDER [SHOTS_FOLDER]
//
// Exit 0 passed, 1 failed, 77 skipped (no Chromium or no playwright-core).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SKIP, requirements, serve, launch, phone, PHONE } from './chromium.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || path.join(site, '..', 'web-shots'));
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const need = requirements(site);
if (need.skip) {
  console.log(`challenge test skipped: ${need.skip}`);
  process.exit(SKIP);
}
if (need.error) {
  console.error(`challenge test: ${need.error}`);
  process.exit(1);
}
mkdirSync(shots, { recursive: true });

const server = await serve(site);
const browser = await launch(need.pw, need.chromium);
const problems = [];
let failed = false;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = true;
  return ok;
}

// A match played by touch as quickly as a player can: no dodging (a tackle gives the attack
// up), a dive at every shot, the interludes skipped, until the end panel.
async function playMatch(p) {
  const giveUp = 'RoundFailUI.OnDefendButtonClicked', shortPass = 'ballPassPanel.handleShortPassButton';
  const skip = 'CrowdManager.skipPressed', start = 'MatchStartPanel.startMatch';
  let dived = -1;
  for (let i = 0; i < 200; ++i) {
    const s = await p.until('a moment to act', (s) => s.panels.matchEndPanel === true ||
      [giveUp, shortPass, skip, start].some((l) => s.interactable[l] === true) ||
      (s.mode === 'Defend' && s.roundsRemaining !== dived), 180000);
    if (s.panels.matchEndPanel === true) return s;
    if (s.mode === 'Defend' && s.roundsRemaining !== dived) {
      dived = s.roundsRemaining;
      await p.swipe(-70, 70);
      continue;
    }
    const label = [start, giveUp, shortPass, skip].find((l) => s.interactable[l] === true);
    await p.tap(label).catch(() => {});
  }
  throw new Error('the match never ended');
}

const replay = (runner, link) =>
  JSON.parse(execFileSync(path.join(root, runner), ['--headless', '--challenge', link], { encoding: 'utf8' })
    .trim().split('\n').pop());

let link = null, sent = null;
try {
  // The sender: today's challenge, by touch.
  const context = await browser.newContext(PHONE);
  const p = await phone(context, problems, shots);
  await p.page.goto(`${server.url}?seed=3&date=2027-01-04`);
  await p.firstFrame();
  await p.shot('challenge-01-front');
  await p.tapWhenReady('ChallengeBoard.dailyPressed');
  let s = await p.until('the daily challenge', (s) => s.panels.matchStartPanel === true, 10000);
  check(s.gold === 0 && s.tournamentType === 'Friendly' && /DAILY 2027-01-04/.test(s.challenge.banner || ''),
        'Daily starts the day\'s friendly, with no medals, and says so', s.challenge.banner);
  await p.page.waitForTimeout(300);
  await p.shot('challenge-02-daily-start');
  sent = await playMatch(p);
  s = await p.until('the result panel', (s) => s.panels.challengeBoard === true, 15000);
  check(/Daily challenge 2027-01-04/.test(s.challenge.title) && /Streak 1 day, \+(10|20) bronze/.test(s.challenge.note),
        'the result panel: the day, the streak, the reward', `${s.challenge.title}; ${s.challenge.note}`);
  check(/^\D+ \d+ - \d+ \D+ \| /.test(s.challenge.lines[1]) && s.challenge.lines[1].includes(` ${s.playerScore} - ${s.enemyScore} `) &&
        /BEST TODAY/.test(s.challenge.lines[0]),
        'it shows the score beside the best of the day', JSON.stringify(s.challenge.lines));
  sent = s;
  await p.page.waitForTimeout(300);
  await p.shot('challenge-03-daily-result');
  await p.tap('ChallengeBoard.sharePressed');
  link = await p.page.waitForFunction(() => window.Module.page.shared.at(-1), null, { timeout: 5000 })
    .then((h) => h.jsonValue(), () => null);
  check(link !== null && link.startsWith(`${server.url}#challenge=`) && link.length < 2000,
        '"Challenge a friend" makes a link to this page', link && `${link.length} characters`);
  // The day's history is an item of its own; the seven keys are where they were.
  const stored = await p.page.evaluate(() => [localStorage.getItem('dragflick.daily'), localStorage.getItem('dragflick.prefs')]);
  check(stored[0] !== null && /^# dragflick preferences/.test(stored[0]) && !/(^|\n)[bd]\d+=/.test(stored[1] || ''),
        'the history is saved apart from the preferences');
  await p.tap('ChallengeBoard.menuPressed');
  s = await p.until('the front menu', (s) => s.panels.frontMenu === true, 10000);
  check(s.bronze >= 10, 'back on the menu the reward is in the wallet', `bronze ${s.bronze}`);
  await context.close();
} catch (e) {
  check(false, 'the day\'s challenge in the page', e.message);
}

if (link) {
  // The same link natively and under node: the same replay, the sender's result.
  const native = replay('build/release/dragflick', link);
  const node = existsSync(path.join(root, 'build/emscripten/dragflick-node'))
    ? replay('build/emscripten/dragflick-node', link) : native;
  check(JSON.stringify(native) === JSON.stringify(node) && native.over === true &&
        native.playerScore === sent.playerScore && native.enemyScore === sent.enemyScore && native.claimHolds,
        'the link replays natively and under node to the score the page showed', native.result);

  // The friend: another browser, only the link.
  const context = await browser.newContext(PHONE);
  try {
    const p = await phone(context, problems, shots);
    await p.page.goto(link);
    await p.firstFrame();
    let s = await p.until('the challenge', (s) => s.panels.challengeBoard === true, 20000);
    check(s.challenge.title === `${native.result}: can you do better?`, 'opening it shows the replay\'s result', s.challenge.title);
    await p.page.waitForTimeout(300);
    await p.shot('challenge-04-opened');
    await p.tap('ChallengeBoard.primaryPressed');
    s = await p.until('the ghost', (s) => s.mode === 'Run' && /GHOST/.test(s.challenge.banner || ''), 20000);
    await p.page.waitForTimeout(1500);
    const ghost = await p.state();
    await p.shot('challenge-05-ghost');
    check(ghost.gameTime > s.gameTime && ghost.interactable['ChallengeBoard.skipPressed'] === true,
          'the ghost plays the match, with a skip button', ghost.challenge.banner);
    await p.tap('ChallengeBoard.skipPressed');
    s = await p.until('their result', (s) => s.panels.challengeBoard === true, 20000);
    check(s.playerScore === sent.playerScore && s.enemyScore === sent.enemyScore && /^Your turn/.test(s.challenge.title),
          'skipped, the ghost ends on the sender\'s score', s.challenge.title);
    await p.tap('ChallengeBoard.primaryPressed');
    s = await p.until('the same match', (s) => s.panels.matchStartPanel === true, 20000);
    check(s.enemyCountry === sent.enemyCountry && s.playerCountry === sent.playerCountry && s.gold === 0,
          'the friend plays the same match', `${s.playerCountry} v ${s.enemyCountry}`);
    await playMatch(p);
    s = await p.until('both results', (s) => s.panels.challengeBoard === true, 15000);
    const them = ` ${sent.playerScore} - ${sent.enemyScore} `;
    check(s.challenge.lines[0] === 'YOU | THEM' && s.challenge.lines[1].split(' | ')[1].includes(them),
          'both results side by side', JSON.stringify(s.challenge.lines));
    await p.page.waitForTimeout(300);
    await p.shot('challenge-06-side-by-side');

    // A link cut short in a chat: the message, and nothing else happens.
    await p.page.goto(link.slice(0, link.length - 40));
    await p.page.reload();
    await p.firstFrame();
    s = await p.until('the refusal', (s) => s.panels.challengeBoard === true, 10000);
    check(/cut short/.test(s.challenge.title) && /send all of it/.test(s.challenge.note) && s.interactable['ChallengeBoard.primaryPressed'] !== true,
          'a cut link is refused with its message', `${s.challenge.title}. ${s.challenge.note}`);
    await p.shot('challenge-07-refused');
    await p.tap('ChallengeBoard.menuPressed');
    s = await p.until('the front menu', (s) => s.panels.frontMenu === true, 10000);
    check(s.mode === 'Start', 'and the game goes on from the front menu');
  } catch (e) {
    check(false, 'the friend\'s page', e.message);
  }
  await context.close();
}
check(problems.length === 0, 'the console shows no error', problems.slice(0, 5).join(' | '));
await browser.close();
server.close();
console.log(`screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
