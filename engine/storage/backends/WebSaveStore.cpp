/*
 * Keeps a save in memory and mirrors its changes to the page's string storage, as long as this tab
 * is the one allowed to write. Opening reads the stored values and lays a leftover journal over
 * them; after that, reads are answered from memory. A set or delete changes memory first, then
 * queues the key through Write, and Flush sends the queue out once the outermost scope ends. The
 * status steers the writing side: keys are queued and flushed only under Kept, GiveUp leaves that
 * state, and Answered enters it when the lock is granted. The queue holds names, not values, so
 * Flush stores what memory holds at that moment.
 */
#include "engine/storage/backends/WebSaveStore.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence at text[at], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits give the length. For C3 A9, C3 >> 5 is 6, so the length is 2, and
    // A9 & C0 is 80, a proper continuation byte. A stray continuation byte such as A9 matches no
    // case and gives 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // The bound is checked before the loop below reads the following bytes, so a sequence cut off
    // by the end of the text is refused, not read past.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0;  // overlong
    return length;
}

// The browser's strings are UTF-16 and pages hand them over as UTF-8 text that ends at a zero
// byte, so a zero byte, bytes that are not UTF-8, and the escape sign itself go as %XX.
void EscapeInto(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        const char c = text[at];
        // The escape sign must be escaped too, or Unescape would read a literal percent as the
        // start of a code: "50%" becomes "50%25". One bad byte is escaped at a time, so the scan
        // picks up again at the very next byte.
        if (length == 0 || c == '\0' || c == '%') {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
}

// Reverses EscapeInto and gives nothing for text it could not have produced, such as a cut-off
// code or lowercase hex digits. Callers take that as a foreign key or a damaged value.
std::optional<std::string> Unescape(std::string_view text) {
    const auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        // Two digits must follow the sign: "%41" has size 3 and passes at position 0 (2 < 3),
        // while "%4" has size 2 and is refused.
        if (at + 2 >= text.size()) return std::nullopt;
        const int high = hex(text[at + 1]), low = hex(text[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return out;
}

// Local storage holds strings only; the first letter keeps the two kinds apart.
void EncodeInto(std::string& out, const SaveValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        out += 's';
        EscapeInto(out, *text);
        return;
    }
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room
    // and its error needs no check. The number 42 is stored as "i42", the string "42" as "s42".
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::get<int>(value));
    out += 'i';
    out.append(digits, end);
}

// The journal of one action: "j", then for each key its escaped name and its encoded value
// ("d" for a deletion), each as <length>:<text>.
void AppendField(std::string& out, std::string_view text) {
    // A 64-bit size has at most 20 digits. Setting gold to 42 and deleting ore gives the journal
    // "j4:gold3:i423:ore1:d"; the lengths count bytes of the encoded text, so a value may itself
    // contain colons or digits.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, text.size());
    out.append(digits, end);
    out += ':';
    out.append(text);
}

// Reads the fields in pairs, and one bad field refuses the whole journal, so half an action is
// never handed back. A lone "j" is valid and gives an empty list.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseJournal(
    std::string_view text) {
    if (text.empty() || text[0] != 'j') return std::nullopt;
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t at = 1;
    const auto field = [&]() -> std::optional<std::string> {
        std::size_t length = 0;
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + text.size(), length);
        if (error != std::errc() || end == text.data() + text.size() || *end != ':')
            return std::nullopt;
        const std::size_t start = static_cast<std::size_t>(end - text.data()) + 1;
        // Compared by subtraction because start + length could overflow for a huge damaged length.
        // The colon was found inside the text, so start is at most its size and the subtraction
        // cannot wrap.
        if (length > text.size() - start) return std::nullopt;
        at = start + length;
        return std::string(text.substr(start, length));
    };
    while (at < text.size()) {
        auto key = field();
        if (!key) return std::nullopt;
        auto value = field();
        if (!value) return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
    }
    return fields;
}

// Undoes EncodeInto. A lone "s" is a valid empty string, while an empty stored text has no kind
// letter and counts as damaged.
std::optional<SaveValue> Decode(const std::string& stored) {
    if (stored.empty()) return std::nullopt;
    if (stored[0] == 's') {
        auto text = Unescape(std::string_view(stored).substr(1));
        if (!text) return std::nullopt;
        return SaveValue(std::move(*text));
    }
    if (stored[0] != 'i') return std::nullopt;
    int number = 0;
    const char* first = stored.data() + 1;
    const char* last = stored.data() + stored.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The number must fill the rest of the text and fit an int: "i42x" stops early and
    // "i99999999999" is out of range, so both count as unreadable.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return SaveValue(number);
}

struct LockRecord {
    std::string owner;
    double heartbeatMs = 0;
};

std::optional<LockRecord> ParseLock(const std::string& text) {
    // Splitting at the last space lets the owner's id contain spaces itself: "tab 7 1500" gives
    // owner "tab 7" and heartbeat 1500. An empty owner is refused.
    const auto space = text.rfind(' ');
    if (space == std::string::npos || space == 0) return std::nullopt;
    const char* first = text.data() + space + 1;
    const char* last = text.data() + text.size();
    // Whole milliseconds: the browser toolchain's library parses no floating-point text.
    long long heartbeat = 0;
    const auto [end, error] = std::from_chars(first, last, heartbeat);
    if (error != std::errc() || end != last) return std::nullopt;
    return LockRecord{text.substr(0, space), static_cast<double>(heartbeat)};
}

// Writes what ParseLock reads. The cast drops fractions, so 1500.9 is stored as 1500.
std::string LockText(const std::string& owner, double nowMs) {
    return owner + " " + std::to_string(static_cast<long long>(nowMs));
}

constexpr const char* kNotKept = "Progress cannot be kept in this browser: ";

}  // namespace

WebSaveStore::WebSaveStore(std::shared_ptr<WebStorageArea> area, WebSaveStoreOptions options,
                           Log& log, double nowMs)
    : area(std::move(area)), options(std::move(options)), log(log) {
    // A tab that may not write (another holds the save, or storage is full) still plays from
    // what is stored, unsaved.
    if (this->options.lock) {
        // Nothing is written until the lock is ours.
        status = Status::OpenElsewhere;
        // The status is set before this call because Load applies the journal: under OpenElsewhere
        // that changes memory only and sets changedWhileWaiting, so the result is written once the
        // lock is granted.
        Load();
        AskForLock();
        return;
    }
    // The lock comes before the load, since its outcome decides whether ApplyJournal may write to
    // storage. The load follows even when the lock is refused, so the tab still has the stored
    // values to play from.
    TakeLock(nowMs);
    Load();
}

WebSaveStore::~WebSaveStore() {
    Release();
}

// Used only without options.lock. It takes the record when there is none, when it cannot be
// parsed, when it carries this tab's id, or when it is stale.
bool WebSaveStore::TakeLock(double nowMs) {
    std::optional<std::string> text;
    if (!area->Get(options.lockKey, text)) {
        GiveUp(Status::InMemory, "save: local storage cannot be read; the game plays in memory");
        return false;
    }
    if (text) {
        const auto lock = ParseLock(*text);
        // With staleAfterMs at 4000 and a heartbeat of 10000, another tab's record still holds at
        // 13999 and can be taken at 14000. This tab's own record passes at any age.
        if (lock && lock->owner != options.tabId &&
            nowMs - lock->heartbeatMs < options.staleAfterMs) {
            GiveUp(Status::OpenElsewhere,
                   "save: the game is open in another tab; this one plays without saving");
            return false;
        }
    }
    if (!area->Set(options.lockKey, LockText(options.tabId, nowMs))) {
        GiveUp(Status::InMemory,
               "save: local storage refuses writes (full, or private mode); "
               "the game plays in memory");
        return false;
    }
    return true;
}

void WebSaveStore::Load() {
    const auto keys = area->Keys(options.prefix);
    if (!keys) {
        GiveUp(Status::InMemory, "save: local storage cannot be read; the game plays in memory");
        return;
    }
    for (const std::string& full : *keys) {
        std::optional<std::string> stored;
        if (!area->Get(full, stored)) {
            GiveUp(Status::InMemory, "save: reading '" + full +
                                         "' from local storage failed; the game plays in memory");
            // Values read before the failure are dropped, so the game does not run on part of a
            // save.
            values.clear();
            return;
        }
        if (!stored) continue;  // removed between the listing and the read
        // Relies on Keys returning full names that begin with the prefix; substr throws when a
        // name is shorter than it.
        const auto key = Unescape(std::string_view(full).substr(options.prefix.size()));
        if (!key) continue;  // not a key this store wrote
        if (auto value = Decode(*stored)) {
            values.insert_or_assign(*key, std::move(*value));
        } else {
            // As on disk: the bytes go aside before the key is first written again.
            log.Warning("save: the stored value of '" + *key +
                        "' cannot be read; it reads as missing and is copied to '" + *key +
                        ".unreadable' before the key is next written");
            // The raw stored text is kept, not a decoded form, so the recovery copy loses nothing.
            damaged.insert_or_assign(*key, *stored);
        }
    }
    // Runs after all keys are read, because the journal is newer than they are and has to win over
    // them.
    ApplyJournal();
}

void WebSaveStore::ApplyJournal() {
    std::optional<std::string> text;
    if (!area->Get(options.journalKey, text) || !text) return;
    const auto fields = ParseJournal(*text);
    if (!fields) {
        log.Warning("save: the journal of the last action is damaged; that action is lost");
        // Only the tab that may write clears the journal; for another tab it could be an action
        // the holder is still writing.
        if (status == Status::Kept) area->Remove(options.journalKey);
        return;
    }
    // The last action landed in the journal but perhaps not in its keys: it counts whole.
    ++depth;
    for (const auto& [escaped, encoded] : *fields) {
        const auto key = Unescape(escaped);
        if (!key) continue;
        // A bare "d" cannot be mistaken for a value, since encoded values begin with "s" or "i";
        // the string "d" is stored as "sd".
        if (encoded == "d") {
            values.erase(*key);
        } else if (auto value = Decode(encoded)) {
            values.insert_or_assign(*key, std::move(*value));
        } else {
            continue;
        }
        Write(*key);
    }
    --depth;
    // Under Kept, an action of several keys goes through the journal again before its keys, so a
    // stop during this repair can be replayed with the same result. Under another status nothing
    // was queued and nothing is written.
    Flush();
}

void WebSaveStore::GiveUp(Status why, const std::string& logLine) {
    // The first reason stands: later failures neither log again nor replace the notice.
    if (status != Status::Kept) return;
    status = why;
    // Queued names are dropped, but the values stay in memory and the game goes on reading them.
    pendingCount = 0;
    if (why == Status::OpenElsewhere) {
        log.Warning(logLine);
        notice = "The game is open in another tab: progress made here is not kept.";
    } else {
        log.Error(logLine);
        notice = std::string(kNotKept) + "storage is full or switched off.";
    }
}

std::string WebSaveStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    // Kinds are not converted: a key that holds an int gives the default here, as a string does in
    // GetInt.
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

int WebSaveStore::GetInt(std::string_view key, int defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const auto* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

bool WebSaveStore::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

// Must run before the key's new value is queued, so the recovery copy is part of the same flush.
// The entry leaves damaged afterwards, so later changes to the key copy nothing.
void WebSaveStore::BeforeChange(std::string_view key) {
    if (damaged.empty()) return;
    const auto found = damaged.find(key);
    if (found == damaged.end()) return;
    std::string recoveryKey = found->first + ".unreadable";
    // The copy is an ordinary string value: if gold was stored as "i12x", the key
    // "gold.unreadable" holds the text "i12x" and is stored as "si12x".
    values.insert_or_assign(recoveryKey, std::move(found->second));
    damaged.erase(found);
    Write(recoveryKey);
}

template <typename Assign>
void WebSaveStore::Change(std::string_view key, Assign assign) {
    ++depth;  // the recovery copy and the change land together
    BeforeChange(key);
    auto found = values.find(key);
    // A new key gets a placeholder value that assign overwrites at once. The lookup comes after
    // BeforeChange, which may itself add a key to the map.
    if (found == values.end()) found = values.emplace(std::string(key), SaveValue()).first;
    assign(found->second);
    Write(found->first);
    --depth;
    // Inside a transaction the depth is still above zero here, so the write waits for
    // EndTransaction.
    if (depth == 0) Flush();
}

void WebSaveStore::SetString(std::string_view key, std::string_view value) {
    Change(key, [&](SaveValue& held) {
        // Assigning into the string already there reuses its buffer.
        if (auto* text = std::get_if<std::string>(&held)) {
            text->assign(value);
        } else {
            held = std::string(value);
        }
    });
}

void WebSaveStore::SetInt(std::string_view key, int value) {
    Change(key, [&](SaveValue& held) { held = value; });
}

void WebSaveStore::DeleteKey(std::string_view key) {
    ++depth;
    BeforeChange(key);
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
    // Queued even when memory has no such key: a damaged value reads as missing but still sits in
    // storage and has to be removed there.
    Write(key);
    --depth;
    if (depth == 0) Flush();
}

// Copies the state in memory, including changes that are not written; values that could not be
// decoded are absent.
std::optional<std::vector<SaveEntry>> WebSaveStore::Entries() {
    std::vector<SaveEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.push_back({key, value});
    return entries;
}

void WebSaveStore::Write(std::string_view key) {
    if (status != Status::Kept) {
        if (status == Status::OpenElsewhere) changedWhileWaiting = true;
        return;
    }
    // A key set twice in one scope is queued once, and Flush reads its last value. The search is
    // linear, which suits actions of few keys.
    for (std::size_t i = 0; i < pendingCount; ++i)
        if (pending[i] == key) return;
    if (pendingCount == pending.size()) pending.emplace_back();
    pending[pendingCount++].assign(key);
}

bool WebSaveStore::Store(std::string_view key) {
    fullKey.assign(options.prefix);
    EscapeInto(fullKey, key);
    const auto found = values.find(key);
    // A queued key that is missing from memory means a deletion.
    if (found == values.end()) return area->Remove(fullKey);
    encoded.clear();
    EncodeInto(encoded, found->second);
    return area->Set(fullKey, encoded);
}

void WebSaveStore::BeginTransaction() {
    ++depth;
}

void WebSaveStore::EndTransaction() noexcept {
    // An end without a matching begin is ignored, so the depth cannot go below zero.
    if (depth == 0) return;
    if (--depth > 0) return;
    Flush();
}

void WebSaveStore::Flush() {
    // The count is reset first, so the queue is empty on every way out, while the names in pending
    // remain readable for the rest of this call.
    const std::size_t count = std::exchange(pendingCount, 0);
    if (status != Status::Kept || count == 0) return;
    const auto refused = [&](std::string_view key) {
        GiveUp(Status::InMemory, "save: local storage refused writing '" + std::string(key) +
                                     "' (full, or private mode); the game plays in memory");
    };
    if (count == 1) {
        // One setItem lands whole or not at all.
        if (!Store(pending[0])) refused(pending[0]);
        return;
    }
    // Local storage has no transactions: the action goes first as one journal value, which
    // lands whole or not at all, then key by key, and the journal goes when all are there. A
    // page that stops halfway finds the journal at its next load and applies it.
    journal.assign("j");
    for (std::size_t i = 0; i < count; ++i) {
        // Borrowed here for the escaped name without the prefix. Store overwrites fullKey and
        // encoded, so the journal is finished before the first key is stored.
        fullKey.clear();
        EscapeInto(fullKey, pending[i]);
        AppendField(journal, fullKey);
        const auto found = values.find(pending[i]);
        encoded.assign(found == values.end() ? "d" : "");
        if (found != values.end()) EncodeInto(encoded, found->second);
        AppendField(journal, encoded);
    }
    // A refusal here leaves the action's keys as they were, since none has been touched yet.
    if (!area->Set(options.journalKey, journal)) return refused(pending[0]);
    for (std::size_t i = 0; i < count; ++i)
        if (!Store(pending[i])) return refused(pending[i]);
    // A journal that stays behind would be applied over newer data at the next load: with gold=5
    // in it and a later single write of gold=9, the load would bring back 5. Giving up stops such
    // later writes.
    if (!area->Remove(options.journalKey)) refused(options.journalKey);
}

void WebSaveStore::AskForLock() {
    // Heartbeat calls this again and again; one open request at a time is enough.
    if (asking) return;
    asking = true;
    // The callback holds a raw pointer to the store, so it tests this weak reference before
    // touching any member. It expires when the store's members are destroyed.
    std::weak_ptr<int> living = alive;
    options.lock->RequestIfAvailable([this, living](bool held) {
        if (living.expired()) return;
        Answered(held);
    });
}

void WebSaveStore::Answered(bool held) {
    asking = false;
    if (!held) {
        // Each heartbeat may bring another refusal; only the first one logs and sets the notice.
        if (notice.empty()) {
            log.Warning("save: the game is open in another tab; this one plays without saving");
            notice = "The game is open in another tab: progress made here is not kept.";
        }
        return;
    }
    // Release sets the status to InMemory, so a grant that arrives after it ends up here.
    if (status != Status::OpenElsewhere) {
        // Released or given up meanwhile: the hold is not needed.
        options.lock->Release();
        return;
    }
    holdsLock = true;
    status = Status::Kept;
    // A notice is set by an earlier refusal, so it tells a takeover from a grant at the first
    // request.
    const bool tookOver = !notice.empty();
    notice.clear();
    std::optional<std::string> journalText;
    const bool journalLeft = area->Get(options.journalKey, journalText) && journalText;
    // A page starts playing before the lock's answer comes (on a busy machine, after the
    // first second's burn, or a damaged value's recovery copy): what changed meanwhile would
    // otherwise never be written.
    const bool changed = std::exchange(changedWhileWaiting, false);
    if (!tookOver && !journalLeft && !changed) return;
    // This tab played on its own state (the journal it found is in it); from now on that
    // state is the save, whole.
    if (tookOver) log.Info("save: the other tab is gone; this one saves from now on");
    ++depth;
    for (const auto& [key, value] : values) Write(key);
    // Stored keys that memory lacks are queued as deletions. If memory has gold and storage has
    // gold and ore, the flush sets gold and removes ore, so nothing of the other tab's state mixes
    // in.
    if (const auto keys = area->Keys(options.prefix)) {
        for (const std::string& full : *keys) {
            const auto key = Unescape(std::string_view(full).substr(options.prefix.size()));
            if (key && values.find(*key) == values.end()) Write(*key);
        }
    }
    --depth;
    // If a transaction is open when the answer comes, the whole state waits and goes out with it.
    if (depth == 0) Flush();
}

void WebSaveStore::Heartbeat(double nowMs) {
    if (options.lock) {
        // A held browser lock needs no renewal, so the heartbeat only serves to ask again.
        if (status == Status::OpenElsewhere) AskForLock();
        return;
    }
    if (status != Status::Kept) return;
    std::optional<std::string> text;
    if (!area->Get(options.lockKey, text)) {
        GiveUp(Status::InMemory, "save: local storage cannot be read; the game plays in memory");
        return;
    }
    // The record is read before it is renewed, because writing first would hide that another tab
    // had taken it. A missing or unreadable record also counts as lost.
    const auto lock = text ? ParseLock(*text) : std::nullopt;
    if (!lock || lock->owner != options.tabId) {
        GiveUp(Status::OpenElsewhere,
               "save: another tab took the game over; this one plays on without saving");
        return;
    }
    if (!area->Set(options.lockKey, LockText(options.tabId, nowMs)))
        GiveUp(Status::InMemory,
               "save: local storage refuses writes (full, or private mode); "
               "the game plays in memory");
}

void WebSaveStore::Release() {
    if (options.lock) {
        // Pending changes go out while the lock is still held; once it is given back, another tab
        // may start writing. This flush does not wait for an open scope to end.
        if (status == Status::Kept) Flush();
        if (holdsLock) options.lock->Release();
        // Cleared so that a second call, such as the destructor's after an explicit Release, does
        // not give the lock back twice.
        holdsLock = false;
        status = Status::InMemory;
        return;
    }
    if (status != Status::Kept) return;
    Flush();
    std::optional<std::string> text;
    if (area->Get(options.lockKey, text) && text) {
        const auto lock = ParseLock(*text);
        // Removed only while it still names this tab, so a record another tab has written since
        // stays in place.
        if (lock && lock->owner == options.tabId) area->Remove(options.lockKey);
    }
    // Released: a later call writes nothing.
    status = Status::InMemory;
}

}  // namespace engine
