#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

// A social network's app-events service: app launches and named app events with parameters.
class AppEventsService {
public:
    virtual ~AppEventsService() = default;
    virtual bool IsInitialized() = 0;
    // Starts the service without a stored login. onInitComplete runs once when start-up has
    // finished (successful or not: ask IsInitialized); onHideGame runs whenever the service
    // covers (false) or uncovers (true) the game with screens of its own. Both run on the
    // main thread.
    virtual void Initialize(std::function<void()> onInitComplete,
                            std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                             const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace engine
