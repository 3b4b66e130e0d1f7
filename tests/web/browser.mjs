// Shared by the page test and the web benchmark: what a test does on the page in any engine
// (tests/web/engines.mjs): read the state dump, wait for a state, tap a button and swipe with a
// finger (touch events), save a screenshot and sum it up.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { decodePng, stats } from './png.mjs';

export const SKIP = 77;
export { serve } from './server.mjs';
export { ENGINES, VIEWPORT, requirements, launch } from './engines.mjs';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Waits until `fn` run in the page gives a true value, and returns it; throws after `ms`.
export async function waitIn(tab, fn, arg, ms, what) {
  const t0 = Date.now();
  for (;;) {
    const v = await tab.eval(fn, arg).catch(() => null);
    if (v) return v;
    if (Date.now() - t0 > ms) throw new Error(`waited ${ms} ms for ${what}`);
    await sleep(50);
  }
}

export function phone(tab, shots, engine) {
  const state = () => tab.eval(() => window.dragflickTest.state());
  const until = async (what, test, ms = 20000) => {
    const t0 = Date.now();
    for (;;) {
      const s = await state();
      if (test(s)) return s;
      if (Date.now() - t0 > ms) throw new Error(`waited ${ms} ms for ${what}; mode ${s.mode}`);
      await sleep(50);
    }
  };
  const centre = (label) => tab.eval((l) => window.dragflickTest.buttonCentre(l), label);
  const tap = async (label) => {
    // A popup may still be growing into place: wait until a finger could reach the button.
    let at = null;
    for (const t0 = Date.now(); !at && Date.now() - t0 < 5000; await sleep(50)) at = await centre(label);
    if (!at) throw new Error(`no button to tap: ${label}`);
    await tab.touch('start', at.x, at.y);
    await sleep(40);
    await tab.touch('end', at.x, at.y);
    await sleep(60);
  };
  const tapWhenReady = async (label) => {
    await until(`${label} to be tappable`, (s) => s.interactable[label] === true);
    await tap(label);
  };
  // A finger's swipe from the middle of the screen: six moves a drawn frame apart, so each
  // reaches the game in a frame of its own, as a finger's would, even on a loaded machine
  // that draws far fewer than 60 frames a second.
  const nextFrame = () => tab.eval(() => new Promise((done) => requestAnimationFrame(() => done(true))));
  const swipe = async (dx, dy) => {
    const x = 195, y = 520;
    await tab.touch('start', x, y);
    for (let i = 1; i <= 6; ++i) {
      await nextFrame();
      await tab.touch('move', x + (dx * i) / 6, y + (dy * i) / 6);
    }
    await nextFrame();
    await tab.touch('end', x + dx, y + dy);
  };
  // On a timeout, what the page showed then: a stall and a crash look alike from outside.
  const shown = () => tab.eval(() => JSON.stringify({
    ready: document.readyState, loading: document.getElementById('loading').innerText.trim().replace(/\s+/g, ' '),
    module: !!window.Module, state: !!(window.Module && window.Module._df_state),
    worker: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
    console: JSON.parse(sessionStorage.getItem('test.console') || '[]').slice(-5),
  })).catch((why) => `no answer: ${why.message}`);
  const drawnOnce = (ms) => waitIn(tab, () => !document.getElementById('loading').classList.contains('shown') &&
                                          !!(window.Module && window.Module._df_state && window.dragflickTest), null, ms, 'the first frame');
  // `reloadOnce`: WebKit under automation has, rarely and only in whole-suite runs, sat on a
  // first load for minutes; a second load then starts. Where a part does not depend on what
  // the first load did, it says so and loads again once, printing what the page showed.
  const firstFrame = async (ms = 60000, { reloadOnce = false } = {}) => {
    try {
      return await drawnOnce(ms);
    } catch (e) {
      const seen = await shown();
      if (!reloadOnce) throw new Error(`${e.message}; the page: ${seen}`);
      console.log(`     [${engine}] SLOW: ${e.message}; the page: ${seen}; loading it again`);
      await tab.reload();
      return drawnOnce(ms).catch(async (again) => { throw new Error(`${again.message} twice; the page: ${await shown()}`); });
    }
  };
  const shot = async (name) => {
    const png = await tab.screenshot();
    writeFileSync(path.join(shots, `${name}.png`), png);
    return stats(decodePng(png));
  };
  return { tab, engine, state, until, tap, tapWhenReady, swipe, nextFrame, firstFrame, shot };
}
