#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveStore.h"

namespace engine {

// The whole save as one versioned JSON document, for a player to keep or to carry to another
// device:
//   {"format": "mining-tycoon-save", "version": 1,
//    "entries": [{"key": "Currency_Money", "kind": "string", "value": "1200"},
//                {"key": "Mine1_Excavator_LVL", "kind": "int", "value": 3}]}
// A string value stays a JSON string even when it holds digits, and an int is a JSON integer,
// so the kinds come back as they were. Keys and values that are not valid UTF-8 are written
// as "keyHex" / "valueHex" (the bytes in hex) instead, so nothing is lost.
inline constexpr std::string_view kSaveDocumentFormat = "mining-tycoon-save";
inline constexpr int kSaveDocumentVersion = 1;
// Larger documents are refused before they are parsed. A real save is a few kilobytes (some 50
// keys, amounts of at most kSaveAmountMaxDigits digits); 16 MiB holds about 300,000 short
// entries, which import in about 0.7 s and 120 MB. Reading is linear in the size.
inline constexpr std::size_t kSaveDocumentMaxBytes = 16u << 20;
// The most digits an amount may have. The highest price at the level cap has about 11,400;
// an amount longer than this no play can reach, and it would make every tap a long sum, so an
// import refuses it and a load treats it as unreadable.
inline constexpr std::size_t kSaveAmountMaxDigits = 20'000;

// The document of every entry in the store; none when the store could not be read, with the
// reason in `error`.
std::optional<std::string> ExportSave(SaveStore& store, std::string* error = nullptr);

// The entries of a document, in key order, after checking all of it: its format and
// version, and that every entry is well formed (one key, a known kind, a value of that kind;
// no key twice). None when anything is wrong, with the first fault in `error`.
std::optional<std::vector<SaveEntry>> ParseSaveDocument(std::string_view text,
                                                        std::string* error = nullptr);

// The fuzzing entry point: whether ParseSaveDocument accepts the text.
bool ValidateSaveDocument(std::string_view text, std::string* error);

// Replaces the whole content of the store with the document's, in one transaction scope, once
// the document has been checked; a document with any fault changes nothing. False, with the
// reason, when the document is refused or the store did not end up holding exactly the
// document's entries (the store has logged what failed). Copy the save aside before calling
// it if the old progress should stay at hand.
bool ImportSave(SaveStore& store, std::string_view text, std::string* error = nullptr);

}  // namespace engine
