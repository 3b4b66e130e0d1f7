// A test server for the page that a static host could be: it serves one build folder at a
// time (a deploy is a switch to another), with one of the header policies hosts use, and
// makes the builds a test needs out of one real build: a next version with every file
// changed, and the same version broken the ways a deploy or a network breaks it.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// What hosts send: a plain static server (Last-Modified only), `make serve-web`'s headers
// (no-cache on the page and the worker), and a CDN's max-age=600 on everything.
export const POLICIES = {
  'last-modified': () => ({}),
  'serve-web': (file) => (['index.html', 'sw.js'].includes(file) ? { 'Cache-Control': 'no-cache' } : {}),
  'max-age=600': () => ({ 'Cache-Control': 'max-age=600' }),
};

const sri = (bytes) => 'sha256-' + createHash('sha256').update(bytes).digest('base64');
const hex = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The next version of a build: every file changed (a comment, a custom section of the
// .wasm), its hashes and the worker's version written anew wherever the build wrote them.
export function nextVersion(from, to, mark) {
  mkdirSync(to, { recursive: true });
  const files = Object.fromEntries(readdirSync(from).map((f) => [f, readFileSync(path.join(from, f))]));
  const changed = { ...files };
  changed['dragflick.js'] = Buffer.concat([files['dragflick.js'], Buffer.from(`\n// build ${mark}\n`)]);
  const name = Buffer.from('build'), body = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(mark)]);
  changed['dragflick.wasm'] = Buffer.concat([files['dragflick.wasm'], Buffer.from([0, body.length]), body]);
  changed['manifest.webmanifest'] = Buffer.concat([files['manifest.webmanifest'], Buffer.from('\n')]);
  const rehash = (text, names) => {
    for (const f of names) {
      text = text.split(sri(files[f])).join(sri(changed[f]));
      text = text.split(hex(files[f])).join(hex(changed[f]));
    }
    return text;
  };
  changed['index.html'] = Buffer.from(
    rehash(files['index.html'].toString(), ['dragflick.js', 'dragflick.wasm']) + `<!-- build ${mark} -->\n`);
  let worker = rehash(files['sw.js'].toString(), Object.keys(files));
  worker = worker.replace(/const VERSION = '[^']*'/, `const VERSION = '${hex(Buffer.from(mark)).slice(0, 12)}'`);
  changed['sw.js'] = Buffer.from(worker);
  for (const [f, b] of Object.entries(changed)) writeFileSync(path.join(to, f), b);
  return to;
}

// A build broken as a deploy or a network breaks one, every file served with status 200.
export function broken(build, old, kind, to) {
  mkdirSync(to, { recursive: true });
  for (const f of readdirSync(build)) copyFileSync(path.join(build, f), path.join(to, f));
  const cut = (f) => { const b = readFileSync(path.join(build, f)); writeFileSync(path.join(to, f), b.subarray(0, b.length >> 1)); };
  if (kind === 'cut .wasm') cut('dragflick.wasm');
  if (kind === 'cut .js') cut('dragflick.js');
  if (kind === 'HTML as .wasm') copyFileSync(path.join(build, 'index.html'), path.join(to, 'dragflick.wasm'));
  // New worker and page, one program file still the old one.
  if (kind === 'half-way deploy') copyFileSync(path.join(old, 'dragflick.wasm'), path.join(to, 'dragflick.wasm'));
  return to;
}

export const scratch = () => mkdtempSync(path.join(tmpdir(), 'dragflick-hostile-'));

// The server. `deploy(folder)` switches builds (its files get a new Last-Modified, as a
// deploy's would); `policy` picks the headers; `stall` names a file that is sent half and
// then never finished. /__embed.html is a page of another site framing the game in a
// sandbox.
export async function hostileServer(folder) {
  const state = { folder, policy: 'serve-web', stall: null, deployedAt: 0, stalled: [], hits: [] };
  const deploy = (f) => {
    state.folder = f;
    state.deployedAt = Math.max(state.deployedAt + 1000, Math.floor(Date.now() / 1000) * 1000);
  };
  deploy(folder);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    if (url.pathname === '/__embed.html') {
      res.writeHead(200, { 'Content-Type': TYPES['.html'] });
      res.end(`<!doctype html><body style="margin:0"><iframe src="${url.searchParams.get('src')}" sandbox="allow-scripts" style="border:0;width:100vw;height:100vh"></iframe>`);
      return;
    }
    state.hits.push(url.pathname);
    const file = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
    let body;
    try {
      if (file.includes('/')) throw new Error('no such file');
      body = readFileSync(path.join(state.folder, file));
    } catch {
      res.writeHead(404);
      res.end();
      return;
    }
    const modified = new Date(state.deployedAt);
    const since = req.headers['if-modified-since'];
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                      'Last-Modified': modified.toUTCString(), ...POLICIES[state.policy](file),
                      'Access-Control-Allow-Origin': '*' };
    if (since && Date.parse(since) >= state.deployedAt) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Length': body.length });
    if (state.stall === file) {
      res.write(body.subarray(0, body.length >> 1));
      state.stalled.push(res);
      return;
    }
    res.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const port = server.address().port;
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    state,
    deploy,
    close: () => {
      for (const r of state.stalled) r.destroy();
      server.close();
      server.closeAllConnections?.();
    },
  };
}
