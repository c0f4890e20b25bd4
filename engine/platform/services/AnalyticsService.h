#pragma once

#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "Start", "Complete", "Fail": the names the analytics service knows the statuses by.
constexpr const char* ToString(ProgressionStatus status) {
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

// The analytics service: design events (one name) and progression events (a status and up
// to three progression names). Keys and settings come from the backend's own configuration.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Harmless when called again (the loading scene and the game scene both start it).
    virtual void Initialize() = 0;
    virtual void DesignEvent(const std::string& eventName) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                  const std::string& progression2,
                                  const std::string& progression3) = 0;
};

}  // namespace engine
