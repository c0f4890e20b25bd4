/*
 * Schedules a reminder through the device's notification service and raises an event until the
 * first-time step is recorded in the save store. Start checks that record and registers the
 * channel that later reminders name. A missing or failing service is tolerated, so the game runs
 * without notifications.
 */
#include "game/services/LocalNotificationsManager.h"

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/services/LocalNotificationService.h"

namespace game {

namespace {

constexpr const char* kFirstTimeKey = "LocalNotificationFirstTime";
// Registration and sending must use the same id.
constexpr const char* kChannelId = "channel_id";

// now + waitSeconds, refusing what no date can name instead of wrapping around. A negative
// wait means the moment has already passed: the reminder is due at once.
std::int64_t FireTimeAfter(std::int64_t nowTicks, std::int64_t waitSeconds) {
    if (waitSeconds < 0) waitSeconds = 0;
    // Dividing the remaining ticks avoids overflow in the multiplication below. With 25 ticks left
    // and 10 to a second, 25 / 10 gives 2: a wait of 2 passes and 3 throws.
    if (nowTicks > engine::kMaxDateTicks ||
        waitSeconds > (engine::kMaxDateTicks - nowTicks) / engine::Clock::kTicksPerSecond)
        throw std::out_of_range("LocalNotificationsManager: a reminder in " +
                                std::to_string(waitSeconds) +
                                " seconds falls after the last representable date");
    return nowTicks + waitSeconds * engine::Clock::kTicksPerSecond;
}

}  // namespace

void LocalNotificationsManager::Start() {
    CheckNotificationActive();
    InitAndroidNotifications();
}

void LocalNotificationsManager::OnApplicationFocus(bool) {
    CheckNotificationActive();
}

void LocalNotificationsManager::CheckNotificationActive() {
    // Only the exact text "False" silences the event; a missing key lets it fire at Start and at
    // every focus change, gained or lost.
    if (application().store().GetString(kFirstTimeKey, "") == "False") return;
    onNotificationFirstTime.Invoke();
}

void LocalNotificationsManager::RegisterLocalNotificationFirstTime() {
    application().store().SetString(kFirstTimeKey, "False");
    CheckNotificationActive();
}

void LocalNotificationsManager::InitAndroidNotifications() {
    auto* notifications = application().Service<engine::LocalNotificationService>();
    if (!notifications) return;
    engine::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    try {
        notifications->RegisterChannel(channel);
    } catch (...) {
        // Without the channel the device shows no reminder; the game plays on regardless.
    }
}

void LocalNotificationsManager::SendLocalNotification(const std::string& title,
                                                      const std::string& text,
                                                      std::int64_t waitSeconds) {
    auto* notifications = application().Service<engine::LocalNotificationService>();
    if (notifications) {
        try {
            // Clears earlier reminders so the new one replaces them; a failure here does not
            // prevent the sending.
            notifications->CancelAllNotifications();
        } catch (...) {
        }
    }
    engine::LocalNotification notification;
    notification.title = title;
    notification.text = text;
    notification.channelId = kChannelId;
    // Computed before the service check, so a wait that is too long throws to the caller even on a
    // device without notifications.
    notification.fireTimeTicks = FireTimeAfter(application().clock().NowTicks(), waitSeconds);
    if (!notifications) return;
    try {
        notifications->SendNotification(notification);
    } catch (...) {
    }
}

}  // namespace game
