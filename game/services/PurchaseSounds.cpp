/*
 * Plays a sound when a watched currency falls or a purchase is refused. OnEnable records each live
 * currency's amount and subscribes to its two signals; OnDisable drops the records together with
 * the subscriptions they hold.
 */
#include "game/services/PurchaseSounds.h"

#include "game/services/AudioManager.h"

namespace game {

void PurchaseSounds::OnEnable() {
    watched.clear();
    watched.reserve(currencies.size());
    for (const engine::Ref<Currency>& ref : currencies) {
        Currency* currency = ref.get();
        if (!currency) continue;
        Watched& w = watched.emplace_back();
        w.currency = currency;
        w.last = currency->GetCurrency();
        // The vector is reserved, so `w` stays where it is while subscribed.
        w.changed = currency->onCurencyChanged.Subscribe<&Watched::OnChanged>(&w);
        w.refused = currency->onHasNotCurrency.Subscribe<&PurchaseSounds::OnRefused>(this);
    }
}

void PurchaseSounds::Watched::OnChanged(const engine::BigInteger& now) {
    // Compared before last is overwritten: from 100 to 70 chimes, then 70 to 90 is silent but
    // becomes the new base.
    const bool spent = now < last;
    last = now;
    if (spent)
        if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioManager::kPurchase);
}

void PurchaseSounds::OnDisable() {
    watched.clear();
}

void PurchaseSounds::OnRefused() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioManager::kRefusal);
}

}  // namespace game
