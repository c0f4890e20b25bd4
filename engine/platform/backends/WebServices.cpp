/*
 * Carries vibration, event logging, reminders and links from the C++ service classes to browser
 * APIs through small JavaScript functions. Each event starts in Stamped, gains its own fields and
 * leaves through Append, which hands one JSON text to the page for the console and the stored
 * ring. Reminders share one state object on Module, holding the timer and the notifications shown,
 * and keep a second record in local storage for the next page load. The WebNotifications
 * constructor must install the scheduling functions before it reads that record, because a
 * reminder still to come is rescheduled at once.
 */
#include "engine/platform/backends/WebServices.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/LocalTicks.h"

namespace engine {

namespace {

// clang-format off
EM_JS(void, mt_web_vibrate, (int milliseconds, int cancel), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    try {
        if (cancel) navigator.vibrate(0);
        navigator.vibrate(milliseconds);
    } catch (e) {}
});

// The console line comes first, so an event is still printed when storage is full or refused. The
// whole ring is read, parsed and written back for each event.
EM_JS(void, mt_web_append_event, (const char* ringKey, int ringSize, const char* line), {
    var text = UTF8ToString(line);
    console.log("event: " + text);
    try {
        var key = UTF8ToString(ringKey);
        var ring = [];
        var stored = window.localStorage.getItem(key);
        if (stored) {
            // A stored value that does not parse, or is not an array, is replaced by an empty
            // ring, so damaged storage costs the old events but not the new one.
            try { ring = JSON.parse(stored); } catch (e) { ring = []; }
            if (!Array.isArray(ring)) ring = [];
        }
        // The event is parsed before it is stored, so the ring holds objects rather than strings
        // of escaped JSON.
        ring.push(JSON.parse(text));
        // Drops from the front, where the oldest events are: with a ring size of 1000, the 1001st
        // event gives slice(1).
        if (ring.length > ringSize) ring = ring.slice(ring.length - ringSize);
        window.localStorage.setItem(key, JSON.stringify(ring));
    } catch (e) {
        if (!Module.mtEventRingFailed) console.warn("event: the ring in local storage cannot be written: " + e);
        // Nothing clears this flag, so a page warns once however many events fail to be stored.
        Module.mtEventRingFailed = true;
    }
});

// The reminder: a timer while the page is open, and its record in local storage. Returns 1
// when a kept reminder had come due before this page opened (it is dropped, not shown).
EM_JS(int, mt_web_notification_open, (), {
    var key = "mining-tycoon/notification";
    Module.mtNotifications = { key: key, timer: 0, shown: [], wanted: false };
    try {
        var stored = window.localStorage.getItem(key);
        if (!stored) return 0;
        var pending = JSON.parse(stored);
        // A reminder still ahead gets a new timer, since the old one ended with its page. Its
        // record stays, so yet another reload can pick it up.
        if (pending.fireAtMs > Date.now()) {
            Module.mtScheduleNotification(pending);
            return 0;
        }
        window.localStorage.removeItem(key);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, mt_web_notification_define, (), {
    Module.mtShowNotification = function(pending) {
        try {
            // The record goes before anything is shown; otherwise the next page load would count
            // this reminder as one missed while the page was closed.
            window.localStorage.removeItem(Module.mtNotifications.key);
        } catch (e) {}
        if (typeof Notification === "undefined" || Notification.permission !== "granted") {
            console.log("notification: due, but not permitted: " + pending.title);
            return;
        }
        var options = { body: pending.text, tag: "mining-tycoon" };
        try {
            Module.mtNotifications.shown.push(new Notification(pending.title, options));
            console.log("notification: shown: " + pending.title);
            return;
        } catch (e) {
            // Chrome on Android has no page notifications: only a service worker shows them.
            if (!navigator.serviceWorker) {
                console.warn("notification: cannot be shown: " + e);
                return;
            }
        }
        navigator.serviceWorker.getRegistration().then(function(registration) {
            if (!registration) throw new Error("no service worker is registered");
            return registration.showNotification(pending.title, options);
        }).then(function() {
            console.log("notification: shown by the service worker: " + pending.title);
        }, function(e) {
            console.warn("notification: cannot be shown: " + e);
        });
    };
    Module.mtScheduleNotification = function(pending) {
        var state = Module.mtNotifications;
        // There is one timer for the page, so scheduling replaces whatever reminder was waiting.
        if (state.timer) clearTimeout(state.timer);
        // A timer longer than 2^31 ms fires at once in browsers: wait in steps.
        var wait = Math.max(0, pending.fireAtMs - Date.now());
        // A reminder 2,592,000,000 ms away (30 days) first waits 2,000,000,000 ms, finds itself
        // early and schedules the remaining 592,000,000. The 50 ms allowance lets a timer that
        // fires slightly early show its reminder instead of starting another tiny wait.
        state.timer = setTimeout(function() {
            state.timer = 0;
            if (Date.now() + 50 >= pending.fireAtMs) Module.mtShowNotification(pending);
            else Module.mtScheduleNotification(pending);
        }, Math.min(wait, 2000000000));
    };
    // Browsers refuse a permission request that no gesture started: ask on the next tap.
    Module.mtAskPermissionOnGesture = function() {
        var state = Module.mtNotifications;
        // Only the "default" state can still lead to a prompt; a granted or denied permission is
        // already settled. The wanted flag keeps repeated sends from adding more listeners.
        if (state.wanted || typeof Notification === "undefined" || Notification.permission !== "default") return;
        state.wanted = true;
        var ask = function() {
            // A single tap can raise both events, so the first to arrive removes both listeners.
            // The capture argument must match the one used when adding them, or they would stay in
            // place.
            window.removeEventListener("pointerup", ask, true);
            window.removeEventListener("touchend", ask, true);
            try {
                var asked = Notification.requestPermission();
                // Older browsers return nothing here instead of a promise, hence the check before
                // then.
                if (asked && asked.then) asked.then(function(answer) { console.log("notification: permission " + answer); });
            } catch (e) {}
            // Where the page cannot show notifications itself (Android), its worker will.
            if (navigator.serviceWorker && window.isSecureContext) {
                navigator.serviceWorker.register("service-worker.js").catch(function(e) {
                    console.warn("notification: no service worker: " + e);
                });
            }
        };
        window.addEventListener("pointerup", ask, true);
        window.addEventListener("touchend", ask, true);
    };
});

// The time is a double because milliseconds since 1970 do not fit a 32-bit int. If the record
// cannot be stored, the timer still runs, but the reminder then lasts only as long as the page.
EM_JS(void, mt_web_notification_send, (const char* title, const char* text, double fireAtMs), {
    var pending = { title: UTF8ToString(title), text: UTF8ToString(text), fireAtMs: fireAtMs };
    try {
        window.localStorage.setItem(Module.mtNotifications.key, JSON.stringify(pending));
    } catch (e) {}
    Module.mtAskPermissionOnGesture();
    Module.mtScheduleNotification(pending);
    console.log("notification: scheduled " + JSON.stringify(pending.title) + " for " + new Date(fireAtMs).toISOString());
});

// Clears the waiting timer, the notifications this page has shown and the stored record. Without
// the last step, a reload would schedule the cancelled reminder again.
EM_JS(void, mt_web_notification_cancel, (), {
    var state = Module.mtNotifications;
    if (state.timer) clearTimeout(state.timer);
    state.timer = 0;
    for (var i = 0; i < state.shown.length; ++i) { try { state.shown[i].close(); } catch (e) {} }
    state.shown = [];
    try { window.localStorage.removeItem(state.key); } catch (e) {}
});

EM_JS(void, mt_web_open_link, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

nlohmann::json Stamped(std::int64_t ticks, std::string_view kind) {
    // Each inner pair starts with a string, which makes the library build an object rather than an
    // array of arrays.
    return {{"time", FormatLocalTicks(ticks)}, {"kind", kind}};
}

// Text that is not UTF-8 (from a save, say) is replaced rather than refused.
void Append(const nlohmann::json& line) {
    // An indent of -1 keeps the text on one line. Keys come out sorted, so a design event reads
    // eventName, kind, time whatever order they were set in.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    mt_web_append_event(kEventRingKey, kEventRingSize, text.c_str());
}

}  // namespace

void WebVibrator::Vibrate(std::int64_t milliseconds, int, bool cancel) {
    // Clamped before the cast, so a large 64-bit length cannot wrap when narrowed: 20000 becomes
    // 10000 and -5 becomes 0. The amplitude is unused because the browser call takes only
    // durations.
    mt_web_vibrate(static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 10000)),
                   cancel ? 1 : 0);
}

void WebAnalytics::Initialize() {
    Append(Stamped(clock.NowTicks(), "initialize"));
}

void WebAnalytics::DesignEvent(const std::string& eventName) {
    auto line = Stamped(clock.NowTicks(), "design");
    line["eventName"] = eventName;
    Append(line);
}

void WebAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                    const std::string& progression2,
                                    const std::string& progression3) {
    auto line = Stamped(clock.NowTicks(), "progression");
    line["status"] = ToString(status);
    line["progression1"] = progression1;
    line["progression2"] = progression2;
    line["progression3"] = progression3;
    Append(line);
}

void WebAppEvents::Initialize(std::function<void()> onInitComplete, std::function<void(bool)>) {
    Append(Stamped(clock.NowTicks(), "app-initialize"));
    // Set before the callback, which runs inside this call and may ask IsInitialized for the
    // outcome.
    initialized = true;
    if (onInitComplete) onInitComplete();
}

void WebAppEvents::ActivateApp() {
    Append(Stamped(clock.NowTicks(), "app-activate"));
}

void WebAppEvents::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                               const std::map<std::string, std::string>& parameters) {
    auto line = Stamped(clock.NowTicks(), "app-event");
    line["eventName"] = eventName;
    // A missing value is written as null, so each app event has the same keys.
    line["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    line["parameters"] = nlohmann::json(parameters);
    Append(line);
}

WebNotifications::WebNotifications(Log& log, Clock& clock) : log(log), clock(clock) {
    mt_web_notification_define();
    if (mt_web_notification_open())
        log.Info("notification: a reminder came due while the page was closed; not shown late");
}

void WebNotifications::RegisterChannel(const NotificationChannel& channel) {
    // The page has no channels; the first notification asks for the permission instead.
    log.Info("notification: channel '" + channel.id + "' (" + channel.name + ")");
}

void WebNotifications::CancelAllNotifications() {
    mt_web_notification_cancel();
}

void WebNotifications::SendNotification(const LocalNotification& notification) {
    // Only the difference between the two tick counts is used, so their starting point need not
    // match the browser's clock. At 10,000 ticks to the millisecond, 600,000,000 ticks ahead gives
    // 60,000 ms, which is added to the browser's current time. A time already past gives zero
    // delay.
    const double delayMs =
        static_cast<double>(notification.fireTimeTicks - clock.NowTicks()) / 10'000.0;
    mt_web_notification_send(notification.title.c_str(), notification.text.c_str(),
                             emscripten_date_now() + std::max(0.0, delayMs));
}

void OpenWebLink(const std::string& url) {
    mt_web_open_link(url.c_str());
}

bool WebLinkOpener::OpenUrl(const std::string& url) {
    if (!IsOpenableWebAddress(url)) {
        log.Warning("LinkOpener: not an http or https address; nothing was opened");
        return false;
    }
    // True means the address passed the check and the browser was asked to open it; a blocked
    // pop-up is not reported back.
    OpenWebLink(url);
    return true;
}

}  // namespace engine
