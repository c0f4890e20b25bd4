#include "engine/platform/backends/DesktopVibrator.h"

#include <system_error>

#include "engine/platform/backends/JsonText.h"

namespace engine {

DesktopVibrator::DesktopVibrator(const std::filesystem::path& folder, Log& log, Clock& clock)
    : lines(folder / "vibrations.jsonl", log, "DesktopVibrator"), clock(clock) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(folder, ignored);
}

void DesktopVibrator::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    const std::int64_t ticks = clock.NowTicks();
    json::ObjectWriter line;
    line.String("time", FormatLocalTicks(ticks))
        .Integer("ticks", ticks)
        .String("call", "vibrate")
        .Integer("milliseconds", milliseconds)
        .Integer("amplitude", amplitude)
        .Bool("cancel", cancel);
    lines.Append(line.Text());
}

}  // namespace engine
