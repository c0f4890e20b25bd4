/*
 * Carries a save between a SaveStore and a JSON document, in both directions. On the way out each
 * entry becomes one JSON object, and text that is not UTF-8 goes out as hex. On the way in, a
 * streaming reader turns each list element into a SaveEntry as it ends; the format, version and
 * list are checked after that, and the entries are sorted so that a repeated key shows up. Faults
 * travel as a thrown Refused, which ParseSaveDocument turns into an empty result and a message.
 * ImportSave touches the store only once the whole document has parsed, and judges success by
 * reading the store back.
 */
#include "engine/storage/SaveTransfer.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    // Each turn decodes one code point: the lead byte tells how many bytes follow, gives the top
    // bits, and sets the least value that needs such a length.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        std::uint32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, point = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, point = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, point = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + extra, so more than `extra` bytes must be left.
        // E2 82 at the end of the text leaves 2 with extra 2 and is refused before text[i + k]
        // could run past the end.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // E2 82 AC gives 2, then 130, then 8364 (0x20AC), which is above 0x800 and passes. C0 80
        // gives 0, below 0x80, so it is overlong; ED A0 80 gives 0xD800, a surrogate.
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned: as a negative char, 0xFF shifted right would index before
    // kDigits.
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// The inverse of ToHex, which also takes capitals: "4a" and "4A" both give 4 * 16 + 10 = 74, the
// letter J. Empty text gives an empty string, not a failure.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// How a key or a value is quoted in messages: short, and readable whatever its bytes.
std::string Shown(std::string_view text) {
    std::string shown = IsUtf8(text) ? std::string(text.substr(0, 60)) : ToHex(text.substr(0, 30));
    if (shown.size() < text.size()) shown += "...";
    return "'" + shown + "'";
}

// It does not derive from std::exception, so the handler for library errors in ParseDocument lets
// it through and ParseSaveDocument catches it separately.
struct Refused {
    std::string why;
};

// One text field that may be given as text or, for bytes that are not UTF-8, as hex.
std::string TextOrHex(const Json& entry, const char* name, const std::string& hexName,
                      const std::string& where) {
    const bool plain = entry.contains(name);
    const bool hex = entry.contains(hexName);
    // Equal flags mean that both fields are there or neither is, so one test refuses both cases.
    if (plain == hex)
        throw Refused{where + " needs exactly one of \"" + name + "\" and \"" + hexName + "\""};
    const Json& field = plain ? entry.at(name) : entry.at(hexName);
    if (!field.is_string())
        throw Refused{where + ": \"" + (plain ? name : hexName) + "\" is not a string"};
    if (plain) return field.get<std::string>();
    // Hex is accepted even when its bytes are valid UTF-8, so a keyHex of "4a" and a key of "J"
    // name the same key. The duplicate check in ParseDocument works on the decoded bytes and
    // catches such a pair.
    auto bytes = FromHex(field.get_ref<const std::string&>());
    if (!bytes) throw Refused{where + ": \"" + hexName + "\" is not an even count of hex digits"};
    return std::move(*bytes);
}

SaveEntry ParseEntry(const Json& entry, std::size_t index) {
    // Messages count entries from one while `index` counts from zero. The text gains the key
    // below, once it is known, so later faults name both.
    std::string where = "entry " + std::to_string(index + 1);
    if (!entry.is_object()) throw Refused{where + " is not an object"};
    for (const auto& [name, value] : entry.items()) {
        if (name != "key" && name != "keyHex" && name != "kind" && name != "value" &&
            name != "valueHex")
            throw Refused{where + " has an unknown field " + Shown(name)};
    }
    std::string key = TextOrHex(entry, "key", "keyHex", where);
    where += " (key " + Shown(key) + ")";
    const auto kind = entry.find("kind");
    if (kind == entry.end() || !kind->is_string())
        throw Refused{where + " has no \"kind\" of \"string\" or \"int\""};
    // String entries leave here, which is why the checks below can treat valueHex as a fault.
    if (*kind == "string") return {std::move(key), TextOrHex(entry, "value", "valueHex", where)};
    if (*kind != "int")
        throw Refused{where + " has an unknown kind " + Shown(kind->get<std::string>())};
    if (entry.contains("valueHex")) throw Refused{where + ": an int has no \"valueHex\""};
    const auto value = entry.find("value");
    if (value == entry.end()) throw Refused{where + " has no \"value\""};
    // A digit string or a fraction is not an int: the kinds must come back as they were.
    if (!value->is_number_integer()) throw Refused{where + ": an int's value must be an integer"};
    // The parser stores integers without a minus sign as unsigned and the others as signed, so
    // each is compared in its own type. The check has to come before get<int>, which narrows
    // silently: 4294967297 would become 1.
    if (value->is_number_unsigned()
            ? value->get<std::uint64_t>() > INT_MAX
            : value->get<std::int64_t>() < INT_MIN || value->get<std::int64_t>() > INT_MAX)
        throw Refused{where + ": " + value->dump() + " is out of the range of an int"};
    return {std::move(key), value->get<int>()};
}

// The amount's digits when `text` is a decimal amount (blanks around, one sign), else 0.
std::size_t AmountDigits(std::string_view text) {
    // For " -120 " the blank and the sign are passed, the digits run from 2 to 5, the last blank
    // brings `at` to 6, the size, and the result is 3. For "12a" the scan stops at the letter and
    // the result is 0. Leading zeros count as digits.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    const std::size_t digits = at - first;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at == text.size() ? digits : 0;
}

// Reads the document in one pass without keeping it whole: each entry is built as a small
// value, checked and turned into a SaveEntry as soon as it ends, so time and memory grow with
// the entries' bytes alone. JSON allows a name twice in one object and parsers keep the last;
// a document that says two things about one field is refused instead.
class DocumentReader {
public:
    // Everything except the entries themselves. The "entries" array in here stays empty, because
    // its elements go to ParseOne; it only proves that the list was present.
    Json document = Json::object();
    std::vector<SaveEntry> entries;

    // The parser makes these calls in document order. Returning true tells it to go on, and a
    // fault leaves by throwing.
    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Value(Json(value));
    }
    bool string(Json::string_t& value) { return Value(Json(std::move(value))); }
    bool binary(Json::binary_t&) { throw Refused{"it is not JSON: it holds binary data"}; }
    bool start_object(std::size_t) {
        Open(Json::object());
        // Only objects have names to track, so this stack has one level per open object, and
        // end_array leaves it alone.
        names.emplace_back();
        return true;
    }
    bool key(Json::string_t& name) {
        auto& seen = names.back();
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            throw Refused{"the name " + Shown(name) + " appears twice in one object"};
        // The name has to be copied here before the next line moves it away, or a later duplicate
        // would be compared with a moved-from string.
        seen.push_back(name);
        keys.back() = std::move(name);
        return true;
    }
    bool end_object() {
        names.pop_back();
        return Close();
    }
    bool start_array(std::size_t) {
        Open(Json::array());
        return true;
    }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& error) {
        // sax_parse hands syntax errors to this callback instead of throwing them, so this throw
        // is what turns one into a refusal.
        throw Refused{std::string("it is not JSON: ") + error.what()};
    }

private:
    // The document is three containers deep, and a value may hold two more at most.
    static constexpr std::size_t kDeepest = 5;

    // Where a value goes: into the container open at the top, or, for an element of the
    // list of entries, into the entry under way.
    bool Value(Json value) {
        // With nothing open, the whole document is a single scalar such as 12 or null.
        if (open.empty()) {
            if (!value.is_object()) throw Refused{"it is not a JSON object"};
            return true;
        }
        if (InEntries()) {
            // A bare scalar in the list, such as 5, is passed on too, so that ParseEntry refuses
            // it with its entry number.
            ParseOne(value);
            return true;
        }
        Json& top = *open.back();
        if (top.is_object()) {
            top[keys.back()] = std::move(value);
        } else {
            top.push_back(std::move(value));
        }
        return true;
    }

    void Open(Json container) {
        // The test runs before the new container is added, so five may be open at once and the
        // sixth is refused.
        if (open.size() >= kDeepest) throw Refused{"the document nests deeper than a save does"};
        Json* placed = nullptr;
        if (open.empty()) {
            if (!container.is_object()) throw Refused{"it is not a JSON object"};
            placed = &document;
        } else if (InEntries()) {
            // Replaces the previous entry, so one entry at a time is held as JSON. The member's
            // address stays the same, which Close relies on.
            entry = std::move(container);
            placed = &entry;
        } else {
            Json& top = *open.back();
            if (top.is_object()) {
                placed = &(top[keys.back()] = std::move(container));
            } else {
                // Growing an array can move its elements, yet the pointers in `open` stay valid:
                // an array grows only while it is on top, when no open container lies inside it.
                top.push_back(std::move(container));
                placed = &top.back();
            }
            // A size of 1 means the parent is the document itself, so an "entries" array nested
            // deeper is not mistaken for the list. keys.back() is still the parent's name here,
            // because the new container's slot is pushed below.
            if (open.size() == 1 && keys.back() == "entries" && placed->is_array()) list = placed;
        }
        open.push_back(placed);
        // Arrays get a slot as well, though they never use it, so that `keys` and `open` stay
        // equally high and Close can pop both.
        keys.emplace_back();
    }

    bool Close() {
        Json* closed = open.back();
        open.pop_back();
        keys.pop_back();
        // Only the end of the entry under way matches; containers nested in it have other
        // addresses. An array standing in the list also arrives here and is refused by ParseEntry
        // as not an object.
        if (closed == &entry) ParseOne(entry);
        return true;
    }

    // Reads open.back(), so callers must have ruled out an empty stack first, as Value and Open
    // do.
    bool InEntries() const { return list && open.back() == list; }

    void ParseOne(const Json& value) {
        // Before the push the size is the zero-based index ParseEntry wants; in the message below
        // it has grown by one and is the entry's number.
        entries.push_back(ParseEntry(value, entries.size()));
        const auto* text = std::get_if<std::string>(&entries.back().value);
        if (!text) return;
        // Text that is not an amount gives 0 digits and passes whatever its length.
        if (const std::size_t digits = AmountDigits(*text); digits > kSaveAmountMaxDigits)
            throw Refused{"entry " + std::to_string(entries.size()) + " (key " +
                          Shown(entries.back().key) + ") is an amount of " +
                          std::to_string(digits) + " digits, beyond what the game can reach (" +
                          std::to_string(kSaveAmountMaxDigits) + " at most)"};
    }

    // Pointers into `document` or `entry`, outermost first. They own nothing, and a reader copied
    // or moved during a parse would leave them pointing at the old one.
    std::vector<Json*> open;
    // For each open container, the name its next value goes under.
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> names;
    // Null until the top-level "entries" array opens.
    Json* list = nullptr;
    Json entry;
};

std::vector<SaveEntry> ParseDocument(std::string_view text) {
    if (text.size() > kSaveDocumentMaxBytes)
        throw Refused{"it is " + std::to_string(text.size() >> 20) + " MiB, larger than the " +
                      std::to_string(kSaveDocumentMaxBytes >> 20) +
                      " MiB a save document may be (a real save is a few kilobytes)"};
    DocumentReader reader;
    try {
        // The result needs no test, since the callbacks throw on a fault and never return false.
        // The handler is for what the library throws itself.
        Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const Json::exception& error) {
        throw Refused{std::string("it is not JSON: ") + error.what()};
    }
    // The entries were checked during the parse, so a document with both a bad entry and a wrong
    // version is refused for the entry.
    const Json& document = reader.document;
    for (const auto& [name, value] : document.items()) {
        if (name != "format" && name != "version" && name != "entries")
            throw Refused{"it has an unknown field " + Shown(name)};
    }
    const auto format = document.find("format");
    if (format == document.end() || *format != kSaveDocumentFormat)
        throw Refused{"it is not a save of this game (no \"format\": \"" +
                      std::string(kSaveDocumentFormat) + "\")"};
    const auto version = document.find("version");
    // The type has to be tested too: the library compares numbers by value, so 1.0 would pass as
    // version 1.
    if (version == document.end() || !version->is_number_integer())
        throw Refused{"it has no version number"};
    if (*version != kSaveDocumentVersion) {
        throw Refused{"it is of version " + version->dump() + "; this game reads version " +
                      std::to_string(kSaveDocumentVersion)};
    }
    const auto list = document.find("entries");
    if (list == document.end() || !list->is_array()) throw Refused{"it has no list of entries"};

    std::vector<SaveEntry> entries = std::move(reader.entries);
    // Sorting brings equal keys together for adjacent_find. ImportSave also depends on this order
    // when it compares the result with the store's entries one by one.
    std::sort(entries.begin(), entries.end(),
              [](const SaveEntry& a, const SaveEntry& b) { return a.key < b.key; });
    const auto twice =
        std::adjacent_find(entries.begin(), entries.end(),
                           [](const SaveEntry& a, const SaveEntry& b) { return a.key == b.key; });
    if (twice != entries.end()) throw Refused{"the key " + Shown(twice->key) + " appears twice"};
    return entries;
}

// Writes exactly one of the two names, as TextOrHex demands. Choosing hex for other bytes also
// matters to ExportSave, because dump throws on a string that is not valid UTF-8.
void Put(Json& entry, const char* name, const std::string& hexName, const std::string& text) {
    if (IsUtf8(text)) {
        entry[name] = text;
    } else {
        entry[hexName] = ToHex(text);
    }
}

}  // namespace

std::optional<std::string> ExportSave(SaveStore& store, std::string* error) {
    const auto entries = store.Entries();
    if (!entries) {
        if (error) *error = "the save could not be read";
        return std::nullopt;
    }
    Json list = Json::array();
    for (const auto& [key, value] : *entries) {
        Json entry = Json::object();
        Put(entry, "key", "keyHex", key);
        if (const auto* text = std::get_if<std::string>(&value)) {
            entry["kind"] = "string";
            Put(entry, "value", "valueHex", *text);
        } else {
            entry["kind"] = "int";
            entry["value"] = std::get<int>(value);
        }
        list.push_back(std::move(entry));
    }
    Json document = Json::object();
    document["format"] = kSaveDocumentFormat;
    document["version"] = kSaveDocumentVersion;
    document["entries"] = std::move(list);
    return document.dump(1) + "\n";
}

std::optional<std::vector<SaveEntry>> ParseSaveDocument(std::string_view text, std::string* error) {
    try {
        return ParseDocument(text);
    } catch (const Refused& refused) {
        if (error) *error = refused.why;
    } catch (const std::exception& unexpected) {
        // The checks above should leave nothing for the library to throw; if it does, the
        // document is refused all the same.
        if (error) *error = std::string("it could not be read: ") + unexpected.what();
    }
    return std::nullopt;
}

bool ValidateSaveDocument(std::string_view text, std::string* error) {
    return ParseSaveDocument(text, error).has_value();
}

bool ImportSave(SaveStore& store, std::string_view text, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string why;
    const auto entries = ParseSaveDocument(text, &why);
    if (!entries) return fail("the document was refused, nothing changed: " + why);
    // Read before anything is written, to learn which keys must go, and so that a failure here
    // leaves the store as it was.
    const auto before = store.Entries();
    if (!before) return fail("the current save could not be read, nothing changed");
    {
        // The braces end the transaction object before the store is read again below.
        SaveTransaction scope(store);
        // The views point into the keys of `entries`, which outlives this set and is not changed.
        std::set<std::string_view> kept;
        for (const auto& entry : *entries) kept.insert(entry.key);
        // With A and B in the store and B and C in the document, A is deleted, B overwritten and C
        // added. A document with an empty list deletes every key.
        for (const auto& entry : *before)
            if (!kept.contains(entry.key)) store.DeleteKey(entry.key);
        for (const auto& [key, value] : *entries) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                store.SetString(key, *text);
            } else {
                store.SetInt(key, std::get<int>(value));
            }
        }
    }
    // None of the writes above is checked on its own; this comparison is what decides between
    // success and failure.
    const auto after = store.Entries();
    if (!after || *after != *entries)
        return fail("the store did not take the whole document; see the log for what failed");
    return true;
}

}  // namespace engine
