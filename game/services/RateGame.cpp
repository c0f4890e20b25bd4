#include "game/services/RateGame.h"

#include <cstddef>

#include "engine/app/Application.h"
#include "engine/platform/services/LinkOpenerService.h"
#include "game/services/MyAnalytics.h"

namespace game {

void RateGame::OnEnable() {
    SetRate(0);
}

void RateGame::SetRate(int newRate) {
    rate = newRate;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A star may be gone with its object; the rest still show the rating.
        engine::Image* star = starts[i].get();
        if (!star) continue;
        star->color =
            rate > 0 && i < static_cast<std::size_t>(rate) ? selectedColor : notSelectedColor;
    }
    if (rate > 0) {
        onRateStat.Invoke();
    } else {
        onRateNotStart.Invoke();
    }
}

void RateGame::SendRate() {
    if (rate <= 0) return;
    if (MyAnalytics* analytics = MyAnalytics::Instance())
        analytics->SimpleEvent("GameRate_" + std::to_string(rate));
    onRateSended.Invoke();
    if (rate >= kStorePageRate) OpenStorePage();
}

void RateGame::OpenStorePage() {
    auto* opener = application().Service<engine::LinkOpenerService>();
    if (!opener) return;
    try {
        opener->OpenUrl(storePageUrl);
    } catch (...) {
        // The rating has been reported; a store that will not open costs only the visit.
    }
}

}  // namespace game
