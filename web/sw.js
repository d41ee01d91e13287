// The offline copy. Its files are named after their content, so they live in one cache across
// builds: an unchanged file is never fetched again, and a new build fetches only what changed.
// The page puts what it downloaded there itself; installing fetches only what is missing, through
// the browser's own cache (no second download). The page is served from the copy at once, and a
// new build takes over on the next visit.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const FILE_CACHE = 'ringfight-files';

const address = (file) => new URL(file, self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(FILE_CACHE);
    for (const file of FILES) {
      const url = address(file);
      // The page itself ("./") is this build's: asked again (an unchanged one answers 304).
      if (file !== './' && (await cache.match(url))) continue;
      const response = await fetch(new Request(url, { cache: file === './' ? 'no-cache' : 'force-cache' }));
      if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
      await cache.put(url, response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // What older builds had and this one does not, and the caches of builds before this scheme.
    const keep = new Set(FILES.map(address));
    const cache = await caches.open(FILE_CACHE);
    for (const request of await cache.keys()) {
      if (!keep.has(request.url)) await cache.delete(request);
    }
    for (const name of await caches.keys()) {
      if (name.startsWith('ringfight-') && name !== FILE_CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(FILE_CACHE);
    // Every address of the page ("./", "index.html", "?ads=offline") is the page.
    const page = request.mode === 'navigate' || url.pathname.endsWith('/index.html');
    const hit = await cache.match(page ? address('./') : request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});

// The build this worker serves (the page's tests ask).
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});
