// The service worker: after one visit the game starts and plays with the network gone.
// Every file of the page is cached under this build's version; a new build (a new version,
// so a new worker) fills its own cache and deletes the old ones once it takes over.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'dragflick-' + VERSION;
const FILES = [
@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('dragflick-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first for the page's own files (a build's files never change under its version);
// anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req))));
});
