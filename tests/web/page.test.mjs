// The page on a phone-sized screen in one browser engine (tests/web/engines.mjs), played by
// touch events: the same walk in Chromium, WebKit and Gecko. Where an engine lacks a feature
// the walk checks that the page does without it as designed. The page's test hook only tells
// the state dump and where a button's centre is.
//
//   node tests/web/page.test.mjs --engine chromium|webkit|gecko SITE_FOLDER [SHOTS_FOLDER]
//
// Screenshots go to SHOTS_FOLDER/ENGINE (same-screens.mjs compares them across engines).
// Exit 0 passed, 1 failed, 77 skipped (the engine or its driver is missing).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SKIP, ENGINES, VIEWPORT, requirements, launch, serve, phone, sleep, waitIn } from './browser.mjs';
import { BLANK } from './server.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--engine');
const engine = at >= 0 ? args.splice(at, 2)[1] : 'chromium';
const site = path.resolve(args[0] || 'build/web');
const shots = path.join(path.resolve(args[1] || path.join(site, '..', 'web-shots')), engine);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
if (!ENGINES.includes(engine)) {
  console.error(`page test: no such engine ${engine}`);
  process.exit(2);
}
if (!existsSync(path.join(site, 'index.html'))) {
  console.error(`page test: no page in ${site} (make web)`);
  process.exit(1);
}
const need = requirements(engine);
if (need.skip) {
  console.log(`page test (${engine}) skipped: ${need.skip}`);
  process.exit(SKIP);
}
rmSync(shots, { recursive: true, force: true });  // no screenshot of an earlier run is compared
mkdirSync(shots, { recursive: true });

// Before the page's own scripts, in every document: console errors and warnings kept in the
// tab's session store (so that every engine's are seen, and across reloads), what the game
// asks the Vibration API for, mouse events on the canvas, and on request no WebGL2.
const preload = () => {
  if (location.protocol !== 'http:') return;  // about:blank has no store
  const get = Storage.prototype.getItem, set = Storage.prototype.setItem;
  const keep = (level, text) => {
    try {
      const log = JSON.parse(get.call(sessionStorage, 'test.console') || '[]');
      log.push([level, text]);
      set.call(sessionStorage, 'test.console', JSON.stringify(log));
    } catch {}
  };
  for (const level of ['error', 'warn']) {
    const real = console[level];
    console[level] = (...a) => { keep(level, a.map(String).join(' ')); real.apply(console, a); };
  }
  addEventListener('error', (e) => keep('error', `page error: ${e.message}`));
  addEventListener('unhandledrejection', (e) => keep('error', `unhandled: ${e.reason}`));
  window.pulses = [];
  if (navigator.vibrate) navigator.vibrate = (ms) => { window.pulses.push(ms); return true; };
  window.mouseEvents = 0;
  for (const t of ['mousedown', 'mouseup', 'click'])
    addEventListener(t, (e) => { if (e.target.id === 'canvas') ++window.mouseEvents; }, true);
  if (get.call(sessionStorage, 'test.nowebgl2')) delete window.WebGL2RenderingContext;
  // Safari's audio session (iOS 17), where the engine has none; and who asks to keep the store.
  if (!navigator.audioSession) Object.defineProperty(navigator, 'audioSession', { value: { type: 'auto' }, configurable: true });
  window.persistAsked = 0;
  if (navigator.storage && navigator.storage.persist) {
    const real = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { ++window.persistAsked; return real(); };
  }
};

const server = await serve(site);
const problems = [];  // from the engine's own console, where its driver shows it
const browser = await launch(engine, need, { preload, problems, server });
let failed = false;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} [${engine}] ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = true;
  return ok;
}
// A drawn picture, not a blank or single-colour frame.
const drawn = (s) => s.std > 0.08 && s.colours > 200;
const consoleOf = (tab) => tab.eval(() => JSON.parse(sessionStorage.getItem('test.console') || '[]')).catch(() => []);
const errorsSeen = [];
const closeTab = async (tab) => {
  errorsSeen.push(...(await consoleOf(tab)).filter(([level]) => level === 'error').map(([, t]) => t));
  await tab.close();
};
// A tab whose store holds only `items` before the page first loads (as an earlier visit left
// it); the tabs of one engine share their store, and a tab may be an earlier one made blank.
async function tabWith(items = {}, session = {}) {
  const tab = await browser.newTab();
  await tab.goto(server.url + BLANK);
  await tab.eval(([items, session]) => {
    localStorage.clear();
    sessionStorage.clear();
    for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v);
    for (const [k, v] of Object.entries(session)) sessionStorage.setItem(k, v);
    return true;
  }, [items, session]);
  return tab;
}
const features = (tab) => tab.eval(() => ({
  vibrate: typeof navigator.vibrate === 'function', locks: !!navigator.locks, wakeLock: 'wakeLock' in navigator,
  persist: !!(navigator.storage && navigator.storage.persist), coarse: matchMedia('(pointer: coarse)').matches,
}));

// Each part in a tab of its own, closed however the part ends (an open tab would hold the
// game's lock and keep the next part's page waiting).
async function part(name, open, body) {
  let tab = null;
  try {
    tab = await open();
    await body(tab);
  } catch (e) {
    check(false, name, e.message);
  }
  if (tab) await closeTab(tab).catch(() => {});
}

// An earlier session's savings, as a script's `pref` line would give: enough medals to
// dribble on after every tackle until the shot.
await part('the walk through the page', () => tabWith({ 'dragflick.prefs': 'bronze=100000\n' }), async (tab) => {
  const p = phone(tab, shots, engine);
  await tab.goto(`${server.url}?seed=7`);
  await p.firstFrame(60000, { reloadOnce: true });
  const has = await features(tab);
  console.log(`     [${engine}] features: ${JSON.stringify(has)}`);
  let s = await p.state();
  check(s.mode === 'Start' && s.panels.frontMenu === true, 'the front menu after loading');
  await sleep(300);  // the menu settles
  let st = await p.shot('01-front');
  check(drawn(st), 'the front menu is drawn', JSON.stringify(st));
  // Sound and vibration live on the game's settings panel now, not in the page's corner.
  check(await tab.eval(() => ['sound', 'vibration'].every((id) => getComputedStyle(document.getElementById(id)).display === 'none')),
        "the page's own sound and vibration switches gave way to the settings panel");

  const audio = () => tab.eval(() => ({ made: !!(window.Module.dfAudio && window.Module.dfAudio.ctx), session: navigator.audioSession.type,
                                        persist: window.persistAsked }));
  const beforeTouch = await audio();
  check(!beforeTouch.made && beforeTouch.persist === 0, 'no sound and no storage request before the first touch', JSON.stringify(beforeTouch));

  // The rate link opens the store's page in a new tab, from the touch itself (a popup blocker
  // lets it through). The tab is not opened: there is no network.
  await tab.eval(() => {
    window.opened = [];
    window.open = (url, target) => {
      window.opened.push({ url, target, gesture: navigator.userActivation ? navigator.userActivation.isActive : null });
      return {};
    };
    return true;
  });
  await p.tap('FrontLevelManager.rateButtonPressed');
  // The press reaches the game at its next frame: a loaded machine draws late.
  const opened = await waitIn(tab, () => window.opened.length > 0 && window.opened, null, 5000, 'the rate link')
    .catch(() => tab.eval(() => window.opened));
  // A page's own TouchEvents (WebKit's driver) carry no user activation; a finger's do.
  check(opened.length === 1 && opened[0].url.includes('details?id=com.dragflick.game') && opened[0].target === '_blank' &&
        (opened[0].gesture !== false || !browser.trustedTouch), 'the rate link opens in a new tab, inside the touch', JSON.stringify(opened));

  const afterTouch = await audio();
  check(afterTouch.made && afterTouch.session === 'playback', 'the first touch makes the sound (as "playback" on iOS)', JSON.stringify(afterTouch));
  check(afterTouch.persist === (has.persist ? 1 : 0), has.persist ? 'the first touch asks once for the store to be kept'
                                                                : 'no storage.persist: nothing is asked', JSON.stringify(afterTouch));

  // The settings panel offers vibration only where the device can vibrate.
  await p.tap('SettingsPanel.menuGearPressed');
  s = await p.until('the settings panel', (s) => s.panels.settingsPanel === true);
  check((s.interactable['SettingsPanel.stepUp(2)'] === true) === has.vibrate,
        has.vibrate ? 'the settings panel offers vibration' : 'no Vibration API: the settings panel has no vibration row');
  await p.tapWhenReady('SettingsPanel.closeSettings');
  await p.until('the settings panel to close', (s) => s.panels.settingsPanel === false);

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

  // A loaded machine may draw the panel at the page's new size a few frames late, so a tap
  // that found the button where it was is tried again.
  const resume = async () => {
    for (let i = 0; ; ++i) {
      await sleep(200);
      await p.tapWhenReady('PausePanel.resumeButtonPressed');
      const s = await p.until('the pause panel to close', (s) => s.panels.pausePanel === false, 3000).catch((e) => e);
      if (!(s instanceof Error)) return;
      if (i === 2) throw s;
    }
  };

  // The back gesture acts as Esc: in the dribble it pauses.
  await tab.eval(() => { history.back(); return true; });
  s = await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000).catch(() => null);
  const url = await tab.url();
  check(s !== null && url.startsWith(server.url), 'the back gesture pauses and stays on the page', url);
  await resume();

  // Held sideways a phone asks to be turned upright, and the dribble pauses; a desktop
  // browser's wide window is no phone held sideways.
  await tab.setViewport(844, 390);
  s = await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000).catch(() => null);
  const turn = await tab.eval(() => getComputedStyle(document.getElementById('turn')).display);
  if (has.coarse) check(s !== null && turn === 'flex', 'held sideways it asks to turn upright and pauses', turn);
  else check(s === null && turn === 'none', 'a wide window with a mouse is not asked to turn', turn);
  await tab.setViewport(VIEWPORT.width, VIEWPORT.height);
  if (s !== null) await resume();

  // Hidden, the page pauses the dribble. The test tells the page it is hidden the way the
  // browser would (headless Chromium never hides a page by itself): the visibility state
  // changes and the event fires.
  const setHidden = (hidden) => tab.eval((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
  }, hidden);
  await setHidden(true);
  s = await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000).catch(() => null);
  check(s !== null, 'hiding the page shows the pause panel');
  await setHidden(false);
  await sleep(300);
  st = await p.shot('03-pause');
  check(drawn(st), 'the pause panel is drawn', JSON.stringify(st));
  s = await p.state();
  check(s.interactable['SettingsPanel.pauseGearPressed'] === true, 'the pause panel has the settings gear');
  check(await tab.eval(() => getComputedStyle(document.getElementById('save-replay')).display === 'none'),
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
    if (s.interactable[dribbleOn] === true && ++tackles === 1) {
      // A thumb still swiping over the freshly shown round-fail panel presses nothing: the
      // swipe starts on its buttons, and a drag is no tap.
      await p.swipe(70, 0);
      await p.swipe(0, -70);
      await sleep(300);
      const after = await p.state();
      check(after.mode === 'collison' && after.panels.roundFailPanel === true,
            'a swipe across the fresh round-fail panel fires none of its buttons', after.mode);
    }
    // Tapped until the button goes (a tap on a panel still fading in does nothing, and a
    // loaded machine is slow to act on one), so that one tackle is not counted as several.
    const pressed = s.interactable[closeAd] === true ? closeAd : dribbleOn;
    for (let tries = 0; tries < 5; ++tries) {
      await p.tap(pressed).catch(() => {});
      const gone = await p.until(`${pressed} to go`, (now) => now.interactable[pressed] !== true, 3000).then(() => true, () => false);
      if (gone) break;
    }
  }
  check(s.mode === 'Goal', 'the dribble reaches the goal', `${tackles} tackles on the way`);
  const pulses = await tab.eval(() => window.pulses);
  // Play is in real time, so a run may also get through untouched.
  if (tackles > 0 && has.vibrate) check(pulses.length >= 1, 'a tackle gives a haptic pulse', JSON.stringify(pulses));
  // The page plays in real time and a loaded machine draws fewer frames: swipe once the
  // shot clock runs, not after a fixed wait.
  await p.until('the shot clock', (s) => s.shotClockRunning === true, 10000);
  // The ball flies and scores in well under a second, faster than a loaded machine polls:
  // a watcher in the page looks at every drawn frame and keeps the first aimed target.
  await tab.eval(() => {
    window.aimed = null;
    const look = () => {
      const target = window.dragflickTest.state().ballTarget;
      if (target !== 'none') window.aimed = target;
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    return true;
  });
  await p.swipe(-60, -60);
  const aimed = await waitIn(tab, () => window.aimed, null, 3000, 'the aim').catch(() => 'none');
  // The target names the goal's corners as the keeper sees them: the script runner's
  // `swipe lefttop` gives the same.
  check(aimed === 'rightTop', 'a touch swipe up and left aims the shot there', aimed);
  st = await p.shot('04-shot');
  check(drawn(st), 'the shot is drawn', JSON.stringify(st));
  check(await tab.eval(() => window.mouseEvents) === 0, 'no touch arrived as a mouse event');

  // A lost WebGL context comes back and the game goes on drawing where it was.
  const before = (await p.state()).gameTime;
  await tab.eval(() => {
    window.lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.lose.loseContext();
    return true;
  });
  await sleep(300);
  await tab.eval(() => { window.lose.restoreContext(); return true; });
  await sleep(600);
  s = await p.state();
  st = await p.shot('05-restored');
  check(drawn(st) && s.gameTime > before, 'after a lost and restored context the game draws on',
        `game time ${before} -> ${s.gameTime}; ${JSON.stringify(st)}`);

  // A reload keeps the medals and the country.
  s = await p.state();
  const medals = [s.gold, s.silver, s.bronze], country = s.playerCountry;
  await tab.reload();
  await p.firstFrame();
  s = await p.state();
  check(JSON.stringify([s.gold, s.silver, s.bronze]) === JSON.stringify(medals) && s.playerCountry === country,
        'a reload keeps the medals and the chosen country', `${medals} ${country} -> ${[s.gold, s.silver, s.bronze]} ${s.playerCountry}`);

  // Offline: with the host gone, the service worker serves a second load.
  const controlled = await waitIn(tab, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null, null, 10000, 'the service worker')
    .catch(() => false);
  check(controlled, 'the service worker controls the page');
  server.setDown(true);
  await tab.reload().catch(() => {});
  const offline = await p.firstFrame().then(() => true, () => false);
  check(offline, 'with the host unreachable a second load still starts');
  server.setDown(false);
  if (offline) {
    st = await p.shot('06-offline');
    check(drawn(st), 'the offline page is drawn', JSON.stringify(st));
  }
});

// ?record=1: a replay saved on the pause panel replays natively and under node to the same
// log, and ends where the page was when it was saved.
await part('a replay saved from the page', () => tabWith(), async (tab) => {
  const p = phone(tab, shots, engine);
  await tab.goto(`${server.url}?record=1&seed=11`);
  await p.firstFrame();
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  await p.tapWhenReady('TournamentManager.startTournament(0)');
  await p.tapWhenReady('MatchStartPanel.startMatch');
  await p.until('the dribble', (s) => s.mode === 'Run');
  await p.swipe(70, 0);
  await p.until('a lane change', (s) => s.playerLane !== 'center', 3000);
  await sleep(500);
  await p.tap('PausePanel.pauseButtonPressed');
  await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000);
  await sleep(200);
  await p.shot('07-save-replay');
  // What the link would download, and the state in the same task as the save: no frame
  // runs between the two.
  await tab.eval(() => {
    const blobs = new Map(), create = URL.createObjectURL;
    URL.createObjectURL = (b) => { const u = create(b); blobs.set(u, b); return u; };
    HTMLAnchorElement.prototype.click = function () {
      window.stateAtSave = window.dragflickTest.state();
      blobs.get(this.href).text().then((text) => { window.saved = { name: this.download, text }; });
    };
    return true;
  });
  const b = await tab.eval(() => { const r = document.getElementById('save-replay').getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await tab.touch('start', b.x, b.y);
  await tab.touch('end', b.x, b.y);
  await tab.eval(() => { if (!window.saved) document.getElementById('save-replay').click(); return true; });  // a tap's click
  const saved = await waitIn(tab, () => window.saved, null, 5000, 'the saved replay');
  const atSave = await tab.eval(() => window.stateAtSave);
  check(saved.name === 'dragflick-replay.dfs' && /^seed 11$/m.test(saved.text) && atSave,
        '"save replay" on the pause panel downloads the recording', saved.name);
  const replay = path.join(mkdtempSync(path.join(tmpdir(), 'dragflick-page-')), 'dragflick-replay.dfs');
  writeFileSync(replay, `${saved.text}print\n`);
  const run = (runner) => execFileSync(path.join(root, runner), ['--headless', '--script', replay], { encoding: 'utf8' });
  const native = run('build/release/dragflick'), node = run('build/emscripten/dragflick-node');
  check(native === node, 'the saved replay gives the same log natively and under node');
  const printed = JSON.parse(native.trim().split('\n').pop());
  // Keys in a stable order: a WebDriver's JSON does not keep the page's.
  const canon = (v) => JSON.stringify(v, (k, x) => (x && typeof x === 'object' && !Array.isArray(x)
    ? Object.fromEntries(Object.keys(x).sort().map((k) => [k, x[k]])) : x));
  const differ = Object.keys(atSave).filter((k) => canon(atSave[k]) !== canon(printed[k]));
  check(atSave.mode === 'Run' && differ.length === 0, 'the replay ends in the state the page had at the save',
        differ.map((k) => `${k}: ${JSON.stringify(atSave[k])} vs ${JSON.stringify(printed[k])}`).join('; '));
});

// Without WebGL2 the page says so.
await part('without WebGL2', () => tabWith({}, { 'test.nowebgl2': '1' }), async (tab) => {
  await tab.goto(server.url);
  const text = await waitIn(tab, () => document.getElementById('failed').classList.contains('shown') &&
                                       document.getElementById('failed-text').textContent, null, 10000, 'the message').catch(() => '');
  check(text.includes('needs WebGL 2'), 'without WebGL2 a clear message', text);
  await tab.eval(() => { sessionStorage.removeItem('test.nowebgl2'); return true; });
});

// The browser's store keeps the promises of the file on disk.
const storeCase = (name, items, body) => part(name, () => tabWith(items), async (tab) => {
  const p = phone(tab, shots, engine);
  await tab.goto(server.url);
  await p.firstFrame();
  await body(p, async () => (await consoleOf(tab)).filter(([level]) => level === 'warn').map(([, t]) => t));
});

// A corrupt stored value: set aside, and the player told; the game starts with what it could read.
await storeCase('a corrupt store', { 'dragflick.prefs': 'PlayerCountry=2\ngold=#!?\n' }, async (p) => {
  const s = await p.state();
  const aside = await p.tab.eval(() => localStorage.getItem('dragflick.prefs.corrupt'));
  check(s.mode === 'Start' && s.playerCountry === 'Aus', 'a corrupt store starts the game with the values it could read', s.playerCountry);
  check(aside === 'PlayerCountry=2\ngold=#!?\n', 'the corrupt value is set aside whole', JSON.stringify(aside));
  const told = await p.tab.eval(() => document.getElementById('notice').textContent);
  check(told === 'A damaged save was set aside', 'the player is told, once', told);
});

// A save replaces the whole stored value with one setItem: no other item is written or removed.
await storeCase('a save', {}, async (p) => {
  await p.tab.eval(() => {
    window.storageCalls = [];
    const set = Storage.prototype.setItem, remove = Storage.prototype.removeItem;
    Storage.prototype.setItem = function (k, v) { if (this === localStorage) window.storageCalls.push(`setItem ${k}`); return set.call(this, k, v); };
    Storage.prototype.removeItem = function (k) { if (this === localStorage) window.storageCalls.push(`removeItem ${k}`); return remove.call(this, k); };
    return true;
  });
  await p.tap('FrontLevelManager.launchCountrySelector');
  await p.tapWhenReady('FrontLevelManager.handleCSpressed(3)');
  await p.until('the country', (s) => s.panels.countrySelector === false);
  const calls = await p.tab.eval(() => window.storageCalls.filter((c) => c.includes('dragflick.prefs')));
  check(calls.length === 1 && calls[0] === 'setItem dragflick.prefs', 'choosing a country is one setItem of the whole save', calls.join(', '));
});

// A refused write (quota, private mode): the value stays in memory and the game runs on.
await storeCase('a refused write', {}, async (p, warnings) => {
  await p.tab.eval(() => {
    localStorage.removeItem('dragflick.prefs');
    Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    return true;
  });
  await p.tap('FrontLevelManager.launchCountrySelector');
  await p.tapWhenReady('FrontLevelManager.handleCSpressed(3)');
  const s = await p.until('the country', (s) => s.panels.countrySelector === false);
  const stored = await p.tab.eval(() => localStorage.getItem('dragflick.prefs'));
  check(s.playerCountry !== 'India' && stored === null, 'a refused write keeps the choice in memory', `${s.playerCountry}, stored ${stored}`);
  const w = await warnings();
  check(w.some((w) => w.includes('could not save')), 'and says so', w.join(' | '));
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  const t = await p.until('the competitions', (s) => s.panels.tournamentPanel === true, 3000).catch(() => null);
  check(t !== null, 'the game goes on after a refused write');
});

// Two tabs: the second waits; taking the game over stops the first, which then saves nothing.
await storeCase('two tabs', {}, async (first) => {
  const second = await browser.newTab();
  try {
    await second.goto(server.url);
    await waitIn(second, () => document.getElementById('elsewhere').classList.contains('shown'), null, 30000, 'the notice');
    check(await second.eval(() => !window.Module), 'a second tab waits while the first plays');
    await second.eval(() => { document.getElementById('play-here').click(); return true; });
    // A tab a driver opened may stay in the background (WebKit's), drawing no frame: the
    // program running there is enough.
    await waitIn(second, () => !!(window.Module && window.Module._df_state), null, 20000, 'the second tab to start');
    await waitIn(first.tab, () => document.getElementById('elsewhere').classList.contains('shown'), null, 10000, 'the first tab to stop');
    const before = await first.tab.eval(() => localStorage.getItem('dragflick.prefs'));
    await first.tab.eval(() => { window.Module._df_set_sound(1); return true; });
    const frozen = await first.state();
    await sleep(300);
    check((await first.state()).gameTime === frozen.gameTime && before === await first.tab.eval(() => localStorage.getItem('dragflick.prefs')),
          'taking the game over in the second tab stops the first');
  } finally {
    await closeTab(second);
  }
});

// The progress code: the page's code starts the window's game (its headless runner here)
// from the same values, and the window's code the page's; a cut code changes nothing.
await part('the progress code', () => tabWith({ 'dragflick.prefs': 'gold=12\nsilver=3\nbronze=456\nPlayerCountry=5\nTournamentsUnlocked=3\nFriendlyMatchDifficulty=2\n' }), async (tab) => {
  const p = phone(tab, shots, engine);
  await tab.goto(server.url);
  await p.firstFrame();
  const fields = ['gold', 'silver', 'bronze', 'playerCountry', 'tournamentsUnlocked', 'friendlyMatchDifficulty', 'ratingsDone'];
  const pick = (s) => JSON.stringify(fields.map((f) => s[f]));
  const work = mkdtempSync(path.join(tmpdir(), 'dragflick-code-'));
  const script = (name, text) => { const f = path.join(work, name); writeFileSync(f, text); return f; };
  const native = (...a) => execFileSync(path.join(root, 'build/release/dragflick'), a, { encoding: 'utf8' });
  const lastState = (out) => JSON.parse(out.trim().split('\n').pop());

  // It lives on the game's settings panel, which opens the page's own panel (a field a
  // phone's keyboard types in).
  await p.tap('SettingsPanel.menuGearPressed');
  await p.tapWhenReady('SettingsPanel.progressCodePressed');
  await waitIn(tab, () => document.getElementById('progress-panel').classList.contains('shown'), null, 10000, 'the progress code panel');
  const code = await tab.eval(() => document.getElementById('progress-code').textContent);
  const inPage = await p.state();
  const inWindow = lastState(native('--headless', '--import-progress', code, '--script', script('print.dfs', 'print\n')));
  check(code && pick(inPage) === pick(inWindow), 'the page\'s progress code gives the window the same progress', `${code}: ${pick(inPage)} vs ${pick(inWindow)}`);

  const prefs = path.join(work, 'prefs.txt');
  native('--headless', '--prefs', prefs, '--script', script('set.dfs', 'pref gold 42\npref bronze 7\npref PlayerCountry 3\npref TournamentsUnlocked 2\npref Ratings 1\nframes 1\n'));
  const windowCode = native('--show-progress', '--prefs', prefs).trim();
  const fromWindow = lastState(native('--headless', '--prefs', prefs, '--script', script('print.dfs', 'print\n')));
  const use = (c) => tab.eval((c) => {
    document.getElementById('progress-input').value = c;
    document.getElementById('progress-use').click();
    return document.getElementById('progress-message').textContent;
  }, c);
  const stored = () => tab.eval(() => localStorage.getItem('dragflick.prefs'));
  const before = await stored();
  const refused = await use(windowCode.slice(0, -2));
  check(/not right/.test(refused) && before === await stored() && pick(await p.state()) === pick(inPage),
        'a cut code is refused with a clear message and changes nothing', refused);
  await use(windowCode.toLowerCase());
  await sleep(1500);  // the page starts again from the code
  await p.firstFrame();
  const after = await p.state();
  check(pick(after) === pick(fromWindow), 'the window\'s progress code gives the page the same progress', `${windowCode}: ${pick(after)} vs ${pick(fromWindow)}`);
  rmSync(work, { recursive: true, force: true });
});

problems.push(...errorsSeen);
check(problems.length === 0, 'the console shows no error', problems.slice(0, 5).join(' | '));
await browser.close();
await server.close();
console.log(`screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
