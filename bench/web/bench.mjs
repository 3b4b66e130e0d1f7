// The web build's figures (make bench-web): what the page transfers, how soon it draws,
// how fast its simulation runs against the native build, and what a frame costs on an
// emulated phone in headless Chromium (software GL: says nothing about a real phone's GPU).
//
//   node bench/web/bench.mjs [SITE_FOLDER]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { requirements, serve, launch, phone, PHONE } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const pct = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.ceil((v.length * p) / 100) - 1)];
const kb = (n) => (n / 1024).toFixed(1) + ' KB';

// 1. Transfer: every file of the site, gzip -9.
let raw = 0, packed = 0;
for (const f of readdirSync(site).sort()) {
  const bytes = readFileSync(path.join(site, f));
  const z = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length, packed += z;
  console.log(`transfer: ${f.padEnd(24)} ${String(bytes.length).padStart(8)} B raw ${String(z).padStart(8)} B gzip -9`);
}
console.log(`transfer: all files ${kb(raw)} raw, ${kb(packed)} gzip -9 (goal <= 300 KB): ${packed <= 300 * 1024 ? 'met' : 'MISSED'}`);

// 2. The simulation: the same autoplay session in both builds, best of three, less each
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
  const whole = best(cmd, session), start = best(cmd, ['--headless', '--script', oneFrame]);
  return { whole, start, run: whole - start };
};
const native = simulate(path.join(root, 'build/release/dragflick'));
const wasm = simulate(path.join(root, 'build/emscripten/dragflick-node'));
rmSync(work, { recursive: true, force: true });
const ratio = native.run / wasm.run;
console.log(`simulation: autoplay of 16 matches: native ${native.run.toFixed(0)} ms, WebAssembly under node ${wasm.run.toFixed(0)} ms ` +
            `(start-up taken off: ${native.start.toFixed(0)} and ${wasm.start.toFixed(0)} ms): ${ratio.toFixed(2)}x native (goal >= 0.5x): ${ratio >= 0.5 ? 'met' : 'MISSED'}`);

// 3 and 4: in headless Chromium on an emulated phone.
const need = requirements(site);
if (need.skip || need.error) {
  console.log(`browser figures skipped: ${need.skip || need.error}`);
  process.exit(0);
}
const server = await serve(site);
const browser = await launch(need.pw, need.chromium);
const marks = ['downloaded', 'main', 'renderer', 'screen', 'first-frame'];
const runs = [];
for (let i = 0; i < 7; ++i) {
  const context = await browser.newContext(PHONE);  // a first visit each time: nothing cached
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('dragflick-first-frame').length > 0, null, { timeout: 20000 });
  runs.push(await page.evaluate((marks) => Object.fromEntries(marks.map((m) => [m, performance.getEntriesByName('dragflick-' + m)[0].startTime])), marks));
  await context.close();
}
const steps = marks.map((m) => `${m} ${median(runs.map((r) => r[m])).toFixed(0)}`).join(', ');
const first = median(runs.map((r) => r['first-frame']));
console.log(`start-up: navigation to first frame, median of ${runs.length} first visits: ${first.toFixed(0)} ms (goal <= 600 ms): ${first <= 600 ? 'met' : 'MISSED'}`);
console.log(`start-up: median ms after navigation: ${steps}`);

// Frame time in a dribble, reached by touch as a player would.
const context = await browser.newContext(PHONE);
const problems = [];
const p = await phone(context, problems, os.tmpdir());
await p.page.goto(`${server.url}?seed=7`);
await p.firstFrame();
await p.tap('FrontLevelManager.handlePlayButtonPressed');
await p.tapWhenReady('TournamentManager.startTournament(0)');
await p.tapWhenReady('MatchStartPanel.startMatch');
await p.until('the dribble', (s) => s.mode === 'Run');
const figures = await p.page.evaluate(async () => {
  window.Module.page.frameTimes.length = 0;
  const gaps = [];
  let last = performance.now();
  await new Promise((done) => {
    const tick = (t) => {
      gaps.push(t - last), last = t;
      if (gaps.length < 241) requestAnimationFrame(tick); else done();
    };
    requestAnimationFrame(tick);
  });
  const c = document.getElementById('canvas');
  return { work: [...window.Module.page.frameTimes], gaps: gaps.slice(1), backing: [c.width, c.height] };
});
console.log(`frame: 390x844 CSS px at DPR 3, backing store ${figures.backing.join('x')} (ratio capped at 2), ${figures.work.length} frames of a dribble`);
console.log(`frame: our work per frame (steps + draw calls) median ${median(figures.work).toFixed(2)} ms p99 ${pct(figures.work, 99).toFixed(2)} ms`);
console.log(`frame: interval between frames median ${median(figures.gaps).toFixed(2)} ms p99 ${pct(figures.gaps, 99).toFixed(2)} ms ` +
            `(${(1000 / median(figures.gaps)).toFixed(1)} frames/s; SwiftShader, software GL)`);
await context.close();
await browser.close();
server.close();
