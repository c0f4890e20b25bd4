#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens a web address with whatever the device opens addresses with: the browser, or the app
// that claims the address (a store page opens in the store).
class LinkOpenerService {
public:
    virtual ~LinkOpenerService() = default;
    // Returns whether the address was handed on. A refusal (not a web address, no opener on
    // the device) is logged by the backend and changes nothing; a platform whose opener
    // reports errors may also throw.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Whether an address is one we let an opener see: "http://" or "https://" (the scheme in any
// letter case), then a host, and no blank or control character anywhere. Anything else (a
// file, a custom scheme that starts an app, text meant to look like an option to the opener)
// stays unopened.
bool IsOpenableWebAddress(std::string_view url);

}  // namespace engine
