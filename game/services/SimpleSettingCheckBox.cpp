#include "game/services/SimpleSettingCheckBox.h"

#include "engine/app/Application.h"

namespace game {

namespace {
constexpr const char* kOn = "True";
constexpr const char* kOff = "False";
}  // namespace

bool SimpleSettingCheckBox::IsActive() const {
    return application().store().GetString(settingSaveKey, kOn) == kOn;
}

void SimpleSettingCheckBox::Start() {
    Report();
}

void SimpleSettingCheckBox::Switch() {
    application().store().SetString(settingSaveKey, IsActive() ? kOff : kOn);
    Report();
}

void SimpleSettingCheckBox::Report() {
    // Read back from the store: a store that failed the write reports what it really holds.
    if (IsActive()) {
        onActivated.Invoke();
    } else {
        onDeactivated.Invoke();
    }
}

}  // namespace game
