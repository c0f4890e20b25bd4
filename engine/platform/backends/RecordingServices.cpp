/*
 * Stores the calls it receives in public members that the caller reads back. Event sends and the
 * activation throw before recording anything when failSends is set; the start-up calls do not look
 * at that switch. The app events service also keeps its two callbacks, so completion and covering
 * can be triggered later from outside.
 */
#include "engine/platform/backends/RecordingServices.h"

#include <sstream>
#include <stdexcept>

namespace engine {

void RecordingAnalytics::Initialize() {
    log.push_back("init");
}

void RecordingAnalytics::DesignEvent(const std::string& eventName) {
    if (failSends) throw std::runtime_error("analytics: design event refused");
    log.push_back("design " + eventName);
}

void RecordingAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                          const std::string& progression2,
                                          const std::string& progression3) {
    if (failSends) throw std::runtime_error("analytics: progression event refused");
    log.push_back(std::string("progression ") + ToString(status) + " " + progression1 + " " +
                  progression2 + " " + progression3);
}

void RecordingAppEvents::CompleteInit() {
    // Set before the callback runs, so the callback can read the outcome from IsInitialized. It
    // runs after a failed start-up too.
    initialized = initSucceeds;
    if (onInitComplete) onInitComplete();
}

void RecordingAppEvents::Cover(bool isGameShown) {
    if (onHideGame) onHideGame(isGameShown);
}

void RecordingAppEvents::Initialize(std::function<void()> onInitCompleteCallback,
                                    std::function<void(bool)> onHideGameCallback) {
    log.push_back("initialize");
    onInitComplete = std::move(onInitCompleteCallback);
    onHideGame = std::move(onHideGameCallback);
    // Has to come after the callbacks are stored, because CompleteInit runs the stored one.
    if (autoComplete) CompleteInit();
}

void RecordingAppEvents::ActivateApp() {
    if (failSends) throw std::runtime_error("app events: activation refused");
    log.push_back("activate");
}

void RecordingAppEvents::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                                     const std::map<std::string, std::string>& parameters) {
    if (failSends) throw std::runtime_error("app events: event refused");
    std::ostringstream line;
    line << "event " << eventName;
    // The stream's default six significant digits apply, so 1234567 shows as 1.23457e+06.
    if (valueToSum) line << " sum=" << *valueToSum;
    for (const auto& [key, value] : parameters) line << " " << key << "=" << value;
    log.push_back(line.str());
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels.push_back(channel);
}

void RecordingNotifications::CancelAllNotifications() {
    // Counts calls, even those that found nothing pending. Registered channels are kept.
    ++cancelCount;
    pending.clear();
}

void RecordingNotifications::SendNotification(const LocalNotification& notification) {
    pending.push_back(notification);
}

}  // namespace engine
