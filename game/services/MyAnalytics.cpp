/*
 * Reports game progress to two platform services, either of which may be absent. Awake starts
 * both: analytics directly, app events through callbacks that activate the app once the service is
 * up and stop game time while the game is hidden. Purchases go to both services, analytics first,
 * while fuel and other simple events go to analytics alone. The component holds no state of its
 * own and looks the services up again when it needs them.
 */
#include "game/services/MyAnalytics.h"

#include <map>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/AppEventsService.h"

namespace game {

void MyAnalytics::Awake() {
    // Errors from app events are caught inside this call, so a failure there still lets analytics
    // start.
    AppEventsInitialize();
    if (auto* analytics = application().Service<engine::AnalyticsService>()) {
        try {
            analytics->Initialize();
        } catch (...) {
            // A service that will not start only costs us its events.
        }
    }
}

void MyAnalytics::AppEventsInitialize() {
    auto* appEvents = application().Service<engine::AppEventsService>();
    if (!appEvents) return;
    try {
        // A service that is already running needs only the activation; its callbacks are not
        // registered a second time.
        if (appEvents->IsInitialized()) {
            appEvents->ActivateApp();
            return;
        }
        // The service keeps its callbacks past this component (a scene reload makes a new
        // one); a late call then finds no component and does nothing.
        engine::Ref<MyAnalytics> self(this);
        appEvents->Initialize(
            [self] {
                if (MyAnalytics* analytics = self.get()) analytics->InitCallback();
            },
            [self](bool isGameShown) {
                if (MyAnalytics* analytics = self.get()) analytics->OnHideGame(isGameShown);
            });
    } catch (...) {
    }
}

void MyAnalytics::InitCallback() {
    auto* appEvents = application().Service<engine::AppEventsService>();
    if (!appEvents) return;
    try {
        // Being called back does not prove success, so the state is asked again before activating.
        if (appEvents->IsInitialized()) {
            appEvents->ActivateApp();
        } else {
            application().log().Info("MyAnalytics: the app-events service failed to initialize");
        }
    } catch (...) {
    }
}

void MyAnalytics::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1 : 0);
}

void MyAnalytics::EquipmentBuy(int mineNumber, int equipmentNumber, int buyingTime) {
    const std::string mine = std::to_string(mineNumber);
    const std::string equipment = std::to_string(equipmentNumber);
    const std::string level = std::to_string(buyingTime);
    // Buying with (2, 5, 3) sends "Mine2", "Equipment5", "Level3" here, then the app event with
    // "Mine2_Equipment5" and level "3". A missing analytics service does not hold the app event
    // back; only a throwing one does.
    if (auto* analytics = application().Service<engine::AnalyticsService>()) {
        try {
            analytics->ProgressionEvent(engine::ProgressionStatus::Complete, "Mine" + mine,
                                        "Equipment" + equipment, "Level" + level);
        } catch (...) {
            return;  // the app event goes only with a progression event that went out
        }
    }
    auto* appEvents = application().Service<engine::AppEventsService>();
    if (!appEvents) return;
    try {
        const std::map<std::string, std::string> parameters{
            {"fb_content_id", "Mine" + mine + "_Equipment" + equipment}, {"fb_level", level}};
        appEvents->LogAppEvent("Progress", std::nullopt, parameters);
    } catch (...) {
    }
}

void MyAnalytics::FuelFilled() {
    SimpleEvent("Fuel_Filled");
}

void MyAnalytics::FuelUpgrade() {
    SimpleEvent("Fuel_TankUpgraded");
}

void MyAnalytics::SimpleEvent(const std::string& eventName) {
    auto* analytics = application().Service<engine::AnalyticsService>();
    if (!analytics) return;
    try {
        analytics->DesignEvent(eventName);
    } catch (...) {
    }
}

}  // namespace game
