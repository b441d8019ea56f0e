// The web edition's service worker: keeps this version of the game in a cache of its own, so it
// plays offline.
//
// The build writes the version (a digest of every file of the folder) and the files the page
// needs before its pictures. The pictures follow once the title has shown: the page names the
// ones for its screen's density. A new version installs beside the old one and, as browsers do
// by default, waits until no page of the old one is open; then it drops the old caches.
const VERSION = '@VERSION@';
const SHELL = [@SHELL@];
const CACHE = `rapiko-milte-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('rapiko-milte-') && name !== CACHE)
      .map((name) => caches.delete(name)))));
});

// The page's list of pictures: each fetched once, those already kept left alone.
self.addEventListener('message', (event) => {
  const names = event.data?.keep;
  if (!Array.isArray(names)) return;
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    const missing = [];
    for (const name of names) if (!(await cache.match(name))) missing.push(name);
    await cache.addAll(missing);
  }));
});

// This folder's files from the cache first; the page itself for every navigation in it.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) =>
    (await cache.match(request, { ignoreSearch: true }))
    ?? (request.mode === 'navigate' ? await cache.match('./') : undefined)
    ?? fetch(request)));
});
