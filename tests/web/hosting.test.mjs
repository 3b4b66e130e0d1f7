// The built folder as a static host serves it, from a sub-path (/games/dragflick/) with the
// headers of its `_headers` file: the page loads and plays from there, asks for nothing
// outside it, downloads each file once on a first visit, and starts again with the host gone.
// Chromium only: the walk (page.test.mjs) covers the engines.
//
//   node tests/web/hosting.test.mjs SITE_FOLDER
import { existsSync } from 'node:fs';
import path from 'node:path';
import { SKIP, requirements, launch, serve, phone, waitIn } from './browser.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
if (!existsSync(path.join(site, '_headers'))) {
  console.error(`hosting test: no _headers in ${site} (make web)`);
  process.exit(1);
}
const need = requirements('chromium');
if (need.skip) {
  console.log(`hosting test skipped: ${need.skip}`);
  process.exit(SKIP);
}
let failures = 0;
const check = (ok, what, detail = '') => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : `: ${detail}`}`);
  if (!ok) ++failures;
};

const base = '/games/dragflick/';
const server = await serve(site, { base });
// What a host sends with the rules of `_headers`.
const head = async (file) => {
  const r = await fetch(server.url + file, { method: 'HEAD' });
  return Object.fromEntries([...r.headers].map(([k, v]) => [k, v]));
};
const page = await head(''), worker = await head('sw.js'), wasm = await head('dragflick.wasm');
check(page['cache-control'] === 'no-cache' && worker['cache-control'] === 'no-cache',
      'the page and its worker are revalidated on every visit', `${page['cache-control']} / ${worker['cache-control']}`);
check(wasm['content-type'] === 'application/wasm', 'the program is sent as application/wasm', wasm['content-type']);
check(/default-src 'none'/.test(page['content-security-policy'] || ''), 'the page comes with its Content-Security-Policy');

const browser = await launch('chromium', need, { server });
try {
  const tab = await browser.newTab();
  const p = phone(tab, null, 'chromium');
  await tab.goto(server.url);
  await p.firstFrame();
  await p.tap('FrontLevelManager.handlePlayButtonPressed');
  await p.until('the country selector', (s) => s.mode !== 'Front' || s.interactable['TournamentManager.startTournament(0)']);
  check(true, `the page loads and answers a touch from ${base}`);
  await waitIn(tab, () => navigator.serviceWorker.controller !== null, null, 20000, 'the service worker');
  const outside = server.sent.filter((r) => r.status === 404);
  check(!outside.length, 'the page asks for nothing outside its folder', outside.map((r) => r.path).join(' '));
  const bodies = {};
  for (const r of server.sent) if (r.status === 200 && r.method === 'GET') bodies[r.path] = (bodies[r.path] || 0) + 1;
  const twice = Object.entries(bodies).filter(([, n]) => n > 1).map(([f, n]) => `${f} ${n}x`);
  check(!twice.length, 'a first visit downloads each file once (the worker revalidates what the page fetched)', twice.join(', '));
  server.setDown(true);
  await tab.reload().catch(() => {});
  const offline = await p.firstFrame(20000).then(() => true, () => false);
  check(offline, 'with the host gone the page starts again from its worker');
} finally {
  await browser.close();
  await server.close();
}
console.log(failures ? `hosting test: ${failures} failed` : 'hosting test: passed');
process.exit(failures ? 1 : 0);
