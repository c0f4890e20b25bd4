// The game kept for playing offline, and its reminders where a page cannot show them (Chrome
// on Android). scripts/web-site.mjs writes this build's version and files in below; any change
// to a file changes the version, so the browser (which checks this script at every start)
// installs the new build in the background: every file fetched past the HTTP cache and
// checked against its hash, so a half-deployed site is never kept. It takes over at once, but
// a running page keeps what it loaded: the player gets the new build at the next start. The
// save is the page's local storage, which a worker cannot reach and an update never touches.
"use strict";

var VERSION = "@VERSION@";
var FILES = "@FILES@";  // [{ url, integrity }], relative to this script
// Caches are per origin: keep this site's apart from any other copy on another path.
var PREFIX = "mining-tycoon " + self.registration.scope + " ";
var CACHE = PREFIX + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      var request = new Request(file.url, { cache: "no-store", integrity: file.integrity });
      return fetch(request).then(function (response) {
        if (!response.ok) throw new Error(file.url + ": HTTP " + response.status);
        return cache.put(file.url, response);
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var key = request;
  // The page itself, however it is asked for (the start address, with a query).
  if (request.mode === "navigate") {
    var rest = url.pathname.slice(scope.pathname.length);
    if (rest !== "" && rest !== "index.html") return;
    key = new URL("index.html", scope).href;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: request.mode === "navigate" });
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});

// A tap on a reminder brings the game's tab forward, or opens it.
self.addEventListener("notificationclick", function (event) {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({ type: "window", includeUncontrolled: true })
    .then(function (windows) {
      for (var i = 0; i < windows.length; ++i)
        if ("focus" in windows[i]) return windows[i].focus();
      return self.clients.openWindow("./");
    }));
});
