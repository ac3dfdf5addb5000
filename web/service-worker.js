// Keeps the game in the browser's cache so it starts offline after the first visit, and loads it from
// there on later visits. The cache is named by the build (@BUILD@ is a digest of the game's files,
// written in when the site is built): a new build brings a new worker, which fetches the new files,
// takes over and drops the old cache.
"use strict";
const CACHE = "radish-isles-@BUILD@";
const SITE = ["./", "index.html", "manifest.webmanifest", "radish-isles.js", "radish-isles.wasm",
              "radish-isles-data.js", "radish-isles.data", "radish-isles-music-data.js", "radish-isles-music.data",
              "icons/icon-192.png", "icons/icon-512.png"];
// The pictures with words, one package per language: a player fetches the one of the language shown.
const LATER = ["radish-isles-english-data.js", "radish-isles-english.data", "radish-isles-chinese-data.js",
               "radish-isles-chinese.data"];

self.addEventListener("install", (event) => {
  const fresh = SITE.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("radish-isles-") && n !== CACHE)
                                       .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page with any query (?level=1) is the same page.
  const navigation = request.mode === "navigate";
  // What not every visit fetches (the pictures with words of the languages shown) is kept once it has been fetched.
  const later = LATER.some((file) => new URL(request.url).pathname.endsWith("/" + file));
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(navigation ? "index.html" : request, { ignoreSearch: navigation }).then((kept) => {
      if (kept || !later) return kept || fetch(request);
      return fetch(request).then((response) => {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
    })));
});

// A package the page fetched before this worker took it over (the pictures with words of the start language, on the
// first visit) is kept when the page names it: {keep: "english"}.
self.addEventListener("message", (event) => {
  const files = LATER.filter((file) => file.startsWith(`radish-isles-${event.data && event.data.keep}`));
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(files.map((file) => cache.match(file).then((kept) => kept || cache.add(file))))));
});
