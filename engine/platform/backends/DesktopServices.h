#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/AppEventsService.h"
#include "engine/platform/services/LocalNotificationService.h"

namespace engine {

// Device services for a desktop or headless build, where no real service stands behind
// them: each writes what it would have sent to a log in the given folder (normally
// UserDataFolder()), one JSON object a line with the local time it happened. A file that
// cannot be written costs one line in the engine log, never an exception.

// "2025-03-01T12:00:05.250": a local time in ticks, to the millisecond.
std::string FormatLocalTicks(std::int64_t ticks);

// Appends lines to one file. After a failed write it logs once and stays quiet until a
// write succeeds again, so a read-only folder does not flood the log.
class JsonLinesFile {
public:
    JsonLinesFile(std::filesystem::path file, Log& log, std::string tag);
    bool Append(const std::string& line);
    const std::filesystem::path& Path() const { return file; }

private:
    std::filesystem::path file;
    Log& log;
    std::string tag;
    bool failing = false;
};

// Writes analytics.jsonl.
class DesktopAnalytics final : public AnalyticsService {
public:
    DesktopAnalytics(const std::filesystem::path& folder, Log& log, Clock& clock);

    // The events this instance was given, one readable line each ("design Fuel_Filled",
    // "progression Complete Mine2 Equipment3 Level7"), whether or not the file took them.
    const std::vector<std::string>& Sent() const { return sent; }
    const std::filesystem::path& LogFile() const { return lines.Path(); }

    void Initialize() override;
    void DesignEvent(const std::string& eventName) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                          const std::string& progression2,
                          const std::string& progression3) override;

private:
    JsonLinesFile lines;
    Clock& clock;
    std::vector<std::string> sent;
};

// Writes app-events.jsonl. Start-up succeeds at once, and nothing ever covers the game.
class DesktopAppEvents final : public AppEventsService {
public:
    DesktopAppEvents(const std::filesystem::path& folder, Log& log, Clock& clock);
    const std::filesystem::path& LogFile() const { return lines.Path(); }

    bool IsInitialized() override { return initialized; }
    void Initialize(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;

private:
    JsonLinesFile lines;
    Clock& clock;
    bool initialized = false;
};

// Writes notifications.jsonl and keeps the one scheduled reminder in
// notification-pending.json (replaced on every send, removed on cancel), so a later run can
// tell whether it has come due.
class DesktopNotifications final : public LocalNotificationService {
public:
    DesktopNotifications(const std::filesystem::path& folder, Log& log, Clock& clock);
    const std::filesystem::path& LogFile() const { return lines.Path(); }
    const std::filesystem::path& PendingFile() const { return pendingFile; }

    // The reminder still scheduled, as the file holds it; none when there is none or the
    // file is damaged. With several sent, the last one.
    std::optional<LocalNotification> Pending() const;
    // Whether a reminder is scheduled for nowTicks or earlier.
    bool IsDue(std::int64_t nowTicks) const;

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllNotifications() override;
    void SendNotification(const LocalNotification& notification) override;

private:
    // Like JsonLinesFile: one log line until the pending file works again.
    void ReportPendingFailure(const char* what);

    JsonLinesFile lines;
    std::filesystem::path pendingFile;
    Log& log;
    Clock& clock;
    bool pendingFailing = false;
};

}  // namespace engine
