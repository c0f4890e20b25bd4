// The page as players get it: the device's clock, and nothing more.
#include "apps/WebPage.h"

namespace apps {

std::shared_ptr<engine::Clock> MakePageClock() {
    return std::make_shared<engine::SystemClock>();
}

void OnPageReady(WebPage&) {}

}  // namespace apps
