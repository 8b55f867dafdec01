// The page's offline copy: the whole build is cached when the worker installs, and every
// request is answered from that cache first, so a second visit plays with no network. A new
// build has a new cache name; the old cache goes when the new worker takes over. A language's
// font is not in the build's list (most visits never need it): it is kept once fetched.
const CACHE = '__CACHE_NAME__';
const FILES = __FILES__;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

function fetchAndKeep(cache, request) {
  return fetch(request).then((response) => {
    if (response.ok) cache.put(request, response.clone());
    return response;
  });
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const kept = new URL(event.request.url).pathname.includes('/fonts/');
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true })
        .then((hit) => hit || (kept ? fetchAndKeep(cache, event.request) : fetch(event.request)))));
});

// The page asks for a file it fetched before this worker took charge of it (a language's font
// on the first visit) to be kept as well.
self.addEventListener('message', (event) => {
  const keep = event.data && event.data.keep;
  if (typeof keep !== 'string') return;
  event.waitUntil(caches.open(CACHE).then((cache) => cache.match(keep).then((hit) => hit || cache.add(keep))));
});
