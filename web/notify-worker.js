// Shows the game's reminders where a page cannot itself (Chrome on Android). The page registers
// it when it first asks to notify. A tap on a reminder brings the game's tab forward, or opens it.
self.addEventListener("install", function () { self.skipWaiting(); });
self.addEventListener("activate", function (event) { event.waitUntil(self.clients.claim()); });
self.addEventListener("notificationclick", function (event) {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({ type: "window", includeUncontrolled: true })
    .then(function (windows) {
      for (var i = 0; i < windows.length; ++i)
        if ("focus" in windows[i]) return windows[i].focus();
      return self.clients.openWindow("./");
    }));
});
