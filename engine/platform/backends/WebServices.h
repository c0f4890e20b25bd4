#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/AppEventsService.h"
#include "engine/platform/services/LinkOpenerService.h"
#include "engine/platform/services/LocalNotificationService.h"
#include "engine/platform/services/VibratorService.h"

namespace engine {

// The device services of the browser build.
//
// Analytics and app events have no service behind them in the page: each event is appended to
// a ring in local storage (the newest kEventRingSize kept, under kEventRingKey) and printed as
// one console line, so a player or a test can read what would have been sent.

inline constexpr const char* kEventRingKey = "mining-tycoon/events";
inline constexpr int kEventRingSize = 1000;

// navigator.vibrate where the browser has it (Android's browsers); nothing where it does not.
class WebVibrator final : public VibratorService {
public:
    void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) override;
};

class WebAnalytics final : public AnalyticsService {
public:
    explicit WebAnalytics(Clock& clock) : clock(clock) {}
    void Initialize() override;
    void DesignEvent(const std::string& eventName) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                          const std::string& progression2,
                          const std::string& progression3) override;

private:
    Clock& clock;
};

// Start-up succeeds at once, and nothing ever covers the game.
class WebAppEvents final : public AppEventsService {
public:
    explicit WebAppEvents(Clock& clock) : clock(clock) {}
    bool IsInitialized() override { return initialized; }
    void Initialize(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;

private:
    Clock& clock;
    bool initialized = false;
};

// Local notifications through the Notification API. A page can show one only while it is
// open, so the reminder is a timer of the page, and it is also kept in local storage: a page
// that opens after a kept reminder came due notes that in the log and drops it (a reminder
// shown late would be wrong). The browser's permission is asked the first time the game sends
// one, on the player's next tap (browsers refuse a request that no gesture started).
class WebNotifications final : public LocalNotificationService {
public:
    WebNotifications(Log& log, Clock& clock);
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllNotifications() override;
    void SendNotification(const LocalNotification& notification) override;

private:
    Log& log;
    Clock& clock;
};

// Opens a link in a new browsing context that cannot reach back into the game's page.
void OpenWebLink(const std::string& url);

// The game's link opener in the page: OpenWebLink for http and https addresses only (a
// javascript: or data: address would run in a new page of our origin).
class WebLinkOpener final : public LinkOpenerService {
public:
    explicit WebLinkOpener(Log& log) : log(log) {}
    bool OpenUrl(const std::string& url) override;

private:
    Log& log;
};

}  // namespace engine
