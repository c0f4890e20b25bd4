#include "engine/platform/backends/DesktopServices.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/backends/JsonText.h"

namespace engine {

namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * Clock::kTicksPerSecond;
constexpr std::int64_t kDaysFrom0001To1970 = 719'162;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's civil_from_days).
void CivilFromDays(std::int64_t z, std::int64_t& year, int& month, int& day) {
    z += 719'468;
    const std::int64_t era = FloorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

json::ObjectWriter Stamped(std::int64_t ticks, std::string_view call) {
    json::ObjectWriter line;
    line.String("time", FormatLocalTicks(ticks)).Integer("ticks", ticks).String("call", call);
    return line;
}

void CreateFolder(const std::filesystem::path& folder) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(folder, ignored);
}

}  // namespace

std::string FormatLocalTicks(std::int64_t ticks) {
    const std::int64_t days = FloorDiv(ticks, kTicksPerDay);
    const std::int64_t inDay = ticks - days * kTicksPerDay;
    std::int64_t year;
    int month, day;
    CivilFromDays(days - kDaysFrom0001To1970, year, month, day);
    const std::int64_t millis = inDay / 10'000;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%03d",
                  static_cast<long long>(year), month, day, static_cast<int>(millis / 3'600'000),
                  static_cast<int>(millis / 60'000 % 60), static_cast<int>(millis / 1'000 % 60),
                  static_cast<int>(millis % 1'000));
    return text;
}

JsonLinesFile::JsonLinesFile(std::filesystem::path path, Log& log, std::string tag)
    : file(std::move(path)), log(log), tag(std::move(tag)) {}

bool JsonLinesFile::Append(const std::string& line) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    const bool written = static_cast<bool>(out);
    if (!written && !failing) log.Warning(tag + ": cannot write '" + file.string() + "'");
    failing = !written;
    return written;
}

// ---------------------------------------------------------------------------------------

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& folder, Log& log, Clock& clock)
    : lines(folder / "analytics.jsonl", log, "DesktopAnalytics"), clock(clock) {
    CreateFolder(folder);
}

void DesktopAnalytics::Initialize() {
    lines.Append(Stamped(clock.NowTicks(), "initialize").Text());
}

void DesktopAnalytics::DesignEvent(const std::string& eventName) {
    sent.push_back("design " + eventName);
    lines.Append(Stamped(clock.NowTicks(), "design").String("eventName", eventName).Text());
}

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                        const std::string& progression2,
                                        const std::string& progression3) {
    sent.push_back(std::string("progression ") + ToString(status) + " " + progression1 + " " +
                   progression2 + " " + progression3);
    lines.Append(Stamped(clock.NowTicks(), "progression")
                     .String("status", ToString(status))
                     .String("progression1", progression1)
                     .String("progression2", progression2)
                     .String("progression3", progression3)
                     .Text());
}

// ---------------------------------------------------------------------------------------

DesktopAppEvents::DesktopAppEvents(const std::filesystem::path& folder, Log& log, Clock& clock)
    : lines(folder / "app-events.jsonl", log, "DesktopAppEvents"), clock(clock) {
    CreateFolder(folder);
}

void DesktopAppEvents::Initialize(std::function<void()> onInitComplete, std::function<void(bool)>) {
    lines.Append(Stamped(clock.NowTicks(), "initialize").Text());
    initialized = true;
    if (onInitComplete) onInitComplete();
}

void DesktopAppEvents::ActivateApp() {
    lines.Append(Stamped(clock.NowTicks(), "activate").Text());
}

void DesktopAppEvents::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                                   const std::map<std::string, std::string>& parameters) {
    json::ObjectWriter params;
    for (const auto& [key, value] : parameters) params.String(key, value);
    auto line = Stamped(clock.NowTicks(), "event");
    line.String("eventName", eventName);
    if (valueToSum) {
        line.Number("valueToSum", *valueToSum);
    } else {
        line.Null("valueToSum");
    }
    lines.Append(line.Raw("parameters", params.Text()).Text());
}

// ---------------------------------------------------------------------------------------

DesktopNotifications::DesktopNotifications(const std::filesystem::path& folder, Log& log,
                                           Clock& clock)
    : lines(folder / "notifications.jsonl", log, "DesktopNotifications"),
      pendingFile(folder / "notification-pending.json"),
      log(log),
      clock(clock) {
    CreateFolder(folder);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    lines.Append(Stamped(clock.NowTicks(), "registerChannel")
                     .String("id", channel.id)
                     .String("name", channel.name)
                     .String("description", channel.description)
                     .Integer("importance", channel.importance)
                     .Bool("canBypassDnd", channel.canBypassDnd)
                     .Bool("canShowBadge", channel.canShowBadge)
                     .Bool("enableLights", channel.enableLights)
                     .Bool("enableVibration", channel.enableVibration)
                     .Integer("lockScreenVisibility", channel.lockScreenVisibility)
                     .Text());
}

void DesktopNotifications::CancelAllNotifications() {
    lines.Append(Stamped(clock.NowTicks(), "cancelAll").Text());
    std::error_code error, ignored;
    // A folder that cannot be reached holds no reminder either; only a removal that
    // happened shows that the folder works again.
    if (std::filesystem::remove(pendingFile, error))
        pendingFailing = false;
    else if (error && std::filesystem::exists(pendingFile, ignored))
        ReportPendingFailure("remove");
}

void DesktopNotifications::ReportPendingFailure(const char* what) {
    if (!pendingFailing)
        log.Warning("DesktopNotifications: cannot " + std::string(what) + " '" +
                    pendingFile.string() + "'");
    pendingFailing = true;
}

void DesktopNotifications::SendNotification(const LocalNotification& notification) {
    lines.Append(Stamped(clock.NowTicks(), "send")
                     .String("title", notification.title)
                     .String("text", notification.text)
                     .String("channelId", notification.channelId)
                     .Integer("fireTimeTicks", notification.fireTimeTicks)
                     .String("fireTime", FormatLocalTicks(notification.fireTimeTicks))
                     .Text());

    json::ObjectWriter record;
    record.String("title", notification.title)
        .String("text", notification.text)
        .String("channelId", notification.channelId)
        .Integer("fireTimeTicks", notification.fireTimeTicks)
        .String("fireTime", FormatLocalTicks(notification.fireTimeTicks));
    // Written beside and renamed over, so a run killed mid-write leaves the old reminder or
    // the new one, never half of one.
    std::filesystem::path temporary = pendingFile;
    temporary += ".tmp";
    bool written;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << record.Text() << '\n';
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code error;
    if (written) std::filesystem::rename(temporary, pendingFile, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        ReportPendingFailure("write");
    } else {
        pendingFailing = false;
    }
}

std::optional<LocalNotification> DesktopNotifications::Pending() const {
    std::ifstream in(pendingFile, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto fields = json::ParseFlatObject(text);
    const auto field = [&](const char* name) -> const std::string* {
        if (!fields) return nullptr;
        auto it = fields->find(name);
        return it == fields->end() ? nullptr : &it->second;
    };
    const std::string* title = field("title");
    const std::string* body = field("text");
    const std::string* channel = field("channelId");
    const std::string* fire = field("fireTimeTicks");
    LocalNotification pending;
    if (fire) {
        const auto [end, error] =
            std::from_chars(fire->data(), fire->data() + fire->size(), pending.fireTimeTicks);
        if (error != std::errc() || end != fire->data() + fire->size()) fire = nullptr;
    }
    if (!title || !body || !channel || !fire) {
        log.Warning("DesktopNotifications: ignoring the damaged '" + pendingFile.string() + "'");
        return std::nullopt;
    }
    pending.title = *title;
    pending.text = *body;
    pending.channelId = *channel;
    return pending;
}

bool DesktopNotifications::IsDue(std::int64_t nowTicks) const {
    const auto pending = Pending();
    return pending && pending->fireTimeTicks <= nowTicks;
}

}  // namespace engine
