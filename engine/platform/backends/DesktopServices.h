#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/LocalTicks.h"
#include "engine/platform/Log.h"
#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/AppEventsService.h"
#include "engine/platform/services/LocalNotificationService.h"

namespace engine {

// Device services for a desktop or headless build, where no real service stands behind
// them: each writes what it would have sent to a log, one JSON object a line with the local
// time it happened. A file that cannot be written costs one line in the engine log, never an
// exception.

// Where the desktop services keep their lines.
struct ServiceLogs {
    // Empty: nothing touches the disk; the lines of the run are kept in memory (the latest
    // ones, as many as the files would hold), for a run that must leave no trace.
    std::filesystem::path folder;
    // A file that the next line would take past this size is set aside as name.1 (an older
    // name.1 becomes name.2, and so on), and a fresh file is started.
    std::uintmax_t rotateBytes = 1 << 20;
    int keptOldFiles = 2;

    ServiceLogs() = default;
    // The usual place: files in the program's data folder.
    ServiceLogs(std::filesystem::path folder) : folder(std::move(folder)) {}
    bool InMemory() const { return folder.empty(); }
};

// Appends lines to one file, or keeps them in memory. The file stays open between lines (each
// line is flushed at once); after a failed write it is opened afresh for the next line, and the
// failure is logged once until a write succeeds again, so a read-only folder does not flood
// the log.
class JsonLinesFile {
public:
    JsonLinesFile(const ServiceLogs& place, const std::string& fileName, Log& log, std::string tag);
    bool Append(const std::string& line);
    // Empty when the lines are kept in memory.
    const std::filesystem::path& Path() const { return file; }
    // The lines kept in memory, oldest first (nothing when they go to a file).
    const std::deque<std::string>& KeptLines() const { return kept; }

private:
    bool AppendToFile(const std::string& line);
    void Rotate();

    std::filesystem::path file;
    std::ofstream out;
    std::uintmax_t rotateBytes;
    int keptOldFiles;
    Log& log;
    std::string tag;
    std::optional<std::uintmax_t> size;  // of the file, learnt at the first write
    std::uintmax_t keptBytes = 0;
    std::deque<std::string> kept;
    bool failing = false;
    bool rotateFailing = false;
};

// Writes analytics.jsonl.
class DesktopAnalytics final : public AnalyticsService {
public:
    DesktopAnalytics(const ServiceLogs& place, Log& log, Clock& clock);

    // The latest events this instance was given (up to a few hundred), one readable line each
    // ("design Fuel_Filled", "progression Complete Mine2 Equipment3 Level7"), whether or not
    // the file took them; SentCount() counts them all.
    const std::vector<std::string>& Sent() const { return sent; }
    std::uint64_t SentCount() const { return sentCount; }
    const JsonLinesFile& Lines() const { return lines; }

    void Initialize() override;
    void DesignEvent(const std::string& eventName) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                          const std::string& progression2,
                          const std::string& progression3) override;

private:
    void Remember(std::string event);

    JsonLinesFile lines;
    Clock& clock;
    std::vector<std::string> sent;
    std::uint64_t sentCount = 0;
};

// Writes app-events.jsonl. Start-up succeeds at once, and nothing ever covers the game.
class DesktopAppEvents final : public AppEventsService {
public:
    DesktopAppEvents(const ServiceLogs& place, Log& log, Clock& clock);
    const JsonLinesFile& Lines() const { return lines; }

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
// tell whether it has come due. In memory, the reminder lasts as long as this instance.
class DesktopNotifications final : public LocalNotificationService {
public:
    DesktopNotifications(const ServiceLogs& place, Log& log, Clock& clock);
    const JsonLinesFile& Lines() const { return lines; }
    // Empty when the reminder is kept in memory.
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
    void WritePending(const std::string& record);

    JsonLinesFile lines;
    std::filesystem::path pendingFile;
    std::optional<std::string> pendingInMemory;
    Log& log;
    Clock& clock;
    bool pendingFailing = false;
};

}  // namespace engine
