/*
 * Runs the shared tip fade as a coroutine that steps once a frame.
 */
#include "game/loading/LoadingFade.h"

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

engine::Routine Dissolve(engine::Component& owner, float showTime, float dissolveSpeed,
                         float& alpha, std::function<void(float)> apply) {
    co_await engine::WaitForSeconds(showTime);
    alpha = 1;
    do {
        // Scaled by frame time, so the length does not depend on the frame rate: 0.1 a second
        // takes about ten seconds.
        alpha -= dissolveSpeed * static_cast<float>(engine::Time::deltaTime());
        apply(alpha);
        co_await engine::WaitForEndOfFrame();
    } while (alpha > 0);
    co_await engine::WaitForSeconds(kDestroyAfterFadeSeconds);
    owner.application().Destroy(owner.gameObject());
}

}  // namespace game
