// The page's service worker: it keeps every file the page fetches, as listed
// when the page was built, so that the page runs with no network after one
// visit. The files of one build are kept together under its version, and
// only they: each with the SHA-256 of its body as the build made it. A new
// build's worker takes the files as the page has just fetched them (from the
// browser's HTTP cache, checked with the server, which sends no body again
// for a file unchanged), checks each against its list and keeps them only
// when all are that build's; a file of another build (a deploy half done)
// fails the install, which the browser tries again later, and nothing of it
// is kept. Once a new build's worker takes over, the old files are dropped.
'use strict';
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = `whirligo-${kVersion}`;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');

// The page's own address as a window of it has it (its query too), which is
// how the browser's HTTP cache holds the page; else the folder's.
const pageAddress = async () => {
  const scope = new URL(self.registration.scope);
  const windows = await self.clients.matchAll({type: 'window', includeUncontrolled: true});
  const page = windows.map((client) => new URL(client.url))
      .find((url) => url.origin === scope.origin && (url.pathname === scope.pathname ||
                                                     url.pathname === `${scope.pathname}index.html`));
  return page ? page.href.replace(/#.*/, '') : './';
};

const keep = async () => {
  const address = await pageAddress();
  const responses = await Promise.all(kFiles.map(async ([file, sha256]) => {
    const response = await fetch(new Request(file === './' ? address : file, {cache: 'no-cache'}));
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== sha256) throw new Error(`${file}: another build's`);
    return [file, response];
  }));
  const cache = await caches.open(kCache);
  try {
    await Promise.all(responses.map(([file, response]) => cache.put(file, response)));
  } catch (error) {
    await caches.delete(kCache);
    throw error;
  }
};

self.addEventListener('install', (event) => {
  event.waitUntil(keep().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith('whirligo-') && key !== kCache)
          .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

// The page's own files from the cache (whatever the address's query; the
// page's index.html is its folder's address), the rest from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const key = url.pathname === `${scope.pathname}index.html` ? scope.href : request;
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(key, {ignoreSearch: true}))
      .then((kept) => kept ?? fetch(request)));
});
