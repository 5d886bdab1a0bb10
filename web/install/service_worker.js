// The page's service worker: it keeps every file the page fetches, as listed
// when the page was built, so that the page runs with no network after one
// visit. The files of one build are kept together under its version; a new
// build's worker fetches them all anew, and once it takes over the old ones
// are dropped.
'use strict';
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = `whirligo-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith('whirligo-') && key !== kCache)
          .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

// The page's own files from the cache (whatever the address's query), the
// rest from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((kept) => kept ?? fetch(request)));
});
