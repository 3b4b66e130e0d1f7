// The Chromium-only helpers the hardening test drives the page with: the page served by
// scripts/serve-web.py and headless Chromium through playwright-core, emulating a phone.
// (The page test runs in every engine through engines.mjs and browser.mjs.)
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, writeFileSync } from 'node:fs';
import { decodePng, stats } from './png.mjs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const SKIP = 77;
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Chromium from DRAGFLICK_CHROMIUM, else the first chromium or google-chrome on PATH.
export function findChromium() {
  if (process.env.DRAGFLICK_CHROMIUM) return process.env.DRAGFLICK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return null;
}

export function loadPlaywright() {
  try {
    return createRequire(path.join(root, 'package.json'))('playwright-core');
  } catch {
    return null;
  }
}

// What a test needs, or why it must skip.
export function requirements(site) {
  if (!existsSync(path.join(site, 'index.html'))) return { error: `no page in ${site} (make web)` };
  const chromium = findChromium();
  if (!chromium) return { skip: 'no Chromium on PATH (or DRAGFLICK_CHROMIUM)' };
  const pw = loadPlaywright();
  if (!pw) return { skip: 'playwright-core is not installed (scripts/install-deps.sh web)' };
  return { chromium, pw };
}

export async function serve(site) {
  const child = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', site], {
    stdio: ['ignore', 'pipe', 'inherit'],
    env: { ...process.env, DRAGFLICK_SERVE_QUIET: '1' },
  });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/[^\s]+/);
      if (m) resolve(m[0]);
    });
    child.on('exit', (code) => reject(new Error(`serve-web.py exited with ${code}`)));
  });
  return { url, close: () => child.kill() };
}

// Software GL through ANGLE's SwiftShader; no network but the page's own server.
export async function launch(pw, chromium, extraArgs = []) {
  const args = [...extraArgs,
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return pw.chromium.launch({ executablePath: chromium, headless: true, args });
}

// At pixel ratio 1: what these tests drive does not depend on it, and the software renderer
// then draws a ninth of the pixels, so a two-core machine keeps its frames coming. The page
// walk (engines.mjs) plays at a phone's ratio of 3.
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 1,
  isMobile: true,
  hasTouch: true,
};

// A page on a phone, with what a test does there: read the state dump, wait for a state,
// tap a button and swipe with a finger (real touch events), save a screenshot and sum it up.
// Console errors and page errors are added to `problems`.
export async function phone(context, problems, shots) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  const state = () => page.evaluate(() => window.dragflickTest.state());
  const touch = (type, x, y) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  const until = async (what, test, ms = 20000) => {
    const t0 = Date.now();
    for (;;) {
      const s = await state();
      if (test(s)) return s;
      if (Date.now() - t0 > ms) throw new Error(`waited ${ms} ms for ${what}; mode ${s.mode}`);
      await page.waitForTimeout(50);
    }
  };
  const tap = async (label) => {
    // A popup may still be growing into place: wait until a finger could reach the button.
    let at = null;
    for (const t0 = Date.now(); !at && Date.now() - t0 < 5000; await page.waitForTimeout(50))
      at = await page.evaluate((l) => window.dragflickTest.buttonCentre(l), label);
    if (!at) throw new Error(`no button to tap: ${label}`);
    await touch('touchStart', at.x, at.y);
    await page.waitForTimeout(40);
    await touch('touchEnd', at.x, at.y);
    await page.waitForTimeout(60);
  };
  const tapWhenReady = async (label) => {
    await until(`${label} to be tappable`, (s) => s.interactable[label] === true);
    await tap(label);
  };
  // A finger's swipe from the middle of the screen: six moves a drawn frame apart, so each
  // reaches the game in a frame of its own, as a finger's would, even on a loaded machine
  // that draws far fewer than 60 frames a second.
  const nextFrame = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  const swipe = async (dx, dy) => {
    const x = 195, y = 520;
    await touch('touchStart', x, y);
    for (let i = 1; i <= 6; ++i) {
      await nextFrame();
      await touch('touchMove', x + (dx * i) / 6, y + (dy * i) / 6);
    }
    await nextFrame();
    await touch('touchEnd', x + dx, y + dy);
  };
  const firstFrame = () =>
    page.waitForFunction(() => !document.getElementById('loading').classList.contains('shown') &&
                               window.dragflickTest && window.Module && window.Module._df_state,
                         null, { timeout: 20000 });
  const shot = async (name) => {
    const file = path.join(shots, `${name}.png`);
    const png = await page.screenshot();
    writeFileSync(file, png);
    return stats(decodePng(png));
  };
  return { page, state, until, tap, tapWhenReady, swipe, firstFrame, shot };
}
