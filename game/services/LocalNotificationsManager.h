#pragma once

#include <cstdint>
#include <string>

#include "engine/signal/EditorEvent.h"
#include "game/core/Singleton.h"

namespace game {

// Keeps at most one local notification pending (the dry-tank reminder) and, until the
// player has answered the first-time notice about notifications, asks the scene to show it.
class LocalNotificationsManager : public Singleton<LocalNotificationsManager> {
public:
    engine::EditorEvent<> onNotificationFirstTime;

    // Cancels every notification of the game, then schedules one waitSeconds from now (a
    // negative wait schedules it for now). Throws std::out_of_range when the fire time falls
    // after the last representable date; the cancellation has happened by then.
    void SendLocalNotification(const std::string& title, const std::string& text,
                               std::int64_t waitSeconds);
    void RegisterLocalNotificationFirstTime();

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void CheckNotificationActive();
    void InitAndroidNotifications();
};

}  // namespace game
