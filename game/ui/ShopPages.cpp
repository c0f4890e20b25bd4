/*
 * Turns the shop between its pages and keeps the arrows in step. Show is the one place here that
 * changes current, once IsOpen agrees; Start draws the starting page without asking.
 */
#include "game/ui/ShopPages.h"

namespace game {

// Page 0 is open even without a mine entry; other pages need one. Only the mine directly before is
// checked, not those earlier in the chain.
bool ShopPages::IsOpen(int page) const {
    if (page < 0 || page >= static_cast<int>(pages.size())) return false;
    if (page >= static_cast<int>(mines.size())) return page == 0;
    const BuyableObject* mine = mines[page].get();
    if (!mine) return page == 0;
    const BuyableObject* before = mine->prevBuyableObject.get();
    return !before || before->IsPurchased();
}

bool ShopPages::Show(int page) {
    if (!IsOpen(page)) return false;
    current = page;
    Refresh();
    return true;
}

void ShopPages::ShowNewest() {
    for (int page = static_cast<int>(pages.size()) - 1; page > 0; --page)
        if (Show(page)) return;
    Show(0);
}

void ShopPages::Start() {
    Refresh();
}

void ShopPages::Refresh() {
    for (int page = 0; page < static_cast<int>(pages.size()); ++page)
        if (engine::GameObject* object = pages[page].get()) object->SetActive(page == current);
    // With fewer titles than pages, the extra pages get a blank title.
    if (engine::Text* text = title.get())
        text->SetText(current < static_cast<int>(titles.size()) ? titles[current] : "");
    ShowArrows();
}

void ShopPages::ShowArrows() {
    if (engine::GameObject* b = previousButton.get()) b->SetActive(IsOpen(current - 1));
    if (engine::GameObject* b = nextButton.get()) b->SetActive(IsOpen(current + 1));
}

}  // namespace game
