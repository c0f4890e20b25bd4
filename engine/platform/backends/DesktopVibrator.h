#pragma once

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/backends/DesktopServices.h"
#include "engine/platform/services/VibratorService.h"

namespace engine {

// A desktop has no vibrator: this one appends what it would have done to vibrations.jsonl,
// one JSON object a line, like the other desktop services.
class DesktopVibrator final : public VibratorService {
public:
    DesktopVibrator(const ServiceLogs& place, Log& log, Clock& clock);
    const JsonLinesFile& Lines() const { return lines; }

    void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) override;

private:
    JsonLinesFile lines;
    Clock& clock;
};

}  // namespace engine
