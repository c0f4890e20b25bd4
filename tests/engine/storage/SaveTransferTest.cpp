/*
 * Checks that a save can be exported to a JSON document and imported into a store without loss,
 * and that a bad document is turned away. The round trip goes from an in-memory store through
 * ExportSave and ImportSave into a SQLite file, then compares the two stores' entries. Further
 * tests pin the document's text and the way an import groups its writes. A table of faulty
 * documents drives one parameterized test, which expects a reason in the error and an untouched
 * store.
 */
#include "engine/storage/SaveTransfer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::SaveEntry;

// Entries that a careless format would lose or change: digit strings that look like numbers,
// the int bounds, empty and NUL-holding texts, bytes that are not UTF-8, a long amount.
std::vector<SaveEntry> Awkward() {
    // The lengths 7 and 9 count the zero byte: 3 + 1 + 3 and 3 + 1 + 5. Without them the string
    // constructor would stop at that byte, leaving just "nul" for both key and value.
    return {
        {"", std::string("empty key")},
        {"Currency_Money", std::string("000123")},
        {"Currency_Gems", std::string("4,000")},
        {"Long", std::string(10'000, '9')},
        {"Max", INT_MAX},
        {"Min", INT_MIN},
        {"Empty", std::string()},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"\xFF\xFE not utf-8", std::string("\xC0\x80 overlong")},
        {"Złoto ⛏", std::string("金 💰 \"quoted\" \\ \n")},
    };
}

// Picks the setter by the kind the entry holds, so "000123" goes in as text and INT_MAX as an int.
// The sets are made one by one, outside any SaveTransaction.
void Fill(engine::SaveStore& store, const std::vector<SaveEntry>& entries) {
    for (const auto& [key, value] : entries) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            store.SetString(key, *text);
        } else {
            // Holds while a value is either text or an int; std::get would throw for any other
            // kind.
            store.SetInt(key, std::get<int>(value));
        }
    }
}

TEST(SaveTransfer, ExportThenImportIntoAnotherStoreGivesBackEveryEntryAsItWas) {
    engine::MemorySaveStore source;
    Fill(source, Awkward());
    std::string error;
    const auto document = engine::ExportSave(source, &error);
    ASSERT_TRUE(document.has_value()) << error;

    testing_support::TempFolder folder;
    engine::Log log;
    engine::SqliteSaveStore target(folder / "save.db", log);
    // Present in the target alone, so it can tell a replacing import from one that merges.
    target.SetString("Stale", "from the old save");
    ASSERT_TRUE(engine::ImportSave(target, *document, &error)) << error;

    // Compares keys, kinds and values together, so an int that came back as text would fail here
    // too.
    EXPECT_EQ(target.Entries(), source.Entries());
    EXPECT_FALSE(target.HasKey("Stale")) << "import replaces the whole save";
    // -1 is the fallback for a key that holds no int. Had "000123" been turned into a number, 123
    // would come back instead.
    EXPECT_EQ(target.GetInt("Currency_Money", -1), -1) << "a digit string became a number";
    EXPECT_TRUE(log.Lines().empty());
}

// The searched texts include the space after each colon, so they pin the layout as well as the
// fields. The quotes tell the kinds apart: the text 12 is written "12", the int 3 stands bare.
TEST(SaveTransfer, TheDocumentNamesItsFormatVersionAndEachKind) {
    engine::MemorySaveStore store;
    store.SetString("Currency_Money", "12");
    store.SetInt("Level", 3);
    const auto document = engine::ExportSave(store);
    ASSERT_TRUE(document.has_value());
    EXPECT_NE(document->find(R"("format": "mining-tycoon-save")"), std::string::npos) << *document;
    EXPECT_NE(document->find(R"("version": 1)"), std::string::npos) << *document;
    EXPECT_NE(document->find(R"("kind": "string")"), std::string::npos) << *document;
    EXPECT_NE(document->find(R"("value": "12")"), std::string::npos) << *document;
    EXPECT_NE(document->find(R"("value": 3)"), std::string::npos) << *document;
}

TEST(SaveTransfer, AnImportIsOneScopeOfSets) {
    engine::MemorySaveStore store;
    store.SetString("Old", "x");
    // Read after "Old" is set, so that lone write is not held against the import.
    const int loneBefore = store.LoneWriteCount();
    std::string error;
    ASSERT_TRUE(engine::ImportSave(store,
                                   R"({"format": "mining-tycoon-save", "version": 1, "entries": [
                                       {"key": "A", "kind": "int", "value": 1},
                                       {"key": "B", "kind": "string", "value": "2"}]})",
                                   &error))
        << error;
    // This is the store's whole count, not a difference: the lone set of "Old" adds nothing to it,
    // and the import's two sets share one commit.
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_EQ(store.LoneWriteCount(), loneBefore);
    EXPECT_EQ(store.Entries(), (std::vector<SaveEntry>{{"A", 1}, {"B", std::string("2")}}));
}

// One row of the table below: `what` also becomes the test's name, and `reason` need only be a
// part of the error.
struct Refusal {
    const char* what;
    std::string document;
    const char* reason;  // in the error
};

// Wraps entries in a document whose head is valid unless the caller replaces it: Document("5")
// ends in "entries": [5]}, with the right format and version before it.
std::string Document(const std::string& entries,
                     const std::string& head = R"("format": "mining-tycoon-save", "version": 1)") {
    return "{" + head + R"(, "entries": [)" + entries + "]}";
}

// Limits are missed by one: 2147483648 is INT_MAX + 1, -2147483649 is INT_MIN - 1, and 20,001
// digits stand against 20,000. The nested value is not a string either, so its row also expects
// the depth to be reported ahead of the kind.
const Refusal kRefusals[] = {
    {"not JSON", "{\"format\": ", "it is not JSON"},
    {"not an object", "[1, 2]", "not a JSON object"},
    {"another format", Document("", R"("format": "other-game", "version": 1)"),
     "not a save of this game"},
    {"no version", Document("", R"("format": "mining-tycoon-save")"), "no version number"},
    {"a version as text", Document("", R"("format": "mining-tycoon-save", "version": "1")"),
     "no version number"},
    {"a newer version", Document("", R"("format": "mining-tycoon-save", "version": 2)"),
     "it is of version 2; this game reads version 1"},
    {"no entries", R"({"format": "mining-tycoon-save", "version": 1})", "no list of entries"},
    {"an unknown field", R"({"format": "mining-tycoon-save", "version": 1, "entries": [], "x": 1})",
     "unknown field 'x'"},
    {"an entry that is not an object", Document("5"), "entry 1 is not an object"},
    {"an entry without a key", Document(R"({"kind": "int", "value": 1})"),
     "needs exactly one of \"key\" and \"keyHex\""},
    {"a number as a key", Document(R"({"key": 5, "kind": "int", "value": 1})"),
     "\"key\" is not a string"},
    {"an unknown kind", Document(R"({"key": "A", "kind": "float", "value": 1.5})"),
     "unknown kind 'float'"},
    {"a string's value as a number",
     Document(R"({"key": "Currency_Money", "kind": "string", "value": 4000})"),
     "\"value\" is not a string"},
    {"an int's value as text", Document(R"({"key": "Level", "kind": "int", "value": "3"})"),
     "an int's value must be an integer"},
    {"an int's value as a fraction", Document(R"({"key": "Level", "kind": "int", "value": 3.0})"),
     "an int's value must be an integer"},
    {"an int past its range", Document(R"({"key": "Level", "kind": "int", "value": 2147483648})"),
     "out of the range of an int"},
    {"an int below its range", Document(R"({"key": "Level", "kind": "int", "value": -2147483649})"),
     "out of the range of an int"},
    {"a key twice", Document(R"({"key": "A", "kind": "int", "value": 1},
                              {"key": "A", "kind": "string", "value": "1"})"),
     "the key 'A' appears twice"},
    {"a field twice in one entry",
     Document(R"({"key": "A", "kind": "int", "kind": "string", "value": "1"})"),
     "the name 'kind' appears twice"},
    {"odd hex", Document(R"({"keyHex": "abc", "kind": "int", "value": 1})"), "not an even count"},
    {"hex that is not hex", Document(R"({"keyHex": "zz", "kind": "int", "value": 1})"),
     "not an even count of hex digits"},
    {"an amount beyond reach",
     Document(R"({"key": "Currency_Money", "kind": "string", "value": ")" +
              std::string(20'001, '9') + R"("})"),
     "an amount of 20001 digits, beyond what the game can reach (20000 at most)"},
    {"nesting deeper than a save",
     Document(R"({"key": "A", "kind": "string", "value": [[[[1]]]]})"), "nests deeper"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Refusal's namespace. It
// keeps reports to the short label instead of the object's contents.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

class RefusedDocument : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedDocument, ChangesNothingAndSaysWhy) {
    engine::MemorySaveStore store;
    store.SetString("Currency_Money", "100");
    store.SetInt("Level", 2);
    const auto before = store.Entries();
    // Catches what comparing entries cannot: a write that puts the same value back.
    const int writes = store.WriteCount();

    std::string error;
    EXPECT_FALSE(engine::ValidateSaveDocument(GetParam().document, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Otherwise the reason left by ValidateSaveDocument could satisfy the check on ImportSave's
    // error.
    error.clear();
    EXPECT_FALSE(engine::ImportSave(store, GetParam().document, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_EQ(store.Entries(), before);
}

// GoogleTest wants unique names without spaces or punctuation, so "an int's value as text" becomes
// "anintsvalueastext". Two labels that differ only in punctuation or spacing would clash.
INSTANTIATE_TEST_SUITE_P(, RefusedDocument, ::testing::ValuesIn(kRefusals), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace

TEST(SaveTransfer, ADocumentPastTheSizeBoundIsRefusedBeforeItIsRead) {
    std::string error;
    // One byte over the bound, and all blanks, which is not JSON either: getting the size message
    // shows that the length is checked before parsing.
    const std::string huge(engine::kSaveDocumentMaxBytes + 1, ' ');
    EXPECT_FALSE(engine::ValidateSaveDocument(huge, &error));
    EXPECT_NE(error.find("larger than the 16 MiB a save document may be"), std::string::npos)
        << error;
}
