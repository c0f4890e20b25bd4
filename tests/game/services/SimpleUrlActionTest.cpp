/*
 * Exercises a component that hands its authored url to the process's link opener when OpenUrl is
 * called, and turns an opener problem into a logged warning instead of an exception. AddLink
 * builds the scene, and the opener's record and the world's log show the outcome.
 */
#include "game/services/SimpleUrlAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using engine::LogLevel;
using engine::Scene;
using game::SimpleUrlAction;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// The returned pointer belongs to the scene and is good only while the world lives.
SimpleUrlAction* AddLink(Scene& s, const std::string& url) {
    auto& link = s.CreateGameObject("Link").AddComponent<SimpleUrlAction>();
    link.url = url;
    return &link;
}

}  // namespace

TEST(SimpleUrlAction, OpensItsAuthoredAddressEachTimeAndOnlyWhenAsked) {
    SimpleUrlAction* link = nullptr;
    TestWorld world([&](Scene& s) { link = AddLink(s, "https://example.com/privacy"); });
    // Lets a second of frames run to show that nothing opens by itself.
    world.Seconds(1);
    EXPECT_TRUE(world.linkOpener().opened.empty());
    link->OpenUrl();
    link->OpenUrl();
    EXPECT_EQ(world.linkOpener().opened,
              (Entries{"https://example.com/privacy", "https://example.com/privacy"}));
}

TEST(SimpleUrlAction, AnOpenerThatFailsOrIsMissingCostsOneWarningAndNothingElse) {
    const struct {
        const char* what;
        bool fail, missing;
        const char* warning;
    } cases[] = {
        {"failing", true, false,
         "SimpleUrlAction: the link opener failed: link opener: cannot open"},
        {"missing", false, true, "SimpleUrlAction: this device has no link opener"},
    };
    for (const auto& c : cases) {
        TestWorld::Process process;
        // Must precede the next line, which may replace the opener with null.
        process.linkOpener->failOpens = c.fail;
        if (c.missing) process.linkOpener = nullptr;
        SimpleUrlAction* link = nullptr;
        TestWorld world([&](Scene& s) { link = AddLink(s, "https://example.com"); }, process);
        EXPECT_NO_THROW(link->OpenUrl()) << c.what;
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, c.warning)) << c.what;
    }
}
