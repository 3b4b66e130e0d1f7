// The page's static host for the browser tests: the built folder served on 127.0.0.1 the way a
// static host serves it, with the headers of its `_headers` file (where it has one), under a
// base path (`/` or a sub-path such as /games/dragflick/). A test can take it down to see the
// page start offline, and can have a script run first in every served index.html, for engines
// whose driver cannot add one.
import { createHash } from 'node:crypto';
import http from 'node:http';
import { existsSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
const PRELOAD = '__test-preload.js';
export const BLANK = '__test-blank.html';

// `_headers` as static hosts read it: a path pattern on a line (`*` matches anything), then
// indented `Name: value` lines that apply to every path it matches.
export function readHeaders(file) {
  const rules = [];
  if (!existsSync(file)) return rules;
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    if (!line.trim() || line.trim().startsWith('#')) continue;
    if (!/^\s/.test(line)) {
      const re = new RegExp('^' + line.trim().split('*').map((s) => s.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*') + '$');
      rules.push({ pattern: line.trim(), re, headers: [] });
    } else if (rules.length) {
      const at = line.indexOf(':');
      if (at > 0) rules[rules.length - 1].headers.push([line.slice(0, at).trim(), line.slice(at + 1).trim()]);
    }
  }
  return rules;
}

export function headersFor(rules, urlPath) {
  const out = {};
  for (const r of rules) if (r.re.test(urlPath)) for (const [k, v] of r.headers) out[k.toLowerCase()] = v;
  return out;
}

const sri = (bytes) => 'sha256-' + createHash('sha256').update(bytes).digest('base64');

export async function serve(site, { base = '/' } = {}) {
  const rules = readHeaders(path.join(site, '_headers'));
  let down = false, preload = null;
  // Every response: its path, status and body bytes (what a visit downloads).
  const sent = [];
  const withPreload = (html) => Buffer.from(html.toString('utf8').replace('<meta charset="utf-8">', `$&<script src="${PRELOAD}"></script>`));
  const server = http.createServer((req, res) => {
    if (down) return req.socket.destroy();
    const urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (!urlPath.startsWith(base)) {
      sent.push({ path: urlPath, method: req.method, status: 404, bytes: 0 });
      return res.writeHead(404).end('not here');
    }
    let rel = urlPath.slice(base.length) || 'index.html';
    if (rel.endsWith('/')) rel += 'index.html';
    // A page of the same origin that is not the game: a test sets the store up from there.
    if (rel === BLANK) {
      res.writeHead(200, { 'content-type': TYPES['.html'], 'cache-control': 'no-store' });
      return res.end('<!doctype html><meta charset="utf-8"><link rel="icon" href="data:,"><title>blank</title>');
    }
    if (rel === PRELOAD && preload !== null) {
      res.writeHead(200, { 'content-type': TYPES['.js'], 'cache-control': 'no-store' });
      return res.end(preload);
    }
    const file = path.join(site, rel);
    if (!file.startsWith(site + path.sep) || !existsSync(file) || !statSync(file).isFile() || rel === '_headers') {
      sent.push({ path: urlPath, method: req.method, status: 404, bytes: 0 });
      return res.writeHead(404, { 'content-type': TYPES['.txt'] }).end('not found');
    }
    let body = readFileSync(file);
    const headers = { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' };
    // Without a `_headers` file, what scripts/serve-web.py does.
    if (!rules.length && ['index.html', 'sw.js'].includes(rel)) headers['cache-control'] = 'no-cache';
    Object.assign(headers, headersFor(rules, urlPath));
    if (preload !== null) {
      // The page with the script added, and a worker that expects that page: it caches only
      // the files whose hashes it knows.
      if (rel.endsWith('index.html')) body = withPreload(body);
      if (rel === 'sw.js') {
        const page = readFileSync(path.join(site, 'index.html'));
        body = Buffer.from(body.toString('utf8').replace(sri(page), sri(withPreload(page))));
      }
    }
    // Validators, as static hosts send them: a request that has the file gets 304, no body.
    const etag = '"' + createHash('sha256').update(body).digest('hex').slice(0, 16) + '"';
    headers.etag = etag;
    if (req.headers['if-none-match'] === etag) {
      sent.push({ path: urlPath, method: req.method, status: 304, bytes: 0 });
      const again = { etag };
      if (headers['cache-control']) again['cache-control'] = headers['cache-control'];
      return res.writeHead(304, again).end();
    }
    headers['content-length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    sent.push({ path: urlPath, method: req.method, status: 200, bytes: req.method === 'HEAD' ? 0 : body.length });
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const url = `http://127.0.0.1:${server.address().port}${base}`;
  return {
    url,
    rules,
    sent,
    // Down: every connection is dropped, as with the network gone.
    setDown(on) {
      down = on;
      if (on) for (const s of sockets) s.destroy();
    },
    setPreload(js) { preload = js; },
    close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(() => done()); }),
  };
}
