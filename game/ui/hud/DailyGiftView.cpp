/*
 * Shows a gift as ready, with a shining label, or as a countdown to it, and announces a paid gift
 * in a note that hides itself. Show remembers the last state and second drawn, so repeated calls
 * set the text only when it changes.
 */
#include "game/ui/hud/DailyGiftView.h"

#include <cstdio>

#include "engine/app/Time.h"
#include "game/core/ConvertBigIntToString.h"

namespace game::ui {

// 125 seconds give "02:05" and 3725 give "1:02:05"; negative time counts as 0. The largest 64-bit
// value needs 16 hour digits, 22 characters in all, which fits with the closing null. The result
// points into `buffer` and is valid only as long as it is.
std::string_view DailyGiftView::Countdown(std::int64_t seconds, char (&buffer)[24]) {
    if (seconds < 0) seconds = 0;
    const long long hours = static_cast<long long>(seconds / 3600);
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int rest = static_cast<int>(seconds % 60);
    const int written =
        hours > 0 ? std::snprintf(buffer, sizeof buffer, "%lld:%02d:%02d", hours, minutes, rest)
                  : std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return {buffer, written > 0 ? static_cast<std::size_t>(written) : 0};
}

void DailyGiftView::Show() {
    const DailyGift* g = gift.get();
    const bool ready = g && g->IsReady();
    engine::Text* text = label.get();
    ColorShineSingle* s = shine.get();
    if (static_cast<int>(ready) != shownState) {
        shownState = ready ? 1 : 0;
        // The ready text replaces the countdown, so the remembered second is dropped to make the
        // next wait write its time again.
        shownSeconds = -1;
        if (ready && text) text->SetText(readyText);
        if (s) s->SetEnabled(ready);
    }
    if (ready) {
        // Starts the shine again whenever the last one has ended, so it repeats for as long as the
        // gift waits.
        if (s && !s->shineNow) s->Shine();
        return;
    }
    const OneTimeEvent* event = giftEvent.get();
    if (!event || !text || event->timeLeft == shownSeconds) return;
    shownSeconds = event->timeLeft;
    char buffer[24];
    text->SetText(Countdown(shownSeconds, buffer));
}

void DailyGiftView::ShowPaid() {
    const DailyGift* g = gift.get();
    if (!g) return;
    // Any currency other than the money one is shown with the gem.
    const bool money = g->lastGiftCurrency.get() == g->moneyCurrency.get();
    if (engine::Text* amount = paidAmount.get())
        amount->SetText("+" + ConvertBigIntToString::ToLongString(g->lastGift));
    if (engine::GameObject* coin = paidCoin.get()) coin->SetActive(money);
    if (engine::GameObject* gem = paidGem.get()) gem->SetActive(!money);
    if (UIElementShow* note = paidNote.get()) note->Show();
    // A second gift restarts the wait. With noteSeconds at 3 and gifts at 0 and 2 seconds, the
    // first timer would otherwise hide the second note after 1 second.
    StopCoroutine(noteTimer);
    noteTimer = StartCoroutine(HideNoteLater());
}

engine::Routine DailyGiftView::HideNoteLater() {
    co_await engine::WaitForSeconds(noteSeconds);
    if (UIElementShow* note = paidNote.get()) note->Hide();
}

}  // namespace game::ui
