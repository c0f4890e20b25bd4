// Fuzzes the save import: the document checker a player's file meets first, and for what it
// accepts, an import into a store that held another save, an export of the result and a
// second import. Besides the sanitizers' findings, a wrong answer aborts: the checker and the
// parser must agree, a refused document must leave the store as it was, an accepted one must
// replace its whole content, and the round trip must give back the same entries, kinds
// included.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/SaveTransfer.h"

namespace {

using engine::SaveEntry;

void Require(bool condition, const char* what, std::string_view input) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_import: %s for \"%.*s\"\n", what,
                     static_cast<int>(input.size() > 200 ? 200 : input.size()), input.data());
        std::abort();
    }
}

// A store holding a save of its own, which an import must replace or leave alone.
void Fill(engine::MemorySaveStore& store) {
    store.SetString("Currency_Money", "1200");
    store.SetInt("Mine1_Excavator_LVL", 3);
    store.SetString("Previous_Only", "\xff\xfe");
}

bool StrictlyInKeyOrder(const std::vector<SaveEntry>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (!(entries[i - 1].key < entries[i].key)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string validateError;
    const bool valid = engine::ValidateSaveDocument(input, &validateError);
    std::string parseError;
    const std::optional<std::vector<SaveEntry>> entries =
        engine::ParseSaveDocument(input, &parseError);
    Require(valid == entries.has_value(), "the checker and the parser disagree", input);
    Require(valid || (!validateError.empty() && validateError == parseError),
            "a refusal without the same reason", input);

    engine::MemorySaveStore store;
    Fill(store);
    const auto before = store.Entries();
    std::string importError;
    const bool imported = engine::ImportSave(store, input, &importError);
    Require(imported == valid, "the import and the checker disagree", input);
    Require(store.TransactionDepth() == 0, "the import left a scope open", input);
    if (!valid) {
        Require(store.Entries() == before, "a refused document changed the store", input);
        Require(!importError.empty(), "a refused import gives no reason", input);
        return 0;
    }
    Require(StrictlyInKeyOrder(*entries), "the entries are not in key order, once each", input);
    Require(store.Entries() == *entries, "the store does not hold exactly the document", input);

    const std::optional<std::string> exported = engine::ExportSave(store);
    Require(exported.has_value(), "the imported save does not export", input);
    const auto again = engine::ParseSaveDocument(*exported);
    Require(again.has_value() && *again == *entries, "the round trip changed the entries", input);

    engine::MemorySaveStore second;
    Fill(second);
    Require(engine::ImportSave(second, *exported), "an exported save is refused", input);
    Require(second.Entries() == *entries, "a second import gives other entries", input);
    Require(engine::ExportSave(second) == exported, "the same save exports differently", input);
    return 0;
}
