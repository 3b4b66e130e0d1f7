// The page against a hostile host, network and browser: updates under three header
// policies, broken deploys and downloads, a context lost while loading, two tabs without Web
// Locks, a sandboxed frame, odd stored values, the other-tab cover, the CSP and odd seeds.
// Served by tests/web/hostile-server.mjs, in headless Chromium as a phone.
//
//   node tests/web/hardening.test.mjs SITE_FOLDER [POLICY_FILE]
//
// Exit 0 passed, 1 failed, 77 skipped (no Chromium or no playwright-core).
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { SKIP, requirements, launch, phone, PHONE } from './chromium.mjs';
import { POLICIES, broken, hostileServer, nextVersion, scratch } from './hostile-server.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const policyFile = process.argv[3];
const need = requirements(site);
if (need.skip) {
  console.log(`hardening test skipped: ${need.skip}`);
  process.exit(SKIP);
}
if (need.error) {
  console.error(`hardening test: ${need.error}`);
  process.exit(1);
}

const work = scratch();
const A = site, B = nextVersion(A, path.join(work, 'B'), 'B');
const server = await hostileServer(A);
const shots = path.join(work, 'shots');
mkdirSync(shots);
// lan.test: this machine under a name that is no secure context (plain HTTP on a LAN).
const browser = await launch(need.pw, need.chromium, ['--host-resolver-rules=MAP lan.test 127.0.0.1']);
const problems = [];
let failed = false;

// DRAGFLICK_ONLY=regex runs only the parts it names (while working on one).
const want = (part) => !process.env.DRAGFLICK_ONLY || new RegExp(process.env.DRAGFLICK_ONLY).test(part);

const t0 = Date.now();
function check(ok, what, detail = '') {
  const at = ((Date.now() - t0) / 1000).toFixed(1);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''} [${at} s]`);
  if (!ok) failed = true;
  return ok;
}

// Which build each file is, by its hash.
const hex = (b) => createHash('sha256').update(b).digest('hex');
const label = {};
for (const [name, folder] of [['A', A], ['B', B]])
  for (const f of ['index.html', 'dragflick.js', 'dragflick.wasm']) label[hex(readFileSync(path.join(folder, f)))] = name;

// What the page runs and what its worker keeps: the build of the page itself, of the program
// files as the page gets them now, and of every program file in the worker's caches.
async function builds(page) {
  const hashes = await page.evaluate(async () => {
    const h = async (r) => [...new Uint8Array(await crypto.subtle.digest('SHA-256', await r.arrayBuffer()))]
      .map((b) => b.toString(16).padStart(2, '0')).join('');
    const out = { page: [...document.childNodes].some((n) => n.nodeType === 8 && n.data.includes('build B')) ? 'B' : 'A',
                  served: [], cached: [] };
    for (const f of ['dragflick.js', 'dragflick.wasm']) out.served.push(await h(await fetch(f)));
    for (const k of await caches.keys()) {
      const c = await caches.open(k), files = [];
      for (const r of await c.keys())
        if (/(dragflick\.(js|wasm)|index\.html|\/)$/.test(r.url)) files.push(await h(await c.match(r)));
      out.cached.push(files);
    }
    return out;
  });
  const name = (x) => label[x] || '?';
  return { page: hashes.page, served: hashes.served.map(name), cached: hashes.cached.map((c) => c.map(name)) };
}
// The page and what it is served are one build, and each cache holds one build (the
// running one, and a new one waiting); `only`: nothing but the running build is kept.
const whole = (b, want, only = false) => b.page === want && b.served.every((x) => x === want) &&
  b.cached.some((c) => c.length > 0 && c.every((x) => x === want)) &&
  b.cached.every((c) => c.length > 0 && c.every((x) => x === c[0])) && (!only || b.cached.length === 1);

async function fresh(options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const p = await phone(context, problems, shots);
  return { context, p };
}
const updateOffered = (p, ms = 15000) => p.page.waitForFunction(
  () => document.getElementById('update')?.classList.contains('shown'), null, { timeout: ms }).then(() => true, () => false);
// The worker has looked for a new version and is done installing it (or failing to).
const updateChecked = (p) => p.page.evaluate(async () => {
  const reg = await navigator.serviceWorker.getRegistration();
  await reg.update().catch(() => {});
  for (let i = 0; i < 200 && reg.installing; ++i) await new Promise((r) => setTimeout(r, 50));
});
const controlled = (p) => p.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
const failedText = (p, ms = 10000) => p.page.waitForFunction(() => document.getElementById('failed')?.classList.contains('shown') &&
  document.getElementById('failed-text').textContent, null, { timeout: ms }).then((h) => h.jsonValue(), () => null);

// 1. An update under each header policy: the page plays the old build whole until, on the
// front menu, it offers the new one, which then comes whole.
for (const policy of Object.keys(POLICIES).filter(() => want('update'))) {
  const { context, p } = await fresh();
  try {
    server.state.policy = policy;
    server.deploy(A);
    server.state.hits = [];
    await p.page.goto(server.url);
    await p.firstFrame();
    await controlled(p);
    if (policy === 'serve-web') {
      const first = server.state.hits.filter((h) => h === '/' || h === '/index.html').length;
      const icons = server.state.hits.filter((h) => /icon-(192|512)/.test(h)).length;
      check(first === 2 && icons === 0, 'a first visit fetches the page twice (the navigation and the worker) and no icon ahead',
            server.state.hits.join(' '));
    }
    await p.page.reload();
    await p.firstFrame();
    server.deploy(B);
    let mixed = null;
    for (let i = 0; i < 2; ++i) {
      await p.page.reload();
      await p.firstFrame();
      const b = await builds(p.page);
      if (!whole(b, b.page)) mixed = b;
    }
    await updateChecked(p);
    const offered = await updateOffered(p);
    const before = await builds(p.page);
    check(!mixed && offered && whole(before, 'A'), `${policy}: reloads after a deploy play the old build whole and offer the new one`,
          JSON.stringify(mixed || before));
    if (offered) {
      await Promise.all([p.page.waitForEvent('load'), p.page.tap('#update')]);
      await p.firstFrame();
      const after = await builds(p.page);
      check(whole(after, 'B', true), `${policy}: tapping the offer restarts into the new build, whole`, JSON.stringify(after));
    }
  } catch (e) {
    check(false, `${policy}: an update`, e.message);
  }
  await context.close();
}
server.state.policy = 'serve-web';

// A new version waits while a match is on.
if (want('update')) {
  const { context, p } = await fresh();
  try {
    server.deploy(A);
    await p.page.goto(`${server.url}?seed=3`);
    await p.firstFrame();
    await controlled(p);
    await p.tap('FrontLevelManager.handlePlayButtonPressed');
    await p.tapWhenReady('TournamentManager.startTournament(0)');
    server.deploy(B);
    await updateChecked(p);
    check(!(await updateOffered(p, 1500)), 'no new version is offered while a match is on');
  } catch (e) {
    check(false, 'an update during a match', e.message);
  }
  await context.close();
}

// 2. Broken deploys after a visit: the worker keeps the old build whole, and takes the new one
// once it is whole. 3. On a first visit: a clear message with Retry, which then plays.
const FAULTS = ['cut .wasm', 'HTML as .wasm', 'cut .js', 'half-way deploy'];
for (const fault of FAULTS.filter(() => want('fault'))) {
  const bad = broken(B, A, fault, path.join(work, fault.replace(/\W+/g, '-')));
  {
    const { context, p } = await fresh();
    try {
      server.deploy(A);
      await p.page.goto(server.url);
      await p.firstFrame();
      await controlled(p);
      server.deploy(bad);
      await p.page.reload();
      await p.firstFrame();
      await updateChecked(p);
      await p.page.reload();
      const started = await p.firstFrame().then(() => true, () => false);
      const during = started ? await builds(p.page) : null;
      server.deploy(B);
      await updateChecked(p);
      const offered = await updateOffered(p);
      if (offered) {
        await Promise.all([p.page.waitForEvent('load'), p.page.tap('#update')]);
        await p.firstFrame();
      }
      const after = offered ? await builds(p.page) : null;
      check(started && whole(during, 'A', true) && offered && whole(after, 'B', true),
            `${fault} after a visit: the old build plays whole, and the mended deploy comes whole`,
            JSON.stringify({ during, after }));
    } catch (e) {
      check(false, `${fault} after a visit`, e.message);
    }
    await context.close();
  }
  {
    const { context, p } = await fresh();
    try {
      server.deploy(bad);
      await p.page.goto(server.url);
      const text = await failedText(p);
      const retry = await p.page.evaluate(() => getComputedStyle(document.getElementById('retry')).display !== 'none').catch(() => false);
      server.deploy(B);
      if (retry) await Promise.all([p.page.waitForEvent('load'), p.page.tap('#retry')]);
      const started = retry && await p.firstFrame().then(() => true, () => false);
      check(text && /could not be downloaded whole/.test(text) && started, `${fault} on a first visit: a clear message, and Retry plays`,
            text || 'no message');
    } catch (e) {
      check(false, `${fault} on a first visit`, e.message);
    }
    await context.close();
  }
}

// A download that stops half-way fails after a while, with Retry.
if (want('fault')) {
  const { context, p } = await fresh();
  try {
    server.deploy(A);
    server.state.stall = 'dragflick.wasm';
    await p.page.addInitScript(() => { window.dragflickStallMs = 1500; });
    await p.page.goto(server.url);
    const text = await failedText(p);
    check(text && /download stopped/.test(text), 'a download that stops gives a message after a while', text || 'none');
  } catch (e) {
    check(false, 'a stalled download', e.message);
  }
  server.state.stall = null;
  await context.close();
}

// 4. A WebGL context lost while the program loads comes back, and the game draws.
if (want('context')) {
  const { context, p } = await fresh();
  try {
    server.deploy(A);
    await p.page.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (...a) {
        const gl = get.apply(this, a);
        if (gl && !window.lostOnce) {
          window.lostOnce = true;
          const lose = gl.getExtension('WEBGL_lose_context');
          lose.loseContext();
          setTimeout(() => lose.restoreContext(), 1500);
        }
        return gl;
      };
    });
    await p.page.goto(server.url);
    await p.firstFrame();
    await p.page.waitForTimeout(300);
    const st = await p.shot('lost-while-loading');
    check(st.std > 0.08 && st.colours > 200, 'a context lost while loading comes back and the game draws', JSON.stringify(st));
  } catch (e) {
    check(false, 'a context lost while loading', e.message);
  }
  await context.close();
}

// 5. A touch the system cancels presses nothing. 6. The page pauses the dribble with a
// finger held down: hidden, or turned sideways.
if (want('touch')) {
  const { context, p } = await fresh();
  try {
    await p.page.addInitScript(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
    });
    const cdp = await context.newCDPSession(p.page);
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchStart' ? [{ x, y, id: 1 }] : [] });
    await context.addInitScript(() => {
      if (localStorage.getItem('dragflick.prefs') === null) localStorage.setItem('dragflick.prefs', 'bronze=100000\n');
    });
    await p.page.goto(`${server.url}?seed=5`);
    await p.firstFrame();
    const play = await p.page.evaluate(() => window.dragflickTest.buttonCentre('FrontLevelManager.handlePlayButtonPressed'));
    await touch('touchStart', play.x, play.y);
    await p.page.waitForTimeout(100);
    await touch('touchCancel');
    await p.page.waitForTimeout(300);
    let s = await p.state();
    check(s.panels.tournamentPanel === false && s.panels.frontMenu === true, 'a cancelled touch on Play presses nothing');
    if (s.panels.frontMenu !== true) {  // it did press: start again from the front menu
      await p.page.reload();
      await p.firstFrame();
    }
    await p.tap('FrontLevelManager.handlePlayButtonPressed');
    await p.tapWhenReady('TournamentManager.startTournament(0)');
    await p.tapWhenReady('MatchStartPanel.startMatch');
    await p.until('the dribble', (s) => s.mode === 'Run');
    const setHidden = (hidden) => p.page.evaluate((hidden) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const resume = async () => {
      await p.page.waitForTimeout(200);
      await p.tap('PausePanel.resumeButtonPressed');
      await p.until('the pause panel to close', (s) => s.panels.pausePanel === false, 5000);
    };
    for (const [what, away, back] of [
      ['hidden', () => setHidden(true), () => setHidden(false)],
      ['turned sideways', () => p.page.setViewportSize({ width: 844, height: 390 }), () => p.page.setViewportSize(PHONE.viewport)],
    ]) {
      await p.until('the dribble', (s) => s.mode === 'Run' && s.panels.pausePanel === false, 10000);
      await touch('touchStart', 195, 600);
      await away();
      s = await p.until('the pause panel', (s) => s.panels.pausePanel === true, 3000).catch(() => null);
      const t0 = (await p.state()).gameTime;
      await p.page.waitForTimeout(500);
      const t1 = (await p.state()).gameTime;
      check(s !== null && t1 === t0, `with a finger held down, ${what}: the dribble pauses`, `game time ${t0} -> ${t1}`);
      await touch('touchEnd');
      await back();
      if (s && what === 'hidden') await resume();
    }
    const violations = await p.page.evaluate(() => window.violations);
    check(violations.length === 0, 'playing breaks nothing of the Content-Security-Policy', violations.join(' '));
  } catch (e) {
    check(false, 'cancelled and held touches', e.message);
  }
  await context.close();
}

// 11. The other-tab cover: the first tab's toggles go, and the waiting tab loads no program.
if (want('tabs')) {
  const { context, p } = await fresh();
  try {
    await p.page.goto(server.url);
    await p.firstFrame();
    const second = await context.newPage();
    const fetched = [];
    second.on('request', (r) => { if (/dragflick\.(js|wasm)/.test(r.url())) fetched.push(r.url()); });
    await second.goto(server.url);
    await second.waitForFunction(() => document.getElementById('elsewhere').classList.contains('shown'), null, { timeout: 10000 });
    await second.waitForTimeout(500);
    check(fetched.length === 0, 'a waiting tab downloads no program', fetched.join(' '));
    await second.click('#play-here');
    await p.page.waitForFunction(() => document.getElementById('elsewhere').classList.contains('shown'), null, { timeout: 10000 });
    // Sound and vibration are on the game's settings panel; what the corner still holds
    // (progress code, save replay) must not sit over the cover either.
    const top = await p.page.evaluate(() => {
      const t = document.getElementById('toggles');
      if (!t.classList.contains('shown')) return false;
      const r = t.getBoundingClientRect();
      return document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2)?.closest('#toggles') !== null;
    });
    check(!top, 'the toggles of a tab taken over are not over its cover');
    await second.close();
  } catch (e) {
    check(false, 'the other-tab cover', e.message);
  }
  await context.close();
}

// 7. Plain HTTP (no Web Locks, no worker): still one tab plays and saves.
if (want('tabs')) {
  const { context, p } = await fresh();
  const lan = `http://lan.test:${server.port}/`;
  try {
    await p.page.goto(lan);
    await p.firstFrame();
    const plain = await p.page.evaluate(() => !window.isSecureContext && !navigator.locks);
    const second = await context.newPage();
    await second.goto(lan);
    const waits = await second.waitForFunction(() => document.getElementById('elsewhere').classList.contains('shown'), null, { timeout: 5000 })
      .then(() => second.evaluate(() => !window.Module), () => false);
    check(plain && waits, 'on plain HTTP a second tab waits while the first plays');
    if (waits) {
      await second.click('#play-here');
      const stopped = await p.page.waitForFunction(() => document.getElementById('elsewhere').classList.contains('shown'), null, { timeout: 5000 })
        .then(() => true, () => false);
      const frozen = (await p.state()).gameTime;
      await p.page.waitForTimeout(300);
      check(stopped && (await p.state()).gameTime === frozen && await p.page.evaluate(() => !page.saves()),
            'on plain HTTP taking the game over stops the first tab');
    }
    await second.close();
  } catch (e) {
    check(false, 'plain HTTP', e.message);
  }
  await context.close();
}

// 10. A sandboxed frame of another site: no lock, no storage; the game plays, unsaved, and says so.
if (want('storage')) {
  const { context, p } = await fresh();
  try {
    // The frame's sandbox gives it an origin of its own (opaque), whatever its address.
    await p.page.goto(`${server.url}__embed.html?src=/`);
    const game = p.page.frames().find((f) => f !== p.page.mainFrame());
    const playing = await game.waitForFunction(() => !document.getElementById('loading').classList.contains('shown') && window.Module && window.Module._df_state,
                                               null, { timeout: 20000 }).then(() => true, () => false);
    const seen = await game.evaluate(() => ({
      elsewhere: document.getElementById('elsewhere').classList.contains('shown'),
      notice: document.getElementById('notice').classList.contains('shown') ? document.getElementById('notice').textContent : '',
    })).catch(() => ({}));
    check(playing && !seen.elsewhere && /could not be saved/.test(seen.notice), 'a sandboxed frame plays unsaved and says so', JSON.stringify(seen));
  } catch (e) {
    check(false, 'a sandboxed frame', e.message);
  }
  await context.close();
}

// 8, 9. Odd stored values are set aside unit for unit (or, too long to copy, cut), a good
// save replaces them, and the player is told once.
const big = 'gold=1\n' + 'x'.repeat(3 * 1024 * 1024);
const ODD = [
  ['a NUL', 'PlayerCountry=3\n\u0000gold=5\n'],
  ['a byte-order mark', '\ufeff# dragflick preferences\nPlayerCountry=3\n'],
  ['a lone surrogate', 'PlayerCountry=3\n\ud800gold=5\n'],
  ['3 MB', big],
];
for (const [name, value] of ODD.filter(() => want('storage'))) {
  const { context, p } = await fresh();
  try {
    await context.addInitScript((v) => {
      if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1'); localStorage.setItem('dragflick.prefs', v); }
    }, value);
    await p.page.goto(server.url);
    await p.firstFrame();
    const seen = await p.page.evaluate(() => ({
      aside: localStorage.getItem('dragflick.prefs.corrupt'),
      now: localStorage.getItem('dragflick.prefs'),
      notice: document.getElementById('notice').textContent,
    }));
    const want = value.length > 65536 ? value.slice(0, 65536) : value;
    check(seen.aside === want && /^# dragflick preferences\n/.test(seen.now) && /damaged save was set aside/.test(seen.notice),
          `a stored value with ${name} is set aside${value.length > 65536 ? ' (cut)' : ' as it was'}, a good save replaces it, and the player is told`,
          JSON.stringify({ aside: seen.aside && seen.aside.length, now: seen.now && seen.now.slice(0, 40), notice: seen.notice }));
  } catch (e) {
    check(false, `a stored value with ${name}`, e.message);
  }
  await context.close();
}

// A refused write tells the player too.
if (want('storage')) {
  const { context, p } = await fresh();
  try {
    await context.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await p.page.goto(server.url);
    await p.firstFrame();
    await p.tap('FrontLevelManager.launchCountrySelector');
    await p.tapWhenReady('FrontLevelManager.handleCSpressed(3)');
    const text = await p.page.waitForFunction(() => document.getElementById('notice').classList.contains('shown') &&
      document.getElementById('notice').textContent, null, { timeout: 5000 }).then((h) => h.jsonValue(), () => '');
    check(/could not be saved on this device/.test(text), 'a refused save tells the player', text);
  } catch (e) {
    check(false, 'a refused save', e.message);
  }
  await context.close();
}

// The Content-Security-Policy: in the page, the same as the hosts' header, and nothing of
// the page breaks it.
if (want('csp')) {
  const { context, p } = await fresh();
  try {
    await p.page.addInitScript(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
    });
    await p.page.goto(server.url);
    await p.firstFrame();
    const csp = await p.page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content || '');
    const header = policyFile && existsSync(policyFile) ? readFileSync(policyFile, 'utf8').trim() : null;
    check(/script-src 'self' 'sha256-[A-Za-z0-9+/]{43}=' 'wasm-unsafe-eval'/.test(csp) && header === csp,
          'the page carries its Content-Security-Policy, the one written for hosts', csp || 'none');
  } catch (e) {
    check(false, 'the Content-Security-Policy', e.message);
  }
  await context.close();
}

// Seeds: the whole 64-bit range exactly, and anything else refused plainly.
if (want('seed')) {
  const { context, p } = await fresh();
  try {
    for (const seed of ['18446744073709551615', '9007199254740993']) {
      await p.page.goto(`${server.url}?record=1&seed=${seed}`);
      await p.firstFrame();
      const first = await p.page.evaluate(() => UTF8ToString(Module._df_save_replay()).match(/^seed (\d+)$/m)?.[1]);
      check(first === seed, `the seed ${seed} is played as it stands`, first);
    }
    await p.page.goto(`${server.url}?seed=18446744073709551616`);
    const text = await failedText(p, 5000);
    check(text && /not a whole number from 0 to 18446744073709551615/.test(text), 'a seed past 64 bits is refused plainly', text || 'none');
  } catch (e) {
    check(false, 'seeds', e.message);
  }
  await context.close();
}

const unexpected = problems.filter((m) => !/Failed to load resource|integrity|net::ERR|the server responded/.test(m));
check(unexpected.length === 0, 'the console shows no other error', unexpected.slice(0, 5).join(' | '));
await browser.close();
server.close();
process.exit(failed ? 1 : 0);
