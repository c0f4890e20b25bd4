#pragma once

#include <string>
#include <vector>

#include "engine/platform/services/LinkOpenerService.h"

namespace engine {

// Keeps every address the game asked to open, in order, whatever the address is: the rule of
// what may open belongs to the real backends, and a test reads what the game asked for.
class RecordingLinkOpener : public LinkOpenerService {
public:
    std::vector<std::string> opened;
    // OpenUrl returns false and records nothing, as a device without an opener would.
    bool refuse = false;
    // OpenUrl throws std::runtime_error and records nothing, as a failing platform call would.
    bool failOpens = false;

    bool OpenUrl(const std::string& url) override;
};

}  // namespace engine
