// One thin driver per browser engine, each opening tabs that do the same few things: go to a
// URL, run a function in the page, touch the screen with one finger, take a screenshot, resize
// the viewport, open a second tab. The walk (page.test.mjs) is written once against them.
//
//   chromium  Debian's chromium through playwright-core, headless, emulating a phone (DPR 3)
//   webkit    WebKitGTK's WebKitWebDriver (Safari's engine), plain W3C WebDriver over HTTP,
//             under an X display (xvfb-run)
//   gecko     Debian's firefox-esr through puppeteer-core (WebDriver BiDi), headed under an
//             X display: headless Firefox offers no WebGL2 here
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const ENGINES = ['chromium', 'webkit', 'gecko'];
export const VIEWPORT = { width: 390, height: 844 };

const which = (names) => {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return null;
};
const npm = (name) => {
  try {
    return createRequire(path.join(root, 'package.json'))(name);
  } catch {
    return null;
  }
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What an engine needs here, or why its test must skip.
export function requirements(engine) {
  if (engine === 'chromium') {
    const exe = process.env.DRAGFLICK_CHROMIUM || which(['chromium', 'chromium-browser', 'google-chrome']);
    if (!exe) return { skip: 'no Chromium on PATH (or DRAGFLICK_CHROMIUM)' };
    const pw = npm('playwright-core');
    if (!pw) return { skip: 'playwright-core is not installed (scripts/install-deps.sh web)' };
    return { exe, pw };
  }
  if (!process.env.DISPLAY) return { skip: `no X display for ${engine} (run under xvfb-run)` };
  if (engine === 'webkit') {
    const exe = which(['WebKitWebDriver']);
    return exe ? { exe } : { skip: 'no WebKitWebDriver (Debian webkit2gtk-driver)' };
  }
  if (engine === 'gecko') {
    const exe = process.env.DRAGFLICK_FIREFOX || which(['firefox-esr', 'firefox']);
    if (!exe) return { skip: 'no firefox-esr on PATH (or DRAGFLICK_FIREFOX)' };
    const pp = npm('puppeteer-core');
    if (!pp) return { skip: 'puppeteer-core is not installed (scripts/install-deps.sh web)' };
    return { exe, pp };
  }
  return { error: `no such engine: ${engine} (one of ${ENGINES.join(', ')})` };
}

// A function and its argument as a script the page runs; an async function is awaited.
const call = (fn, arg) => `(${fn})(${JSON.stringify(arg ?? null)})`;

// --- Chromium ---------------------------------------------------------------------------------
async function chromium({ exe, pw }, { preload, problems }) {
  const args = [
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await pw.chromium.launch({ executablePath: exe, headless: true, args });
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  if (preload) await context.addInitScript(call(preload));
  const tab = async (page) => {
    page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    const cdp = await context.newCDPSession(page);
    const kinds = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' };
    return {
      goto: (url) => page.goto(url, { waitUntil: 'commit' }),
      reload: () => page.reload({ waitUntil: 'commit' }),
      url: () => page.url(),
      eval: (fn, arg) => page.evaluate(call(fn, arg)),
      touch: (kind, x, y) => cdp.send('Input.dispatchTouchEvent', { type: kinds[kind], touchPoints: kind === 'end' ? [] : [{ x, y, id: 1 }] }),
      screenshot: () => page.screenshot(),
      setViewport: (w, h) => page.setViewportSize({ width: w, height: h }),
      close: () => page.close(),
      devtools: (method, params) => cdp.send(method, params),  // Chromium's own (the benchmark's throttling)
    };
  };
  return {
    name: 'chromium',
    trustedTouch: true,  // touches come from the browser, with user activation
    newTab: async () => tab(await context.newPage()),
    close: () => browser.close(),
  };
}

// --- WebKit -----------------------------------------------------------------------------------
const freePort = () => new Promise((done, fail) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => done(port)); });
  s.on('error', fail);
});

async function webkit({ exe }, { preload, server }) {
  const port = await freePort();
  const driver = spawn(exe, [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'ignore', 'inherit'], detached: true });
  const stop = () => { try { process.kill(-driver.pid); } catch {} };
  process.on('exit', stop);  // also when the test fails half-way
  const base = `http://127.0.0.1:${port}`;
  const wd = async (method, url, body) => {
    const r = await fetch(base + url, { method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body) });
    const out = await r.json();
    if (out.value && out.value.error) throw new Error(`WebDriver ${url}: ${out.value.error}: ${out.value.message}`);
    return out.value;
  };
  for (let t0 = Date.now(); ; await sleep(100)) {
    try { await wd('GET', '/status'); break; } catch (e) { if (Date.now() - t0 > 10000) throw e; }
  }
  // WebDriver has no script that runs before the page's own: the test server puts it in.
  server.setPreload(preload ? call(preload) : null);
  // MiniBrowser full screen: the window is the viewport, no toolbar. One session, so that its
  // tabs share storage and locks as a browser's do. Each tab is a window of its own: a
  // background tab may be suspended, and a command to it then waits for the page-load
  // timeout (kept to a minute, not the standard five).
  const s = await wd('POST', '/session', { capabilities: { alwaysMatch: {
    'webkitgtk:browserOptions': { args: ['--automation', '--full-screen'] }, pageLoadStrategy: 'eager',
    timeouts: { pageLoad: 60000, script: 30000 } } } });
  const S = `/session/${s.sessionId}`;
  let current = await wd('GET', `${S}/window`), firstHandle = current;
  const tab = async () => {
    const handle = firstHandle || (await wd('POST', `${S}/window/new`, { type: 'window' })).handle;
    firstHandle = null;
    // Every command goes to the current window: switch to this tab's first.
    const to = async () => {
      if (current !== handle) await wd('POST', `${S}/window`, { handle }), current = handle;
      return S;
    };
    const setViewport = async (w, h) => wd('POST', `${await to()}/window/rect`, { width: w, height: h });
    await setViewport(VIEWPORT.width, VIEWPORT.height);
    const run = async (script) => {
      const r = await wd('POST', `${await to()}/execute/async`, { args: [], script: `const done = arguments[0];
        Promise.resolve().then(() => ${script}).then((v) => done({ v: v === undefined ? null : v }), (e) => done({ e: String(e && e.message || e) }));` });
      if (r && 'e' in r) throw new Error(r.e);
      return r ? r.v : null;
    };
    return {
      goto: async (url) => wd('POST', `${await to()}/url`, { url }),
      reload: async () => wd('POST', `${await to()}/refresh`, {}),
      url: async () => wd('GET', `${await to()}/url`),
      eval: (fn, arg) => run(call(fn, arg)),
      // WebKitWebDriver's touch actions arrive as mouse events, so the touches are the
      // page's own TouchEvents, as a finger gives them.
      touch: (kind, x, y) => run(call(([kind, x, y]) => {
        const el = kind === 'start' ? document.elementFromPoint(x, y) || document.body : window.__touchTarget || document.body;
        window.__touchTarget = el;
        const t = document.createTouch(window, el, 1, x, y, x, y);
        const down = kind === 'end' ? document.createTouchList() : document.createTouchList(t);
        const type = { start: 'touchstart', move: 'touchmove', end: 'touchend' }[kind];
        el.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: down, targetTouches: down,
                                                changedTouches: document.createTouchList(t) }));
      }, [kind, x, y])),
      screenshot: async () => Buffer.from(await wd('GET', `${await to()}/screenshot`), 'base64'),
      setViewport,
      close: async () => {
        await to();
        await wd('DELETE', `${S}/window`).catch(() => {});
        const left = await wd('GET', `${S}/window/handles`).catch(() => []);
        if (left.length) await wd('POST', `${S}/window`, { handle: left[0] }), current = left[0];
      },
    };
  };
  return {
    name: 'webkit',
    trustedTouch: false,  // touches are the page's own events
    newTab: tab,
    close: async () => {
      await wd('DELETE', S).catch(() => {});
      stop();
    },
  };
}

// --- Gecko ------------------------------------------------------------------------------------
async function gecko({ exe, pp }, { preload, problems }) {
  const profile = mkdtempSync(path.join(tmpdir(), 'dragflick-firefox-'));
  const browser = await pp.launch({
    browser: 'firefox', executablePath: exe, headless: false, userDataDir: profile,
    extraPrefsFirefox: { 'webgl.force-enabled': true, 'dom.w3c_touch_events.enabled': 1 },
  });
  const tab = async (page) => {
    page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await page.setViewport(VIEWPORT);
    if (preload) await page.evaluateOnNewDocument(call(preload));
    return {
      goto: (url) => page.goto(url, { waitUntil: 'domcontentloaded' }),
      reload: () => page.reload({ waitUntil: 'domcontentloaded' }),
      url: () => page.url(),
      eval: (fn, arg) => page.evaluate(call(fn, arg)),
      touch: (kind, x, y) => (kind === 'start' ? page.touchscreen.touchStart(x, y)
                              : kind === 'move' ? page.touchscreen.touchMove(x, y) : page.touchscreen.touchEnd()),
      screenshot: async () => Buffer.from(await page.screenshot()),
      setViewport: (w, h) => page.setViewport({ width: w, height: h }),
      close: () => page.close(),
    };
  };
  let first = (await browser.pages())[0];
  return {
    name: 'gecko',
    trustedTouch: true,
    newTab: async () => {
      const page = first || await browser.newPage();
      first = null;
      return tab(page);
    },
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A browser of `engine` whose every new document first runs `preload` (a function), reporting
// console errors and page errors to `problems` where the engine's driver can see them.
// The last open tab is never closed (Firefox keeps it open, WebDriver ends the session with
// it): it goes blank, and the next new tab is that one.
export async function launch(engine, need, { preload = null, problems = [], server } = {}) {
  const browser = await { chromium, webkit, gecko }[engine](need, { preload, problems, server });
  const open = new Set();
  let spare = null;
  return {
    ...browser,
    newTab: async () => {
      const tab = spare || await browser.newTab();
      spare = null;
      open.add(tab);
      return {
        ...tab,
        close: async () => {
          open.delete(tab);
          if (open.size) return tab.close();
          await tab.goto('about:blank');
          spare = tab;
        },
      };
    },
  };
}
