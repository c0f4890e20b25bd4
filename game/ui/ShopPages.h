#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableObject.h"

namespace game {

// The shop's pages, one per mine, shown one at a time. A page can be turned to once its mine
// can be bought (the mine before it is complete), so the arrows never lead to an empty page.
class ShopPages : public engine::Component {
public:
    // Authored, one of each per page.
    std::vector<engine::Ref<engine::GameObject>> pages;
    std::vector<engine::Ref<BuyableObject>> mines;
    std::vector<std::string> titles;
    // Authored.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> previousButton;
    engine::Ref<engine::GameObject> nextButton;
    // State.
    int current = 0;

    // Shows `page` and hides the others; a page that is not open, or not there, is refused.
    bool Show(int page);
    void Next() { Show(current + 1); }
    void Previous() { Show(current - 1); }
    // The last page that is open: where the player's next purchase is.
    void ShowNewest();
    bool IsOpen(int page) const;

protected:
    void Start() override;
    // A purchase can open the next page at any moment.
    void Update() override { ShowArrows(); }

private:
    void Refresh();
    void ShowArrows();
};

}  // namespace game
