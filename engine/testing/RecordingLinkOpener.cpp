/*
 * Checks failOpens before refuse, so with both set the call throws instead of returning false.
 */
#include "engine/testing/RecordingLinkOpener.h"

#include <stdexcept>

namespace engine {

bool RecordingLinkOpener::OpenUrl(const std::string& url) {
    if (failOpens) throw std::runtime_error("link opener: cannot open " + url);
    if (refuse) return false;
    opened.push_back(url);
    return true;
}

}  // namespace engine
