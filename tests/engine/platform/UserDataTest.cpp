/*
 * Checks where the user data folder is looked for and how a folder is made ready for writing. The
 * lookup depends on environment variables, which the tests swap for the length of a scope. Looking
 * up gives a path and leaves the disk alone; preparing creates directories and returns a reason on
 * failure or an empty text on success.
 */
#include "engine/platform/UserData.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/engine/storage/TempFolder.h"

using testing_support::TempFolder;

namespace {

// Sets (or, with nullopt, clears) an environment variable for one test and puts it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // from getenv. before stays without a value if the variable was unset, and the destructor
        // relies on that to tell unset from empty.
        if (const char* old = getenv(name)) before = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (before) {
            setenv(name, before->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A copy would put the old value back a second time, possibly over a newer one.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the object. The tests pass
    // literals.
    const char* name;
    std::optional<std::string> before;
};

}  // namespace

TEST(UserData, TheProgramsVariableWinsThenXdgThenHome) {
    // The program's own variable is used as it stands, while the other two get the game's name
    // appended. An empty value counts as unset.
    const struct {
        std::optional<std::string> custom, xdg, home;
        std::string folder;
    } cases[] = {
        {"/data/custom", "/xdg", "/home/p", "/data/custom"},
        {"", "/xdg", "/home/p", "/xdg/some-game"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/some-game"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/some-game"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/some-game"},
    };
    for (const auto& c : cases) {
        // These end with the pass, so one case's values do not leak into the next.
        ScopedVariable custom("SOME_GAME_DATA_DIR", c.custom);
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(engine::UserDataFolder("SOME_GAME_DATA_DIR", "some-game"), c.folder) << c.folder;
    }
}

TEST(UserData, FindingTheFolderCreatesNothing) {
    TempFolder temp;
    ScopedVariable xdg("XDG_DATA_HOME", (temp / "xdg").string());
    ScopedVariable custom("SOME_GAME_DATA_DIR", std::nullopt);
    EXPECT_EQ(engine::UserDataFolder("SOME_GAME_DATA_DIR", "some-game"),
              temp / "xdg" / "some-game");
    EXPECT_FALSE(std::filesystem::exists(temp / "xdg"));
}

TEST(UserData, AFolderIsPreparedOrTheReasonItCannotBeIsGiven) {
    TempFolder temp;
    testing_support::WriteBytes(temp / "a-file", "not a folder");
    const struct {
        std::filesystem::path folder;
        std::string reason;  // the start of it
    } cases[] = {
        {temp.Path(), ""},
        {temp / "new" / "nested", ""},
        {temp / "a-file", "is a file, not a folder"},
        {temp / "a-file" / "below", "cannot be created"},
        // Nobody may create files in /proc, not even root, for whom permission bits do not count.
        {"/proc", "cannot be written"},
    };
    for (const auto& c : cases) {
        const std::string reason = engine::PrepareWritableFolder(c.folder);
        // Compares the beginning only, so an expected empty text would match any reason. The check
        // for exactly "" below closes that gap.
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason) << c.folder << ": " << reason;
        if (c.reason.empty()) {
            EXPECT_EQ(reason, "");
            EXPECT_TRUE(std::filesystem::is_directory(c.folder));
            // Testing for write access must leave no file behind.
            EXPECT_FALSE(std::filesystem::exists(c.folder / ".write-check"));
        }
    }
}
