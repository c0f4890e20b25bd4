#include "engine/storage/backends/WebSaveStore.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence at text[at], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0;  // overlong
    return length;
}

// The browser's strings are UTF-16 and pages hand them over as UTF-8 text that ends at a zero
// byte, so a zero byte, bytes that are not UTF-8, and the escape sign itself go as %XX.
std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        const char c = text[at];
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
    return out;
}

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
        if (at + 2 >= text.size()) return std::nullopt;
        const int high = hex(text[at + 1]), low = hex(text[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return out;
}

// Local storage holds strings only; the first letter keeps the two kinds apart.
std::string Encode(const SaveValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "s" + Escape(*text);
    return "i" + std::to_string(std::get<int>(value));
}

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
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return SaveValue(number);
}

struct LockRecord {
    std::string owner;
    double heartbeatMs = 0;
};

std::optional<LockRecord> ParseLock(const std::string& text) {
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
    TakeLock(nowMs);
    Load();
}

WebSaveStore::~WebSaveStore() {
    Release();
}

bool WebSaveStore::TakeLock(double nowMs) {
    std::optional<std::string> text;
    if (!area->Get(options.lockKey, text)) {
        GiveUp(Status::InMemory, "save: local storage cannot be read; the game plays in memory");
        return false;
    }
    if (text) {
        const auto lock = ParseLock(*text);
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
            values.clear();
            return;
        }
        if (!stored) continue;  // removed between the listing and the read
        const auto key = Unescape(std::string_view(full).substr(options.prefix.size()));
        if (!key) continue;  // not a key this store wrote
        if (auto value = Decode(*stored))
            values.insert_or_assign(*key, std::move(*value));
        else
            log.Warning("save: the stored value of '" + *key + "' is damaged; it reads as missing");
    }
}

void WebSaveStore::GiveUp(Status why, const std::string& logLine) {
    if (status != Status::Kept) return;
    status = why;
    pending.clear();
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

void WebSaveStore::SetString(std::string_view key, std::string_view value) {
    std::string name(key);
    values.insert_or_assign(name, std::string(value));
    Write(name);
}

void WebSaveStore::SetInt(std::string_view key, int value) {
    std::string name(key);
    values.insert_or_assign(name, value);
    Write(name);
}

void WebSaveStore::DeleteKey(std::string_view key) {
    std::string name(key);
    if (const auto found = values.find(name); found != values.end()) values.erase(found);
    Write(name);
}

std::optional<std::vector<SaveEntry>> WebSaveStore::Entries() {
    std::vector<SaveEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.push_back({key, value});
    return entries;
}

void WebSaveStore::Write(const std::string& key) {
    if (status != Status::Kept) return;
    if (depth > 0) {
        pending.push_back(key);
        return;
    }
    const std::string full = options.prefix + Escape(key);
    const auto found = values.find(key);
    const bool written =
        found == values.end() ? area->Remove(full) : area->Set(full, Encode(found->second));
    if (!written)
        GiveUp(Status::InMemory, "save: local storage refused writing '" + key +
                                     "' (full, or private mode); the game plays in memory");
}

void WebSaveStore::BeginTransaction() {
    ++depth;
}

void WebSaveStore::EndTransaction() noexcept {
    if (depth == 0) return;
    if (--depth > 0) return;
    Flush();
}

void WebSaveStore::Flush() {
    // Local storage has no transactions; the scope's keys go one after another at its end, so
    // at worst a page killed halfway keeps part of one action.
    std::vector<std::string> keys = std::move(pending);
    pending.clear();
    for (const std::string& key : keys) {
        Write(key);
        if (status != Status::Kept) return;
    }
}

void WebSaveStore::Heartbeat(double nowMs) {
    if (status != Status::Kept) return;
    std::optional<std::string> text;
    if (!area->Get(options.lockKey, text)) {
        GiveUp(Status::InMemory, "save: local storage cannot be read; the game plays in memory");
        return;
    }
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
    if (status != Status::Kept) return;
    Flush();
    std::optional<std::string> text;
    if (area->Get(options.lockKey, text) && text) {
        const auto lock = ParseLock(*text);
        if (lock && lock->owner == options.tabId) area->Remove(options.lockKey);
    }
    // Released: a later call writes nothing.
    status = Status::InMemory;
}

}  // namespace engine
