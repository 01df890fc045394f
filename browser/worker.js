// The game's offline copy: the page's files, kept in the browser's cache under the build's
// version (written in at build time, so a new build is a new worker), and served from there, so
// the game starts without a network once it has been opened. A new build is fetched whole while
// the old one plays and waits: a page still loading keeps getting the old files, never a mix.
// Once the page has all it needs it tells the new worker to take over (browser/offline.js) and
// the player that the new version starts next time. Only this game's own caches are ever
// deleted; the saves live in IndexedDB, which the worker never touches.
'use strict';

const VERSION = '@BUILD_VERSION@';
const FILES = @PAGE_FILES@;
const PREFIX = 'blockworld-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // From the server itself, never from the browser's HTTP cache: a half-old copy would be worse
  // than none.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(['./', ...FILES].map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the copy; anything else (and anything missing) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true })
      .then((kept) => kept || (request.mode === 'navigate' ? cache.match('./') : undefined)))
    .then((kept) => kept || fetch(request)));
});

// A page that has loaded all of its files lets the new build take over.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});
