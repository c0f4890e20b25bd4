/*
 * Turns each vibration request into one JSON line stamped with the local time, and hands it to a
 * JsonLinesFile that keeps it on disk or in memory.
 */
#include "engine/platform/backends/DesktopVibrator.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

DesktopVibrator::DesktopVibrator(const ServiceLogs& place, Log& log, Clock& clock)
    : lines(place, "vibrations.jsonl", log, "DesktopVibrator"), clock(clock) {
    if (place.InMemory()) return;
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(place.folder, ignored);
}

void DesktopVibrator::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    // Read once, so that the readable time and the raw ticks in a line describe the same instant.
    const std::int64_t ticks = clock.NowTicks();
    const nlohmann::ordered_json line{
        {"time", FormatLocalTicks(ticks)}, {"ticks", ticks},         {"call", "vibrate"},
        {"milliseconds", milliseconds},    {"amplitude", amplitude}, {"cancel", cancel}};
    lines.Append(line.dump());
}

}  // namespace engine
