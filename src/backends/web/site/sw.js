// The service worker: after one visit the game starts and plays with the network gone.
// It serves one build only, whole: every file is revalidated with the host and
// kept only if it matches this build's hash, so a cut download, a wrong file or a deploy
// caught half-way is never cached (the install fails and the old build stays). A new build
// waits until the page, between matches, asks it to take over. This file itself is never
// cached (the page registers it with updateViaCache 'none').
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'dragflick-' + VERSION;
// Every file of this build and its hash.
const FILES = {
@FILES@};
// What playing needs, cached ahead; the rest (the icons) when first asked for.
const AHEAD = ['index.html', 'dragflick.js', 'dragflick.wasm', 'manifest.webmanifest'];

// A file of this build, checked against its hash (the fetch fails otherwise), and kept. The
// HTTP cache is asked first, revalidated with the host, so the files the page has just
// downloaded are not downloaded again; a copy there that fails the check is fetched anew
// past it.
async function fetchChecked(cache, name) {
  // The page by the folder's own address, as a visit asks for it.
  const get = (mode) => fetch(name === 'index.html' ? './' : name, { cache: mode, integrity: FILES[name] });
  const r = await get('no-cache').catch(() => get('no-store'));
  if (!r.ok) throw new Error(name + ': ' + r.status);
  await cache.put(name, r.clone());
  return r;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => Promise.all(AHEAD.map((f) => fetchChecked(c, f))))
    .catch(async (e) => {
      await caches.delete(CACHE);  // nothing of a build that did not come whole
      throw e;
    }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('dragflick-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files by their name in the scope ('' is the page itself); the search part
// (?seed=7) does not change the file.
function fileOf(url) {
  const scope = self.registration.scope;
  const u = new URL(url);
  u.search = '';
  if (!u.href.startsWith(scope)) return null;
  const name = u.href.slice(scope.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  const name = fileOf(req.url);
  if (!name) return;  // not this build's: the network as usual
  event.respondWith(caches.open(CACHE).then(async (c) =>
    (await c.match(name)) || fetchChecked(c, name).catch(() => Response.error())));
});
