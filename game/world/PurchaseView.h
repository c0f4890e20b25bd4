#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/economy/BuyableObject.h"

namespace game {

// Shows a bought thing's model in the world. Before the purchase the model is hidden, or
// drawn as a pale ghost once it can be bought (its predecessor is owned). It follows the
// buyable's own announcements (onPurchased, onAvailable) and reads its state on the first
// frame, so a loaded save shows at once. Lives on an object that stays active (the buyable's
// own), since the model it hides may be inactive.
class PurchaseView : public engine::Component {
public:
    enum class State { Hidden, Ghost, Shown };

    // Authored.
    engine::Ref<BuyableObject> buyable;
    engine::Ref<engine::GameObject> model;
    // The part a player points at (for checks and, later, taps).
    engine::Ref<engine::GameObject> body;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::shared_ptr<engine::Material> ghostMaterial;
    // Off: no ghost, hidden until bought.
    bool showGhost = true;

    State state() const { return current; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPurchased();
    void OnAvailable(bool available);
    void Apply(State next);

    State current = State::Shown;
    bool applied = false;
    engine::Ref<BuyableObject> subscribed;
    std::vector<std::shared_ptr<engine::Material>> own;
};

}  // namespace game
