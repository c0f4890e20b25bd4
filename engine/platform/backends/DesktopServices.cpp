/*
 * Records analytics, app-event and notification calls as timestamped JSON lines instead of sending
 * them anywhere. A call builds its record with Stamped, turns it into text with LineText and hands
 * it to JsonLinesFile, which appends it to a size-bounded log file or, when the place is in
 * memory, to a bounded list. Notifications also keep the latest reminder by itself, so that
 * Pending and IsDue can read it back, even in a later run when it is on disk. Write failures never
 * reach the caller: they are logged once, then stay quiet until a write works again.
 */
#include "engine/platform/backends/DesktopServices.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;
// Fields keep the order they are written in, so a line reads as the call it records.
using Json = nlohmann::ordered_json;

// Bytes that are not UTF-8 become U+FFFD, so one odd name cannot make a line unreadable.
std::string LineText(const Json& record) {
    // An indent of -1 keeps the record on one line, and line breaks inside strings are escaped, so
    // one record is exactly one line of the file.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Callers add their own fields after these three, so lines of all the logs start alike.
Json Stamped(std::int64_t ticks, const char* call) {
    return Json{{"time", FormatLocalTicks(ticks)}, {"ticks", ticks}, {"call", call}};
}

void CreateFolder(const ServiceLogs& place) {
    if (place.InMemory()) return;
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    fs::create_directories(place.folder, ignored);
}

// An empty path means "in memory"; the notification code tests pendingFile.empty() to choose
// between the two.
fs::path InFolder(const ServiceLogs& place, const char* name) {
    return place.InMemory() ? fs::path() : place.folder / name;
}

// Appends to the name without a separator: generation 1 of analytics.jsonl is analytics.jsonl.1.
// Higher numbers are older.
fs::path OldFile(const fs::path& file, int generation) {
    fs::path old = file;
    old += "." + std::to_string(generation);
    return old;
}

// Must stay in step with ReadReminder, which needs the first four fields back. fireTime is only
// for people reading the file and is ignored there.
Json ReminderRecord(const LocalNotification& notification) {
    return Json{{"title", notification.title},
                {"text", notification.text},
                {"channelId", notification.channelId},
                {"fireTimeTicks", notification.fireTimeTicks},
                {"fireTime", FormatLocalTicks(notification.fireTimeTicks)}};
}

// The reminder a record describes; none unless it is a JSON object with the three texts and
// a tick count that fits 64 bits.
std::optional<LocalNotification> ReadReminder(const std::string& text) {
    const auto record = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!record.is_object()) return std::nullopt;  // a parse failure is not an object either
    // The pointers returned point into `record`, so they hold only while it lives; the result
    // below copies the texts.
    const auto textField = [&](const char* name) -> const std::string* {
        const auto it = record.find(name);
        return it != record.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* title = textField("title");
    const std::string* body = textField("text");
    const std::string* channel = textField("channelId");
    const auto fire = record.find("fireTimeTicks");
    if (!title || !body || !channel || fire == record.end() || !fire->is_number_integer())
        return std::nullopt;
    // The parser stores non-negative integers as unsigned. Without this check 9223372036854775808
    // (2^63) would turn into a negative tick count and the reminder would count as long due.
    if (fire->is_number_unsigned() &&
        fire->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return LocalNotification{*title, *body, *channel, fire->get<std::int64_t>()};
}

}  // namespace

// Touches no disk: the file is measured and opened at the first append. The services can therefore
// create the folder in their constructor bodies, after this member is built.
JsonLinesFile::JsonLinesFile(const ServiceLogs& place, const std::string& fileName, Log& log,
                             std::string tag)
    : file(place.InMemory() ? fs::path() : place.folder / fileName),
      rotateBytes(place.rotateBytes),
      keptOldFiles(place.keptOldFiles),
      log(log),
      tag(std::move(tag)) {}

bool JsonLinesFile::Append(const std::string& line) {
    if (!file.empty()) return AppendToFile(line);
    // In memory the same bound holds: what the file and its old copies could hold.
    kept.push_back(line);
    // The extra byte is the line break the file would hold, so both modes count alike.
    keptBytes += line.size() + 1;
    // With rotateBytes 1000 and two old files the list may hold 3000 bytes. The oldest lines go
    // first, and the newest stays even if it alone exceeds the bound.
    const std::uintmax_t bound = rotateBytes * (static_cast<std::uintmax_t>(keptOldFiles) + 1);
    while (keptBytes > bound && kept.size() > 1) {
        keptBytes -= kept.front().size() + 1;
        kept.pop_front();
    }
    return true;
}

bool JsonLinesFile::AppendToFile(const std::string& line) {
    const std::uintmax_t bytes = line.size() + 1;
    // The size is asked of the disk once, to include what earlier runs wrote, and then counted
    // along. A file that cannot be measured, usually because it does not exist yet, counts as
    // empty.
    if (!size) {
        std::error_code missing;
        const std::uintmax_t existing = fs::file_size(file, missing);
        size = missing ? 0 : existing;
    }
    // Rotates before the line that would overflow: at a limit of 100 with 90 bytes written, a
    // 9-character line still fits (10 with its break), a 10-character one does not. An empty file
    // is never rotated, so an oversized line gets a file to itself.
    if (*size > 0 && *size + bytes > rotateBytes) Rotate();

    if (!out.is_open()) out.open(file, std::ios::binary | std::ios::app);
    if (out) {
        out << line << '\n';
        // Flushing each line makes a write error show in the stream state checked next, and leaves
        // no line waiting in the buffer if the program dies.
        out.flush();
    }
    const bool written = static_cast<bool>(out);
    if (!written) {
        // Closing and clearing the stream makes the next append open the file anew, so logging
        // resumes by itself once the cause is gone.
        out.close();
        out.clear();
    }
    if (!written && !failing) log.Warning(tag + ": cannot write '" + file.string() + "'");
    failing = !written;
    if (written) *size += bytes;
    return written;
}

void JsonLinesFile::Rotate() {
    out.close();  // the next line opens the fresh file
    out.clear();
    std::error_code error;
    if (keptOldFiles <= 0) {
        fs::remove(file, error);
    } else {
        // Works from the oldest copy down so that no rename lands on a copy still needed. With
        // three kept: .3 is removed, .2 becomes .3, .1 becomes .2, and the current file becomes
        // .1.
        fs::remove(OldFile(file, keptOldFiles), error);
        for (int generation = keptOldFiles - 1; generation >= 1; --generation) {
            if (fs::exists(OldFile(file, generation), error))
                fs::rename(OldFile(file, generation), OldFile(file, generation + 1), error);
        }
        // Trouble with the older copies is forgotten; only setting aside the current file decides
        // whether the rotation worked.
        error.clear();
        fs::rename(file, OldFile(file, 1), error);
    }
    if (error) {
        // The file goes on growing rather than losing lines; say so once.
        if (!rotateFailing)
            log.Warning(tag + ": cannot set aside the full '" + file.string() +
                        "': " + error.message());
        rotateFailing = true;
        return;
    }
    rotateFailing = false;
    // Reached only on success. After a failure the size stays over the limit, so the next append
    // tries to rotate again.
    size = 0;
}

// ---------------------------------------------------------------------------------------

DesktopAnalytics::DesktopAnalytics(const ServiceLogs& place, Log& log, Clock& clock)
    : lines(place, "analytics.jsonl", log, "DesktopAnalytics"), clock(clock) {
    CreateFolder(place);
}

void DesktopAnalytics::Remember(std::string event) {
    constexpr std::size_t kKept = 256;
    // A full list drops its older half at once: the 257th event leaves 129 in it. sentCount is not
    // reduced, so it can exceed the list's length.
    if (sent.size() >= kKept) sent.erase(sent.begin(), sent.begin() + kKept / 2);
    sent.push_back(std::move(event));
    ++sentCount;
}

void DesktopAnalytics::Initialize() {
    lines.Append(LineText(Stamped(clock.NowTicks(), "initialize")));
}

void DesktopAnalytics::DesignEvent(const std::string& eventName) {
    Remember("design " + eventName);
    Json line = Stamped(clock.NowTicks(), "design");
    line["eventName"] = eventName;
    lines.Append(LineText(line));
}

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                        const std::string& progression2,
                                        const std::string& progression3) {
    // The remembered text always has all the separating spaces, so an empty progression3 leaves a
    // trailing one.
    Remember(std::string("progression ") + ToString(status) + " " + progression1 + " " +
             progression2 + " " + progression3);
    Json line = Stamped(clock.NowTicks(), "progression");
    line["status"] = ToString(status);
    line["progression1"] = progression1;
    line["progression2"] = progression2;
    line["progression3"] = progression3;
    lines.Append(LineText(line));
}

// ---------------------------------------------------------------------------------------

DesktopAppEvents::DesktopAppEvents(const ServiceLogs& place, Log& log, Clock& clock)
    : lines(place, "app-events.jsonl", log, "DesktopAppEvents"), clock(clock) {
    CreateFolder(place);
}

void DesktopAppEvents::Initialize(std::function<void()> onInitComplete, std::function<void(bool)>) {
    lines.Append(LineText(Stamped(clock.NowTicks(), "initialize")));
    // Set before the callback, which runs inside this call and may already rely on it. The second
    // callback is never called.
    initialized = true;
    if (onInitComplete) onInitComplete();
}

void DesktopAppEvents::ActivateApp() {
    lines.Append(LineText(Stamped(clock.NowTicks(), "activate")));
}

void DesktopAppEvents::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                                   const std::map<std::string, std::string>& parameters) {
    Json line = Stamped(clock.NowTicks(), "event");
    line["eventName"] = eventName;
    // The key is always present: null says that no value was given, which differs from a value of
    // 0.
    line["valueToSum"] = valueToSum ? Json(*valueToSum) : Json(nullptr);
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    line["parameters"] = std::move(params);
    lines.Append(LineText(line));
}

// ---------------------------------------------------------------------------------------

DesktopNotifications::DesktopNotifications(const ServiceLogs& place, Log& log, Clock& clock)
    : lines(place, "notifications.jsonl", log, "DesktopNotifications"),
      pendingFile(InFolder(place, "notification-pending.json")),
      log(log),
      clock(clock) {
    CreateFolder(place);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    Json line = Stamped(clock.NowTicks(), "registerChannel");
    line["id"] = channel.id;
    line["name"] = channel.name;
    line["description"] = channel.description;
    line["importance"] = channel.importance;
    line["canBypassDnd"] = channel.canBypassDnd;
    line["canShowBadge"] = channel.canShowBadge;
    line["enableLights"] = channel.enableLights;
    line["enableVibration"] = channel.enableVibration;
    line["lockScreenVisibility"] = channel.lockScreenVisibility;
    lines.Append(LineText(line));
}

void DesktopNotifications::CancelAllNotifications() {
    lines.Append(LineText(Stamped(clock.NowTicks(), "cancelAll")));
    if (pendingFile.empty()) {
        pendingInMemory.reset();
        return;
    }
    std::error_code error, ignored;
    // A folder that cannot be reached holds no reminder either; only a removal that
    // happened shows that the folder works again.
    if (fs::remove(pendingFile, error))
        pendingFailing = false;
    else if (error && fs::exists(pendingFile, ignored))
        ReportPendingFailure("remove");
}

// Writing and removing share one flag: after a failed write, a failed removal adds no second
// warning until one of them has succeeded.
void DesktopNotifications::ReportPendingFailure(const char* what) {
    if (!pendingFailing)
        log.Warning("DesktopNotifications: cannot " + std::string(what) + " '" +
                    pendingFile.string() + "'");
    pendingFailing = true;
}

// There is room for one reminder only, so a second send replaces the first as the pending one,
// while the log keeps both.
void DesktopNotifications::SendNotification(const LocalNotification& notification) {
    const Json record = ReminderRecord(notification);
    Json line = Stamped(clock.NowTicks(), "send");
    // The reminder's field names must differ from time, ticks and call, or they would overwrite
    // the stamp.
    for (const auto& field : record.items()) line[field.key()] = field.value();
    lines.Append(LineText(line));
    WritePending(LineText(record));
}

void DesktopNotifications::WritePending(const std::string& record) {
    if (pendingFile.empty()) {
        // Kept as the same JSON text the file would hold, so Pending reads both through
        // ReadReminder.
        pendingInMemory = record;
        return;
    }
    // Written beside and renamed over, so a run killed mid-write leaves the old reminder or
    // the new one, never half of one.
    fs::path temporary = pendingFile;
    temporary += ".tmp";
    bool written;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << record << '\n';
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code error;
    if (written) fs::rename(temporary, pendingFile, error);
    if (!written || error) {
        // Only the temporary file is cleared away; a reminder written earlier stays in place and
        // remains pending.
        fs::remove(temporary, error);
        ReportPendingFailure("write");
    } else {
        pendingFailing = false;
    }
}

// Reads the stored reminder afresh on each call. No file simply means no reminder; one that is
// there but cannot be parsed also gives none, with a warning.
std::optional<LocalNotification> DesktopNotifications::Pending() const {
    std::string text;
    if (pendingFile.empty()) {
        if (!pendingInMemory) return std::nullopt;
        text = *pendingInMemory;
    } else {
        std::ifstream in(pendingFile, std::ios::binary);
        if (!in) return std::nullopt;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto pending = ReadReminder(text);
    if (!pending)
        log.Warning("DesktopNotifications: ignoring the damaged '" + pendingFile.string() + "'");
    return pending;
}

// Due from the very tick of the fire time on. Asking removes nothing, so a reminder stays due
// until it is cancelled or replaced. nowTicks must be on the same local-time scale as
// fireTimeTicks.
bool DesktopNotifications::IsDue(std::int64_t nowTicks) const {
    const auto pending = Pending();
    return pending && pending->fireTimeTicks <= nowTicks;
}

}  // namespace engine
