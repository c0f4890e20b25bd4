#include "game/world/WorldTap.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/camera/ScrollCamera.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/time/RepeatingEvent.h"
#include "game/world/TapProfitMessage.h"

namespace game::world_tap {

bool IsScrolling() {
    const ScrollCamera* scroll = ScrollCamera::Instance();
    return scroll && scroll->IsInScroll();
}

bool IsTapBonusRunning() {
    const RepeatingEvent* bonus = RepeatingEvent::GetRepeatingEventByID(kTapBonusEvent);
    return bonus && bonus->IsEvent();
}

namespace {
// The pool found by the last tap. A scene-wide search walks every component of the site,
// which alone costs more than the rest of a tap; the pool is searched again only once the
// one found is gone or inactive.
struct MessagePool {
    engine::Ref<TapProfitMessage> found;
};
}  // namespace

void ShowMessage(const std::string& text, engine::Color color) {
    engine::Application& app = engine::Application::Current();
    engine::Ref<TapProfitMessage>& pool = app.Statics<MessagePool>().found;
    TapProfitMessage* messages = pool.get();
    if (!messages || !messages->gameObject().activeInHierarchy()) {
        messages = app.FindObjectOfType<TapProfitMessage>();
        pool = messages;
    }
    if (messages) messages->ShowMessage(text, engine::Input::Of(app).pointer().position, color);
}

void FollowUnlessAnchored(engine::GameObject* target) {
    MoveCameraAtPoint* mover = MoveCameraAtPoint::Instance();
    if (mover && !mover->IsAnchored()) mover->MoveCameraAtAlways(target);
}

void Feedback() {
    if (Haptic* haptic = Haptic::GetSingleton()) haptic->SingleLightTaptic();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(kTapSound);
}

}  // namespace game::world_tap
