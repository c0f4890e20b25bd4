/*
 * Maps a progression status to a fixed word; the result points at a string literal, so callers
 * never free it.
 */
#include "engine/platform/services/AnalyticsService.h"

namespace engine {

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

}  // namespace engine
