// The game's service worker: keeps every file of this build in a cache of its own, so that the game
// starts and plays with no network once it has been opened. Files come from the cache first; the page's
// address, whatever its query (?level=..., ?testhook=1), is the shell. A new build brings a new cache
// name (written in by web/tools/build_site.mjs); the old caches go when it takes over.
//
// The page registers this worker once it has downloaded the game, so on a first visit every file it
// keeps is already in the browser's own cache: it takes those copies ('force-cache') instead of
// downloading the game a second time, and fetches again only a file the page did not need or a copy
// whose digest is not this build's (one left from an older build).
const CACHE_PREFIX = 'zimbor-';
const CACHE = CACHE_PREFIX + '__ZIMBOR_CACHE_VERSION__';
// Each kept file with the SHA-256 of its contents; './' is the shell.
const KEPT_FILES = __ZIMBOR_KEPT_FILES__;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// This build's copy of a file, as a response to keep: the browser's copy when it is this build's, else
// a fresh one from the server.
async function fetchKept(url, digest) {
  for (const cache of ['force-cache', 'reload']) {
    const response = await fetch(url, { cache });
    if (!response.ok) continue;
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== digest) continue;
    const headers = { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' };
    return new Response(body, { status: 200, headers });
  }
  throw new Error(`${url} does not match this build`);
}

// The shell as the page that registered this worker loaded it, query and all, so that its copy is the
// one the browser kept of that navigation.
async function shellAddress() {
  const scope = new URL(self.registration.scope);
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  for (const client of windows) {
    const address = new URL(client.url);
    if (address.origin === scope.origin && address.pathname === scope.pathname) return address.href;
  }
  return './';
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      await Promise.all(
        Object.entries(KEPT_FILES).map(async ([file, digest]) => {
          const url = file === './' ? await shellAddress() : file;
          await cache.put(file, await fetchKept(url, digest));
        }),
      );
      await self.skipWaiting();
    })(),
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
