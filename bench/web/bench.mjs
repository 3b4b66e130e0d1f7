// The web build's figures (make bench-web): what a first visit downloads, what each language
// adds, how soon the page draws, how fast its simulation runs against the native build, and
// what a frame costs on an emulated phone in headless Chromium, unthrottled and with the CPU
// slowed 6x as on a slow phone (software GL: says nothing about a real phone's GPU).
//
//   node bench/web/bench.mjs [SITE_FOLDER]
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { requirements, serve, launch, phone, waitIn } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const pct = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.ceil((v.length * p) / 100) - 1)];
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const gz = (b) => gzipSync(b, { level: 9 }).length;
const br = (b) => brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const GOAL_KB = 250;

// 1. Every file of the site, gzip -9 and brotli.
const sizes = {};
for (const f of readdirSync(site).sort()) {
  const bytes = readFileSync(path.join(site, f));
  sizes[f] = { raw: bytes.length, gz: gz(bytes), br: br(bytes) };
  console.log(`files: ${f.padEnd(22)} ${String(bytes.length).padStart(8)} B raw ${String(sizes[f].gz).padStart(8)} B gzip -9 ${String(sizes[f].br).padStart(8)} B brotli`);
}

// 2. What each language's texts add to the program: the program gzipped with that language's
// texts blanked out, against the whole. (The English texts are the keys: they stay.)
const wasm = readFileSync(path.join(site, 'dragflick.wasm'));
const whole = gz(wasm);
const stringsDir = path.join(root, 'src/content/strings');
for (const f of readdirSync(stringsDir).filter((f) => f !== 'English.cpp').sort()) {
  const texts = [...readFileSync(path.join(stringsDir, f), 'utf8').matchAll(/\{\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\s*\}/g)]
    .map((m) => JSON.parse(`"${m[2]}"`));
  const blank = Buffer.from(wasm);
  let raw = 0;
  for (const t of new Set(texts)) {
    const needle = Buffer.concat([Buffer.from(t, 'utf8'), Buffer.from([0])]);
    for (let at = blank.indexOf(needle); at >= 0; at = blank.indexOf(needle, at + 1)) blank.fill(0, at, at + needle.length - 1), raw += needle.length;
  }
  console.log(`language: ${path.basename(f, '.cpp').padEnd(8)} ${texts.length} texts, ${raw} B raw, adds ${whole - gz(blank)} B gzip -9 to the program (and its table, ${texts.length * 16} B raw)`);
}

// The fonts compiled into the program (the Devanagari one is there for Hindi alone).
for (const [what, f] of [['the page\'s Latin font', 'build/emscripten/generated/PageFont.ttf'],
                         ['the Devanagari font (Hindi)', 'src/backends/interactive/fonts/NotoSansDevanagari-Bold-cut.ttf']]) {
  const file = path.join(root, f);
  if (existsSync(file)) console.log(`font: ${what}: ${readFileSync(file).length} B raw, ${gz(readFileSync(file))} B gzip -9`);
}

// 3. The simulation: the same autoplay session in both builds, best of three, less each
// build's start-up (a one-frame script: node's start and the .wasm's compile).
const work = mkdtempSync(path.join(os.tmpdir(), 'dragflick-bench-'));
const oneFrame = path.join(work, 'one.dfs');
writeFileSync(oneFrame, 'frames 1\n');
const session = ['--headless', '--autoplay', '16', '--seed', '5', '--skill', '0.6'];
const best = (cmd, a) => {
  let t = Infinity;
  for (let i = 0; i < 3; ++i) {
    const t0 = process.hrtime.bigint();
    execFileSync(cmd, a, { stdio: 'ignore' });
    t = Math.min(t, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return t;
};
const simulate = (cmd) => {
  const all = best(cmd, session), start = best(cmd, ['--headless', '--script', oneFrame]);
  return { all, start, run: all - start };
};
const native = simulate(path.join(root, 'build/release/dragflick'));
const inNode = simulate(path.join(root, 'build/emscripten/dragflick-node'));
rmSync(work, { recursive: true, force: true });
const ratio = native.run / inNode.run;
console.log(`simulation: autoplay of 16 matches: native ${native.run.toFixed(0)} ms, WebAssembly under node ${inNode.run.toFixed(0)} ms ` +
            `(start-up taken off: ${native.start.toFixed(0)} and ${inNode.start.toFixed(0)} ms): ${ratio.toFixed(2)}x native (goal >= 0.5x): ${ratio >= 0.5 ? 'met' : 'MISSED'}`);

// 4 to 6: in headless Chromium on an emulated phone (390x844 CSS px, DPR 3).
const need = requirements('chromium');
if (need.skip || need.error) {
  console.log(`browser figures skipped: ${need.skip || need.error}`);
  process.exit(0);
}

// 4. A first visit as the host sees it: every body sent until the worker controls the page.
{
  const server = await serve(site);
  const browser = await launch('chromium', need, { server });
  const tab = await browser.newTab();
  await tab.goto(server.url);
  await phone(tab, os.tmpdir(), 'chromium').firstFrame();
  await waitIn(tab, () => navigator.serviceWorker.controller !== null, null, 30000, 'the service worker');
  await browser.close();
  await server.close();
  const got = server.sent.filter((r) => r.status === 200 && r.method === 'GET');
  const file = (r) => r.path.slice(1) || 'index.html';
  const sum = (k) => got.reduce((n, r) => n + sizes[file(r)][k], 0);
  const list = got.map((r) => `${file(r)} ${kb(sizes[file(r)].gz)}`).join(', ');
  console.log(`first visit: ${got.length} downloads (${list}), ${server.sent.filter((r) => r.status === 304).length} revalidated (304)`);
  console.log(`first visit: ${kb(sum('raw'))} raw, ${kb(sum('gz'))} gzip -9, ${kb(sum('br'))} brotli (goal <= ${GOAL_KB} KB gzip -9): ${sum('gz') <= GOAL_KB * 1024 ? 'met' : 'MISSED'}`);
}

// 5. Start-up, a first visit each time (nothing cached).
const server = await serve(site);
const marks = ['downloaded', 'main', 'renderer', 'screen', 'first-frame'];
const runs = [];
for (let i = 0; i < 5; ++i) {
  const browser = await launch('chromium', need, { server });
  const tab = await browser.newTab();
  await tab.goto(server.url);
  await phone(tab, os.tmpdir(), 'chromium').firstFrame();
  await tab.eval(() => new Promise((done) => { const f = () => performance.getEntriesByName('dragflick-first-frame').length ? done(true) : requestAnimationFrame(f); f(); }));
  runs.push(await tab.eval((marks) => Object.fromEntries(marks.map((m) => [m, performance.getEntriesByName('dragflick-' + m)[0].startTime])), marks));
  await browser.close();
}
const steps = marks.map((m) => `${m} ${median(runs.map((r) => r[m])).toFixed(0)}`).join(', ');
const first = median(runs.map((r) => r['first-frame']));
console.log(`start-up: navigation to first frame, median of ${runs.length} first visits: ${first.toFixed(0)} ms (goal <= 600 ms): ${first <= 600 ? 'met' : 'MISSED'}`);
console.log(`start-up: median ms after navigation: ${steps}`);

// 6. The page's own work per frame (steps + draw submission) in a dribble reached by touch,
// unthrottled and with the CPU slowed 6x.
const browser = await launch('chromium', need, { server });
const tab = await browser.newTab();
const p = phone(tab, os.tmpdir(), 'chromium');
await tab.goto(`${server.url}?seed=7`);
await p.firstFrame();
await p.tap('FrontLevelManager.handlePlayButtonPressed');
await p.tapWhenReady('TournamentManager.startTournament(0)');
await p.tapWhenReady('MatchStartPanel.startMatch');
await p.until('the dribble', (s) => s.mode === 'Run');
const frames = (n) => tab.eval(async (n) => {
  window.Module.page.frameTimes.length = 0;
  window.Module.page.frameSteps.length = 0;
  const gaps = [];
  let last = performance.now();
  await new Promise((done) => {
    const tick = (t) => {
      gaps.push(t - last), last = t;
      if (gaps.length < n + 1) requestAnimationFrame(tick); else done();
    };
    requestAnimationFrame(tick);
  });
  const c = document.getElementById('canvas');
  const { frameTimes, frameSteps } = window.Module.page;
  return { work: [...frameTimes], steps: [...frameSteps], gaps: gaps.slice(1), backing: [c.width, c.height] };
}, n);
const plain = await frames(180);
await tab.devtools('Emulation.setCPUThrottlingRate', { rate: 6 });
const slow = await frames(90);
await tab.devtools('Emulation.setCPUThrottlingRate', { rate: 1 });
console.log(`frame: 390x844 CSS px at DPR 3, backing store ${plain.backing.join('x')}, frames of a dribble`);
console.log(`frame: our work per frame (steps + draw submission), unthrottled: median ${median(plain.work).toFixed(2)} ms p99 ${pct(plain.work, 99).toFixed(2)} ms (${plain.work.length} frames)`);
// A phone that keeps up runs one step a frame; software GL on this machine draws so few
// frames that most run several, so the goal is read off the frames of one step.
const oneStep = (run) => run.work.filter((_, i) => run.steps[i] === 1);
const slow1 = oneStep(slow);
const m6 = slow1.length ? median(slow1) : Infinity;
console.log(`frame: our work per frame, CPU throttled 6x, all frames: median ${median(slow.work).toFixed(2)} ms p99 ${pct(slow.work, 99).toFixed(2)} ms (${slow.work.length} frames, median ${median(slow.steps)} steps a frame)`);
console.log(`frame: our work per frame of one step, CPU throttled 6x: median ${m6.toFixed(2)} ms (${slow1.length} frames; goal median < 8 ms): ${m6 < 8 ? 'met' : 'MISSED'}`);
console.log(`frame: interval between frames, unthrottled: median ${median(plain.gaps).toFixed(2)} ms p99 ${pct(plain.gaps, 99).toFixed(2)} ms ` +
            `(${(1000 / median(plain.gaps)).toFixed(1)} frames/s; SwiftShader, software GL)`);
await browser.close();
await server.close();
