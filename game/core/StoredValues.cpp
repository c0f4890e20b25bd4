#include "game/core/StoredValues.h"

#include <limits>

#include "engine/storage/SaveTransfer.h"

namespace game {

namespace {

// Enough of a damaged value to recognise it in the log, without a 10,000-character line.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...' (" + std::to_string(text.size()) +
           " characters)";
}

// A store reads a key of the other kind as the default: two different defaults tell a key
// that holds no text from one that holds exactly the default.
bool HoldsText(engine::SaveStore& store, const std::string& key, std::string& text) {
    text = store.GetString(key, "\x01");
    if (text != "\x01") return true;
    text = store.GetString(key, "\x02");
    if (text != "\x02") return true;
    text.clear();
    return false;
}

bool HoldsInt(engine::SaveStore& store, const std::string& key, int& value) {
    constexpr int lowest = std::numeric_limits<int>::min();
    value = store.GetInt(key, lowest);
    if (value != lowest) return true;
    value = store.GetInt(key, 0);
    return value == lowest;
}

void ReportKept(engine::Log& log, const std::string& key, const std::string& what,
                const std::string& outcome) {
    log.Warning("Save: '" + key + "' holds " + what + "; " + outcome + ". The old value goes to '" +
                StoredValueRecovery::RecoveryKey(key) + "' before the key is next written.");
}

}  // namespace

void StoredValueRecovery::Keep(std::string storedKey, std::string storedText) {
    key = std::move(storedKey);
    text = std::move(storedText);
    pending = true;
}

void StoredValueRecovery::BeforeOverwrite(engine::SaveStore& store) {
    if (!pending) return;
    pending = false;
    // What the store holds, not what was read: a value that is neither text nor a number
    // reads as nothing, and its bytes are the progress to put back.
    store.CopyValue(key, RecoveryKey(key));
}

engine::BigInteger LoadStoredAmount(engine::SaveStore& store, engine::Log& log,
                                    const std::string& key, std::string_view fallback,
                                    StoredValueRecovery& recovery) {
    if (!store.HasKey(key)) return engine::BigInteger::ParseOrZero(fallback);
    std::string text;
    if (!HoldsText(store, key, text)) {
        // A number where text belongs reads as absent, as the store's rule for kinds says.
        int number = 0;
        HoldsInt(store, key, number);
        recovery.Keep(key, std::to_string(number));
        ReportKept(log, key, "the number " + std::to_string(number) + " instead of an amount",
                   "the starting amount stands");
        return engine::BigInteger::ParseOrZero(fallback);
    }
    if (text.size() > engine::kSaveAmountMaxDigits) {
        // Beyond anything play reaches, and each sum on it would cost a frame.
        recovery.Keep(key, text);
        ReportKept(log, key, Shown(text) + ", beyond any amount the game reaches",
                   "it counts as 0");
        return engine::BigInteger();
    }
    engine::BigInteger amount;
    if (engine::BigInteger::TryParse(text, amount)) return amount;
    recovery.Keep(key, text);
    ReportKept(log, key, Shown(text) + ", which is not an amount", "it counts as 0");
    return engine::BigInteger();
}

std::int32_t LoadStoredLevel(engine::SaveStore& store, engine::Log& log, const std::string& key,
                             std::int32_t cap, StoredValueRecovery& recovery) {
    if (!store.HasKey(key)) return 0;
    int level = 0;
    if (!HoldsInt(store, key, level)) {
        std::string text;
        HoldsText(store, key, text);  // empty when it is not text either
        recovery.Keep(key, text);
        ReportKept(log, key, Shown(text) + ", which is not a level", "it counts as 0");
        return 0;
    }
    if (level < 0) {
        log.Warning("Save: '" + key + "' holds the level " + std::to_string(level) +
                    ", below 0; it counts as 0.");
        return 0;
    }
    if (level > cap) {
        log.Warning("Save: '" + key + "' holds the level " + std::to_string(level) +
                    ", above the highest level " + std::to_string(cap) + "; it counts as " +
                    std::to_string(cap) + ".");
        return cap;
    }
    return level;
}

}  // namespace game
