// The game's service worker: keeps every file of this build in a cache of its own, so that the game
// starts and plays with no network once it has been opened. Files come from the cache first; the page's
// address, whatever its query (?level=..., ?testhook=1), is the shell. A new build brings a new cache
// name (written in by web/tools/build_site.mjs); the old caches go when it takes over.
const CACHE_PREFIX = 'zimbor-';
const CACHE = CACHE_PREFIX + '__ZIMBOR_CACHE_VERSION__';
const KEPT_FILES = __ZIMBOR_KEPT_FILES__;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // Fresh copies from the server, not the browser's HTTP cache, so the kept files match this build.
      .then((cache) => cache.addAll(KEPT_FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(CACHE_PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      if (request.mode === 'navigate') {
        const shell = await cache.match('./', { ignoreSearch: true });
        if (shell) return shell;
      }
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      return fetch(request);
    })(),
  );
});
