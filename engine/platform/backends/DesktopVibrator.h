#pragma once

#include <filesystem>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/backends/DesktopServices.h"
#include "engine/platform/services/VibratorService.h"

namespace engine {

// A desktop has no vibrator: this one appends what it would have done to vibrations.jsonl in
// the given folder (normally UserDataFolder()), one JSON object a line, like the other
// desktop services.
class DesktopVibrator final : public VibratorService {
public:
    DesktopVibrator(const std::filesystem::path& folder, Log& log, Clock& clock);
    const std::filesystem::path& LogFile() const { return lines.Path(); }

    void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) override;

private:
    JsonLinesFile lines;
    Clock& clock;
};

}  // namespace engine
