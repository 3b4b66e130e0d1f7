// The same game at 60, 90, 120 and 144 Hz: the page's frame loop driven by a display clock
// of the test's own (requestAnimationFrame replaced), the same touches at the same moments,
// and the recorded sessions and the state dumps compared. Headless Chromium.
//
//   node tests/web/frame-rates.test.mjs SITE_FOLDER
//
// Exit 0 passed, 1 failed, 77 skipped (no Chromium or no playwright-core).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { SKIP, requirements, launch, serve } from './browser.mjs';
import { BLANK } from './server.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
if (!existsSync(path.join(site, 'index.html'))) {
  console.error(`frame rates: no page in ${site} (make web)`);
  process.exit(1);
}
const need = requirements('chromium');
if (need.skip) {
  console.log(`frame rates skipped: ${need.skip}`);
  process.exit(SKIP);
}

// The display: the frame callbacks the page asked for run at the display's times. The plan's
// touches (the page's own TouchEvents) come between frames, each once the game has run the
// step it follows: a real finger's moment falls between other steps at another rate, which
// would be another session.
const preload = () => {
  let queue = [];
  window.requestAnimationFrame = (cb) => queue.push(cb);
  window.cancelAnimationFrame = () => {};
  const canvas = () => document.getElementById('canvas');
  const touch = (type, x, y) => {
    const t = new Touch({ identifier: 1, target: canvas(), clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y });
    const down = type === 'touchend' ? [] : [t];
    canvas().dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: down, targetTouches: down, changedTouches: [t] }));
  };
  window.display = {
    waiting: () => queue.length > 0,
    // The plan: [step, 'tap', label] or [step, 'touchstart' | 'touchmove' | 'touchend', x, y].
    play(hz, plan, ms) {
      const todo = plan.map((e) => [...e]);
      const missed = [];
      for (let i = 1; i * 1000 / hz <= ms; ++i) {
        const steps = (window.Module.page.stepsRun || 0);
        while (todo.length && todo[0][0] <= steps) {
          const [at, kind, a, b] = todo.shift();
          if (kind !== 'tap') { touch(kind, a, b); continue; }
          const c = window.dragflickTest.buttonCentre(a);
          if (!c) { missed.push(a); continue; }
          touch('touchstart', c.x, c.y);
          todo.unshift([at + 6, 'touchend', c.x, c.y]);
        }
        const due = queue;
        queue = [];
        for (const cb of due) cb(i * 1000 / hz);
      }
      return { missed, steps: window.Module.page.stepsRun };
    },
  };
};

const server = await serve(site);
let failed = false;
const check = (ok, what, detail = '') => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = true;
};

const at = (seconds) => Math.round(seconds * 60);  // the step
const swipe = (dx, seconds) => [
  [at(seconds), 'touchstart', 98, 260],
  ...[1, 2, 3, 4, 5, 6].map((i) => [at(seconds) + 2 * i, 'touchmove', 98 + (dx * i) / 6, 260]),
  [at(seconds) + 15, 'touchend', 98 + dx, 260],
];
const PLAN = [
  [at(1), 'tap', 'FrontLevelManager.handlePlayButtonPressed'],
  [at(2.5), 'tap', 'TournamentManager.startTournament(0)'],
  [at(4), 'tap', 'MatchStartPanel.startMatch'],
  ...swipe(-35, 8.5), ...swipe(35, 9.5), ...swipe(35, 10.5),
];
const SECONDS = 11.5;

// One browser for the four rates (its start is most of the test's time); each rate in a
// tab of its own, with the store emptied first, so that each plays a first session.
const browser = await launch('chromium', need, { preload, server });
let last = null;
async function play(hz) {
  const tab = await browser.newTab();
  if (last) await last.close();  // its game's lock goes with it
  last = tab;
  // A small screen: every drawn frame costs software GL its pixels.
  await tab.setViewport(195, 422);
  await tab.goto(server.url + BLANK);
  await tab.eval(() => { localStorage.clear(); sessionStorage.clear(); return true; });
  await tab.goto(`${server.url}?seed=5&record=1`);
  // Until the program runs and waits for its first frame.
  for (let t0 = Date.now(); !(await tab.eval(() => !!(window.Module && window.Module._df_state && window.display.waiting()))); ) {
    if (Date.now() - t0 > 20000) throw new Error('the page did not start');
    await new Promise((done) => setTimeout(done, 50));
  }
  const t0 = Date.now();
  const { missed, steps } = await tab.eval(([hz, plan, ms]) => window.display.play(hz, plan, ms), [hz, PLAN, SECONDS * 1000]);
  if (missed.length) throw new Error(`${hz} Hz: no button to tap: ${missed.join(', ')}`);
  console.log(`     ${hz} Hz: ${SECONDS} s of display time, ${steps} steps, in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  const out = await tab.eval(() => ({ state: window.dragflickTest.state(), replay: UTF8ToString(window.Module._df_save_replay()) }));
  if (process.env.DRAGFLICK_SHOW) console.log(out.replay);
  return { ...out, steps };
}

try {
  const runs = {};
  for (const hz of [60, 90, 120, 144]) runs[hz] = await play(hz);
  const base = runs[60];
  check(base.state.mode === 'Run' && base.state.playerLane !== 'center' && /press/.test(base.replay),
        'at 60 Hz the touches start a friendly and change lanes', `${base.state.mode}, lane ${base.state.playerLane}`);
  // The recordings up to the last touch; after it only a count of frames, which a rate may
  // end a step sooner or later.
  const upToLastTouch = (replay) => replay.slice(0, replay.lastIndexOf('release'));
  for (const hz of [90, 120, 144]) {
    const r = runs[hz];
    check(Math.abs(r.steps - SECONDS * 60) <= 1, `${hz} Hz runs 60 steps a second`, `${r.steps} steps in ${SECONDS} s`);
    check(upToLastTouch(r.replay) === upToLastTouch(base.replay), `${hz} Hz records the same session as 60 Hz`);
    // One step more or less at the end moves the clock and the distance, not the game.
    const moving = r.steps === base.steps ? [] : ['gameTime', 'goalDistance', 'goalDistanceLabel', 'activeEnemies', 'activeMedals', 'figures'];
    const differ = Object.keys(base.state).filter((k) => !moving.includes(k) && JSON.stringify(base.state[k]) !== JSON.stringify(r.state[k]));
    check(differ.length === 0, `${hz} Hz ends in the same state as 60 Hz`, differ.join(', '));
  }
} catch (e) {
  check(false, 'the page at four frame rates', e.message);
}
await browser.close();
await server.close();
process.exit(failed ? 1 : 0);
