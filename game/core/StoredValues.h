#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bignum/BigInteger.h"
#include "engine/platform/Log.h"
#include "engine/storage/SaveStore.h"

namespace game {

// What a damaged or edited save can hold must not hurt the game, and must not be lost: the
// economy reads its amounts and levels through these. An unreadable value reads as the
// game's rules say (0, or the default for the wrong kind), and its text is copied under the
// key plus ".unreadable" just before the key is first written again, so a player's progress
// can still be put back by hand. Each such value is named by one warning line.
class StoredValueRecovery {
public:
    static std::string RecoveryKey(std::string_view key) {
        return std::string(key) + ".unreadable";
    }

    // Remembers `text` as what `key` held; copied by the next BeforeOverwrite.
    void Keep(std::string key, std::string text);
    // Call just before writing the key: copies what was kept, once.
    void BeforeOverwrite(engine::SaveStore& store);
    bool HasPending() const { return pending; }

private:
    std::string key;
    std::string text;
    bool pending = false;
};

// An amount saved as decimal text (blanks around and one sign allowed). Absent: `fallback`
// read the same way (text that is not a number gives 0). Present but not a number: 0.
engine::BigInteger LoadStoredAmount(engine::SaveStore& store, engine::Log& log,
                                    const std::string& key, std::string_view fallback,
                                    StoredValueRecovery& recovery);

// A level saved as an integer, 0 when absent or unreadable, and pinned to [0, cap]: a level
// below 0 would make profits negative, one above the cap costs a power no one can afford to
// compute.
std::int32_t LoadStoredLevel(engine::SaveStore& store, engine::Log& log, const std::string& key,
                             std::int32_t cap, StoredValueRecovery& recovery);

}  // namespace game
