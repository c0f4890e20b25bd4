#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/ui/Image.h"

namespace game {

// The rating panel: a row of stars the player picks a rating with. Sending it reports the
// rating to analytics and, for four stars or more, opens the game's page in the app store.
// Nothing is stored: the panel opens with no star selected every time it is enabled.
class RateGame : public engine::Component {
public:
    // Ratings from this one up open the store page after they are sent.
    static constexpr int kStorePageRate = 4;
    // The published game's page in the app store.
    static constexpr const char* kDefaultStorePageUrl =
        "https://play.google.com/store/apps/details?id=com.miningtycoon.idle";

    // Authored. The stars, from the first (lowest) to the last.
    std::vector<engine::Ref<engine::Image>> starts;
    engine::Color notSelectedColor = engine::Color::White();
    engine::Color selectedColor = engine::Color::White();
    engine::EditorEvent<> onRateNotStart;
    engine::EditorEvent<> onRateStat;
    engine::EditorEvent<> onRateSended;
    std::string storePageUrl = kDefaultStorePageUrl;

    // Run time: the number of selected stars; 0 for none.
    int rate = 0;

    // Selects the first newRate stars (all of them when newRate is larger than the row) and
    // fires onRateStat for a rating of 1 or more, onRateNotStart otherwise. For editor events.
    void SetRate(int newRate);
    // Sends a rating of 1 or more: the design event "GameRate_" + rate, then onRateSended,
    // then, from kStorePageRate up, the store page. A rating of 0 or less sends nothing. A
    // store page that will not open is dropped: the rating went out already. For editor events.
    void SendRate();

protected:
    void OnEnable() override;

private:
    void OpenStorePage();
};

}  // namespace game
