// The page on a phone: headless Chromium emulating a 390x844 screen at 3 device pixels per
// CSS pixel with touch, playing through real touch events (CDP Input.dispatchTouchEvent).
// The page's test hook only tells the state dump and where a button's centre is.
//
//   node tests/web/page.test.mjs SITE_FOLDER [SHOTS_FOLDER]
//
// Exit 0 passed, 1 failed, 77 skipped (no Chromium or no playwright-core).
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SKIP, requirements, serve, launch, phone, PHONE } from './browser.mjs';
import { stats } from './png.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || path.join(site, '..', 'web-shots'));
const need = requirements(site);
if (need.skip) {
  console.log(`page test skipped: ${need.skip}`);
  process.exit(SKIP);
}
if (need.error) {
  console.error(`page test: ${need.error}`);
  process.exit(1);
}
mkdirSync(shots, { recursive: true });

const server = await serve(site);
const browser = await launch(need.pw, need.chromium);
const problems = [];  // console errors and page errors, from every page of the test
let failed = false;

function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = true;
  return ok;
}

// A drawn picture, not a blank or single-colour frame.
const drawn = (s) => s.std > 0.08 && s.colours > 200;

try {
  const context = await browser.newContext(PHONE);
  // An earlier session's savings, as a script's `pref` line would give: enough medals to
  // dribble on after every tackle until the shot.
  await context.addInitScript(() => {
    if (localStorage.getItem('dragflick.prefs') === null) localStorage.setItem('dragflick.prefs', 'bronze=100000\n');
  });
  const p = await phone(context, problems, shots);
  await p.page.addInitScript(() => {
    window.pulses = [];  // what the game asks the Vibration API for
    navigator.vibrate = (ms) => { window.pulses.push(ms); return true; };
    window.mouseEvents = 0;
    for (const t of ['mousedown', 'mouseup', 'click']) window.addEventListener(t, (e) => { if (e.target.id === 'canvas') ++window.mouseEvents; }, true);
  });
  await p.page.goto(`${server.url}?seed=7`);
  await p.firstFrame();
  let s = await p.state();
  check(s.mode === 'Start' && s.panels.frontMenu === true, 'the front menu after loading');
  let st = await p.shot('01-front');
  check(drawn(st), 'the front menu is drawn', JSON.stringify(st));

  // The rate link opens the store's page in a new tab (answered here: no network).
  await context.route('https://play.google.com/**', (route) => route.fulfill({ contentType: 'text/html', body: 'store' }));
  const opened = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
  await p.tap('FrontLevelManager.rateButtonPressed');
  const tab = await opened;
  if (tab) await tab.waitForLoadState().catch(() => {});
  check(tab !== null && tab.url().includes('details?id=com.dragflick.game'), 'the rate link opens in a new tab', tab && tab.url());
  if (tab) await tab.close();

  // A country, then Play -> Friendly -> Start, by touch.
  await p.tap('FrontLevelManager.launchCountrySelector');
  await p.tapWhenReady('FrontLevelManager.handleCSpressed(2)');
  s = await p.until('the country', (s) => s.panels.countrySelector === false);
  check(s.playerCountry === 'Aus', 'a touch chooses the country', s.playerCountry);
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  await p.tapWhenReady('TournamentManager.startTournament(0)');
  await p.tapWhenReady('MatchStartPanel.startMatch');
  s = await p.until('the dribble', (s) => s.mode === 'Run');
  check(s.tournamentType === 'Friendly', 'a friendly has started');

  // A swipe changes lane.
  const lane = s.playerLane;
  await p.swipe(-70, 0);
  s = await p.until('a lane change', (s) => s.playerLane !== lane, 3000).catch(() => null);
  check(s !== null && s.playerLane === 'left', 'a touch swipe to the left changes lane', s && s.playerLane);
  st = await p.shot('02-run');
  check(drawn(st) && st.green > 0.2, 'the dribble is drawn on the pitch', JSON.stringify(st));

  const resume = async () => {
    await p.page.waitForTimeout(200);  // a frame or two at the page's new size
    await p.tap('PausePanel.resumeButtonPressed');
    await p.until('the pause panel to close', (s) => s.panels.pausePanel === false, 5000);
  };

  // The back gesture acts as Esc: in the dribble it pauses.
  await p.page.goBack({ waitUntil: 'commit' }).catch(() => {});
  s = await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000).catch(() => null);
  check(s !== null && p.page.url().startsWith(server.url), 'the back gesture pauses and stays on the page', p.page.url());
  await resume();

  // Held sideways the page asks to be turned upright, and the dribble pauses.
  await p.page.setViewportSize({ width: 844, height: 390 });
  s = await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000).catch(() => null);
  const turn = await p.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check(s !== null && turn === 'flex', 'held sideways it asks to turn upright and pauses', turn);
  await p.page.setViewportSize(PHONE.viewport);
  await resume();

  // Hidden, the page pauses the dribble. Headless Chromium never hides a page by itself
  // (not when minimised, nor behind another tab), so the test tells it the page is hidden
  // the way the browser would: the visibility state changes and the event fires.
  const setHidden = (hidden) => p.page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  s = await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000).catch(() => null);
  check(s !== null, 'hiding the page shows the pause panel');
  await setHidden(false);
  await p.page.waitForTimeout(200);
  st = await p.shot('03-pause');
  check(drawn(st), 'the pause panel is drawn', JSON.stringify(st));
  check(await p.page.evaluate(() => document.getElementById('toggles').classList.contains('shown')),
        'the sound and vibration toggles show on the pause panel');
  check(await p.page.evaluate(() => getComputedStyle(document.getElementById('save-replay')).display === 'none'),
        'no "save replay" when the session is not recorded');
  await resume();

  // On to the goal, dribbling on after each tackle; there a swipe aims the shot.
  // A demo ad may come up on the way (as in the window): it is closed as a player would.
  const dribbleOn = 'RoundFailUI.onDribbleButtonClicked', closeAd = 'DemoAd.close';
  let tackles = 0;
  for (let i = 0; i < 30; ++i) {
    s = await p.until('the goal', (s) => s.mode === 'Goal' || s.interactable[dribbleOn] === true ||
                                         s.interactable[closeAd] === true, 60000);
    if (s.mode === 'Goal') break;
    if (s.interactable[dribbleOn] === true) ++tackles;
    await p.tap(s.interactable[closeAd] === true ? closeAd : dribbleOn).catch(() => {});
  }
  check(s.mode === 'Goal', 'the dribble reaches the goal', `${tackles} tackles on the way`);
  const pulses = await p.page.evaluate(() => window.pulses);
  // Play is in real time, so a run may also get through untouched.
  if (tackles > 0) check(pulses.length >= 1, 'a tackle gives a haptic pulse', JSON.stringify(pulses));
  // The page plays in real time and a loaded machine draws fewer frames: swipe once the
  // shot clock runs, not after a fixed wait.
  await p.until('the shot clock', (s) => s.shotClockRunning === true, 10000);
  // The ball flies and scores in well under a second, faster than a loaded machine polls:
  // a watcher in the page looks at every drawn frame and keeps the first aimed target.
  await p.page.evaluate(() => {
    window.aimed = null;
    const look = () => {
      const target = window.dragflickTest.state().ballTarget;
      if (target !== 'none') window.aimed = target;
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await p.swipe(-60, -60);
  const aimed = await p.page.waitForFunction(() => window.aimed, null, { timeout: 3000 })
    .then((h) => h.jsonValue(), () => 'none');
  // The target names the goal's corners as the keeper sees them: the script runner's
  // `swipe lefttop` gives the same.
  check(aimed === 'rightTop', 'a touch swipe up and left aims the shot there', aimed);
  st = await p.shot('04-shot');
  check(drawn(st), 'the shot is drawn', JSON.stringify(st));
  check(await p.page.evaluate(() => window.mouseEvents) === 0, 'no touch arrived as a mouse event');

  // A lost WebGL context comes back and the game goes on drawing where it was.
  const before = (await p.state()).gameTime;
  await p.page.evaluate(() => {
    window.lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.lose.loseContext();
  });
  await p.page.waitForTimeout(300);
  await p.page.evaluate(() => window.lose.restoreContext());
  await p.page.waitForTimeout(600);
  s = await p.state();
  st = await p.shot('05-restored');
  check(drawn(st) && s.gameTime > before, 'after a lost and restored context the game draws on',
        `game time ${before} -> ${s.gameTime}; ${JSON.stringify(st)}`);

  // A reload keeps the medals and the country.
  s = await p.state();
  const medals = [s.gold, s.silver, s.bronze], country = s.playerCountry;
  await p.page.reload();
  await p.firstFrame();
  s = await p.state();
  check(JSON.stringify([s.gold, s.silver, s.bronze]) === JSON.stringify(medals) && s.playerCountry === country,
        'a reload keeps the medals and the chosen country', `${medals} ${country} -> ${[s.gold, s.silver, s.bronze]} ${s.playerCountry}`);

  // Offline: the service worker serves a second load.
  await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
    .catch(() => {});
  await context.setOffline(true);
  await p.page.reload();
  const offline = await p.firstFrame().then(() => true, () => false);
  check(offline, 'with the network blocked a second load still starts');
  await context.setOffline(false);
  if (offline) {
    st = await p.shot('06-offline');
    check(drawn(st), 'the offline page is drawn', JSON.stringify(st));
  }
  await context.close();
} catch (e) {
  check(false, 'the walk through the page', e.message);
}

// ?record=1: a replay saved on the pause panel replays natively and under node to the same
// log, and ends where the page was when it was saved.
{
  const context = await browser.newContext(PHONE);
  try {
    const p = await phone(context, problems, shots);
    await p.page.goto(`${server.url}?record=1&seed=11`);
    await p.firstFrame();
    await p.tap('FrontLevelManager.handlePlayButtonPressed');
    await p.tapWhenReady('TournamentManager.startTournament(0)');
    await p.tapWhenReady('MatchStartPanel.startMatch');
    await p.until('the dribble', (s) => s.mode === 'Run');
    await p.swipe(70, 0);
    await p.until('a lane change', (s) => s.playerLane !== 'center', 3000);
    await p.page.waitForTimeout(500);
    await p.tap('PausePanel.pauseButtonPressed');
    await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000);
    await p.page.waitForTimeout(200);
    await p.shot('07-save-replay');
    // The state in the same task as the save: no frame runs between the two.
    await p.page.evaluate(() => document.getElementById('save-replay').addEventListener('click', () => {
      window.stateAtSave = window.dragflickTest.state();
    }));
    const download = p.page.waitForEvent('download', { timeout: 5000 });
    await p.page.tap('#save-replay');
    const saved = await download;
    const text = readFileSync(await saved.path(), 'utf8');
    const atSave = await p.page.evaluate(() => window.stateAtSave);
    check(saved.suggestedFilename() === 'dragflick-replay.dfs' && /^seed 11$/m.test(text) && atSave,
          '"save replay" on the pause panel downloads the recording', saved.suggestedFilename());

    const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
    const replay = path.join(mkdtempSync(path.join(tmpdir(), 'dragflick-page-')), 'dragflick-replay.dfs');
    writeFileSync(replay, `${text}print\n`);
    const run = (runner) => execFileSync(path.join(root, runner), ['--headless', '--script', replay], { encoding: 'utf8' });
    const native = run('build/release/dragflick'), node = run('build/emscripten/dragflick-node');
    check(native === node, 'the saved replay gives the same log natively and under node');
    const printed = JSON.parse(native.trim().split('\n').pop());
    const differ = Object.keys(atSave).filter((k) => JSON.stringify(atSave[k]) !== JSON.stringify(printed[k]));
    check(atSave.mode === 'Run' && differ.length === 0, 'the replay ends in the state the page had at the save',
          differ.map((k) => `${k}: ${JSON.stringify(atSave[k])} vs ${JSON.stringify(printed[k])}`).join('; '));
  } catch (e) {
    check(false, 'a replay saved from the page', e.message);
  }
  await context.close();
}

// Without WebGL2 the page says so.
{
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.addInitScript(() => { delete window.WebGL2RenderingContext; });
  await page.goto(server.url);
  const text = await page.waitForFunction(() => document.getElementById('failed').classList.contains('shown') &&
                                          document.getElementById('failed-text').textContent, null, { timeout: 10000 })
    .then((h) => h.jsonValue(), () => '');
  check(text.includes('needs WebGL 2'), 'without WebGL2 a clear message', text);
  await context.close();
}

// The browser's store keeps the promises of the file on disk.
async function storeCase(name, setup, body) {
  const context = await browser.newContext(PHONE);
  const warnings = [];
  try {
    await context.addInitScript(setup);
    const p = await phone(context, problems, shots);
    p.page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    await p.page.goto(server.url);
    await p.firstFrame();
    await body(p, warnings, context);
  } catch (e) {
    check(false, name, e.message);
  }
  await context.close();
}

// A corrupt stored value: set aside with one warning; the game starts with what it could read.
await storeCase('a corrupt store', () => {
  if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('dragflick.prefs', 'PlayerCountry=2\ngold=#!?\n');
  }
}, async (p, warnings) => {
  const s = await p.state();
  const aside = await p.page.evaluate(() => localStorage.getItem('dragflick.prefs.corrupt'));
  check(s.mode === 'Start' && s.playerCountry === 'Aus', 'a corrupt store starts the game with the values it could read', s.playerCountry);
  check(aside === 'PlayerCountry=2\ngold=#!?\n', 'the corrupt value is set aside whole', JSON.stringify(aside));
  check(warnings.filter((w) => w.includes('corrupt')).length === 1, 'one warning about it', warnings.join(' | '));
});

// A refused write (quota, private mode): the value stays in memory and the game runs on.
await storeCase('a refused write', () => {
  Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
}, async (p, warnings) => {
  await p.tap('FrontLevelManager.launchCountrySelector');
  await p.tapWhenReady('FrontLevelManager.handleCSpressed(3)');
  const s = await p.until('the country', (s) => s.panels.countrySelector === false);
  const stored = await p.page.evaluate(() => localStorage.getItem('dragflick.prefs'));
  check(s.playerCountry !== 'India' && stored === null, 'a refused write keeps the choice in memory', `${s.playerCountry}, stored ${stored}`);
  check(warnings.some((w) => w.includes('could not save')), 'and says so', warnings.join(' | '));
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  const t = await p.until('the competitions', (s) => s.panels.tournamentPanel === true, 3000).catch(() => null);
  check(t !== null, 'the game goes on after a refused write');
});

// Two tabs: the second waits; taking the game over stops the first, which then saves nothing.
await storeCase('two tabs', () => {}, async (first, warnings, context) => {
  const second = await context.newPage();
  await second.goto(server.url);
  await second.waitForFunction(() => document.getElementById('elsewhere').classList.contains('shown'), null, { timeout: 10000 });
  check(await second.evaluate(() => !window.Module), 'a second tab waits while the first plays');
  await second.click('#play-here');
  await second.waitForFunction(() => !document.getElementById('loading').classList.contains('shown') && window.Module && window.Module._df_state, null, { timeout: 20000 });
  await first.page.waitForFunction(() => document.getElementById('elsewhere').classList.contains('shown'), null, { timeout: 10000 });
  const before = await first.page.evaluate(() => localStorage.getItem('dragflick.prefs'));
  await first.page.evaluate(() => window.Module._df_set_sound(1));
  const frozen = await first.state();
  await first.page.waitForTimeout(300);
  check((await first.state()).gameTime === frozen.gameTime && before === await first.page.evaluate(() => localStorage.getItem('dragflick.prefs')),
        'taking the game over in the second tab stops the first');
  await second.close();
});
check(problems.length === 0, 'the console shows no error', problems.slice(0, 5).join(' | '));
await browser.close();
server.close();
console.log(`screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
