#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/AppEventsService.h"
#include "engine/platform/services/LocalNotificationService.h"

namespace engine {

// Device services for tests: each call becomes one readable line (or one record) that a
// test compares, and a switch makes the service fail the way a real one can.

// Lines: "init", "design Fuel_Filled", "progression Complete Mine2 Equipment3 Level7".
class RecordingAnalytics : public AnalyticsService {
public:
    std::vector<std::string> log;
    // DesignEvent and ProgressionEvent throw std::runtime_error (and record nothing).
    bool failSends = false;

    void Initialize() override;
    void DesignEvent(const std::string& eventName) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                          const std::string& progression2,
                          const std::string& progression3) override;
};

// Lines: "initialize", "activate", "event Progress fb_content_id=Mine2_Equipment3 fb_level=7"
// (parameters in key order; a value to sum shows as "sum=<value>" after the name).
// Initialize only stores the callbacks unless autoComplete is set, so a test decides when
// start-up finishes (CompleteInit) and when the service covers the game (Cover).
class RecordingAppEvents : public AppEventsService {
public:
    std::vector<std::string> log;
    bool initialized = false;
    // What CompleteInit makes of the start-up.
    bool initSucceeds = true;
    // ActivateApp and LogAppEvent throw std::runtime_error (and record nothing).
    bool failSends = false;
    // Initialize finishes start-up at once, as a service that needs no network would.
    bool autoComplete = true;

    // Sets initialized = initSucceeds and runs the stored completion callback.
    void CompleteInit();
    // Runs the stored covering callback.
    void Cover(bool isGameShown);

    bool IsInitialized() override { return initialized; }
    void Initialize(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;

private:
    std::function<void()> onInitComplete;
    std::function<void(bool)> onHideGame;
};

// Keeps what a phone would: the registered channels and the notifications still pending.
class RecordingNotifications : public LocalNotificationService {
public:
    std::vector<NotificationChannel> channels;  // every registration, in order
    std::vector<LocalNotification> pending;
    int cancelCount = 0;

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllNotifications() override;
    void SendNotification(const LocalNotification& notification) override;
};

}  // namespace engine
