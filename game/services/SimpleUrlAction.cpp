/*
 * Opens the authored address through the platform's link opener and turns a missing opener or an
 * exception from it into a logged warning.
 */
#include "game/services/SimpleUrlAction.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/platform/services/LinkOpenerService.h"

namespace game {

void SimpleUrlAction::OpenUrl() {
    auto* opener = application().Service<engine::LinkOpenerService>();
    if (!opener) {
        application().log().Warning("SimpleUrlAction: this device has no link opener");
        return;
    }
    try {
        opener->OpenUrl(url);
    } catch (const std::exception& error) {
        application().log().Warning(std::string("SimpleUrlAction: the link opener failed: ") +
                                    error.what());
    } catch (...) {
        // Reached by thrown values not derived from std::exception, which offer no message to
        // append.
        application().log().Warning("SimpleUrlAction: the link opener failed");
    }
}

}  // namespace game
