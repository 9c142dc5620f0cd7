// Keeps the page's files so the game starts without a network once it has been loaded. The files are
// fetched from the network first while there is one (a new build reaches the player at once) and from
// the copy otherwise. The saves are not here: they live in IndexedDB.
"use strict";
const CACHE = "zoo-keeper";
const FILES = ["./", "index.html", "page.js", "zoo.js", "zoo.wasm", "zoo.data", "manifest.webmanifest",
               "icon.svg", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => { event.waitUntil(self.clients.claim()); });
self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== location.origin) return;
  event.respondWith(
    fetch(req)
      .then((res) => {
        if (res.ok) {
          const copy = res.clone();
          caches.open(CACHE).then((c) => c.put(req, copy));
        }
        return res;
      })
      .catch(() => caches.match(req, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});
