/*
 * Keeps the tips as three parallel lists of twelve (keys, English, German) and joins them by
 * position into one table per language. Each list is a local static, built on the first call and
 * handed out by reference from then on. Position is the only link between them, so a tip added,
 * removed or moved needs the same change in both languages, and a new number of tips also needs a
 * new loop bound in LoadingTipKeys.
 */
#include "game/loading/LoadingTips.h"

namespace game {

namespace {

const std::vector<std::string>& GermanLoadingTips() {
    static const std::vector<std::string> tips = {
        "Tippe auf eine Maschine, um sofort Geld zu verdienen.",
        "Halte den Finger auf einer Maschine, dann tippt sie von selbst.",
        "Ein voller Tank hält deine Maschinen am Laufen, auch wenn du weg bist.",
        "Jede Stufe kostet etwas mehr und bringt genauso viel Gewinn dazu.",
        "Vergiss die Steuern nicht, sonst wird es teuer.",
        "Ein größerer Tank bedeutet längere Pausen ohne Sorgen.",
        "Neue Minen bringen neue Maschinen: wische nach links.",
        "Achte auf den X5-Bonus: dann zählt jeder Tipp fünffach.",
        "Schnapp dir die Boni, die über den Bildschirm fliegen.",
        "Edelsteine kaufen, was Geld noch nicht kann.",
        "Camps zahlen bei jedem Tipp einen festen Betrag.",
        "Tanken ist kostenlos: schau ab und zu vorbei.",
    };
    return tips;
}

}  // namespace

const std::vector<std::string>& LoadingTipKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made;
        // Numbers below 10 get a leading zero, so 1 gives "LoadingTip01" and 12 gives
        // "LoadingTip12".
        for (int i = 1; i <= 12; ++i)
            made.push_back(std::string("LoadingTip") + (i < 10 ? "0" : "") + std::to_string(i));
        return made;
    }();
    return keys;
}

const std::vector<std::string>& EnglishLoadingTips() {
    static const std::vector<std::string> tips = {
        "Tap a machine to earn its profit on the spot.",
        "Hold your finger on a machine and it taps by itself.",
        "A full tank keeps your machines digging while you are away.",
        "Each level costs a little more and adds the same profit again.",
        "Pay your taxes on time to keep the site running smoothly.",
        "A bigger tank means longer breaks without worries.",
        "New mines bring new machines: swipe left to find them.",
        "Watch for the X5 bonus: every tap counts five times.",
        "Catch the bonuses that fly across the screen.",
        "Gems buy what money cannot buy yet.",
        "Camps pay a fixed amount on every tap.",
        "Filling the tank is free: drop by now and then.",
    };
    return tips;
}

void AddLoadingTips(engine::TableLocalization& localization) {
    const auto& keys = LoadingTipKeys();
    engine::LocalizedTexts english;
    engine::LocalizedTexts german;
    // The loop runs over the keys and the lists are indexed unchecked, so neither language may
    // have fewer tips than there are keys.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        english[keys[i]] = EnglishLoadingTips()[i];
        german[keys[i]] = GermanLoadingTips()[i];
    }
    localization.AddTexts("en", english);
    localization.AddTexts("de", german);
}

}  // namespace game
