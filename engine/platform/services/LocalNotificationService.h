#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/Clock.h"

namespace engine {

// The last moment a local date can name: 9999-12-31 23:59:59.9999999, in 100-ns ticks.
inline constexpr std::int64_t kMaxDateTicks =
    TicksAt(std::chrono::year(10000) / std::chrono::January / 1) - 1;
static_assert(kMaxDateTicks == 3'155'378'975'999'999'999);

// An Android-style notification channel; zero values mean off, and private lock-screen
// visibility.
struct NotificationChannel {
    std::string id, name, description;
    int importance = 0;
    bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
    int lockScreenVisibility = 0;  // 0 = private
};

struct LocalNotification {
    std::string title, text, channelId;
    std::int64_t fireTimeTicks = 0;  // local time, 100-ns ticks since 0001-01-01
};

// The device's local notifications: scheduled by the game, shown by the device even when
// the game is not running.
class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    // Registering a channel again with the same id updates it.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Removes every notification of the game, scheduled or already shown.
    virtual void CancelAllNotifications() = 0;
    virtual void SendNotification(const LocalNotification& notification) = 0;
};

}  // namespace engine
