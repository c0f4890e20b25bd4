/*
 * Checks the rating panel: choosing a number of stars colours the row and tells the scene whether
 * a star is chosen, and sending reports the rating and, from four stars up, opens the store page.
 * Sending keeps a fixed order of report, event, then page. The panel under test writes its events
 * to a journal together with how much had been reported and opened by then, which makes that order
 * visible. Failing services and a destroyed star are tried too.
 */
#include "game/services/RateGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/services/LinkOpenerService.h"
#include "engine/ui/Image.h"
#include "game/services/MyAnalytics.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::Scene;
using game::RateGame;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kGold{1, 0.8f, 0, 1};
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=test";

// A rating panel with a row of stars (authored in a third colour, so the first colouring
// shows) whose editor events write to a journal, with what had been sent and opened by then.
struct Panel {
    Journal journal;
    RateGame* rating = nullptr;
    std::vector<engine::Image*> stars;
    std::unique_ptr<TestWorld> world;

    // The process is taken by value, but its services are reached through pointers, so a caller
    // can set up a fake first and hand over a copy.
    explicit Panel(int starCount = 5, TestWorld::Process process = {}) {
        world = std::make_unique<TestWorld>(
            [&](Scene& s) {
                s.CreateGameObject("MyAnalytics").AddComponent<game::MyAnalytics>();
                for (int i = 0; i < starCount; ++i) {
                    auto& star = s.CreateGameObject("Star" + std::to_string(i))
                                     .AddComponent<engine::Image>();
                    star.color = Color::Red();
                    stars.push_back(&star);
                }
                rating = &s.CreateGameObject("Rating").AddComponent<RateGame>();
                // A star's index in this list is its place in the row, and the rating is compared
                // with that place.
                for (engine::Image* star : stars) rating->starts.push_back(star);
                rating->notSelectedColor = kGrey;
                rating->selectedColor = kGold;
                rating->storePageUrl = kStore;
                rating->onRateNotStart.AddListener([this] { journal.Add("not started"); });
                rating->onRateStat.AddListener([this] { journal.Add("started"); });
                // Reads the logs at the moment the event fires. world is still null while the
                // builder and the first frame run, so this event must not fire before construction
                // is over; in these tests it comes only from SendRate.
                rating->onRateSended.AddListener([this] {
                    journal.Add("sent after " + std::to_string(Designs().size()) + " event(s), " +
                                std::to_string(Opened().size()) + " page(s)");
                });
            },
            std::move(process));
        // Removes what the analytics start-up logged.
        world->analytics().log.clear();
    }

    Entries Designs() {
        Entries designs;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        for (const std::string& line : world->analytics().log)
            if (line.rfind("design ", 0) == 0) designs.push_back(line);
        return designs;
    }
    Entries Opened() {
        const auto& opener = world->shared().linkOpener;
        // The opener may be null when a test removes it, and then nothing can have been opened.
        return opener ? opener->opened : Entries{};
    }
    // The stars as text: '*' selected, '.' not selected, '?' neither colour.
    std::string Row() {
        std::string row;
        // Every pointer here is followed, so a test that destroys a star has to take it out of
        // this list first.
        for (engine::Image* star : stars)
            row += star->color == kGold ? '*' : star->color == kGrey ? '.' : '?';
        return row;
    }
};

}  // namespace

TEST(RateGame, ThePanelOpensWithNoStarSelectedEveryTimeItIsEnabled) {
    Panel p;
    EXPECT_EQ(p.rating->rate, 0);
    EXPECT_EQ(p.Row(), ".....");
    EXPECT_EQ(p.journal.entries, (Entries{"not started"}));

    // Leaves a rating behind, to show that enabling the panel again resets both the number and the
    // colours.
    p.rating->SetRate(3);
    p.rating->gameObject().SetActive(false);
    p.journal.Clear();
    p.rating->gameObject().SetActive(true);
    EXPECT_EQ(p.rating->rate, 0);
    EXPECT_EQ(p.Row(), ".....");
    EXPECT_EQ(p.journal.entries, (Entries{"not started"}));
}

// The rating is kept as given, even outside the row: 7 fills all five stars but stays 7, and -2
// selects none but stays -2. Zero and below count as nothing chosen.
TEST(RateGame, SetRateSelectsTheFirstStarsUpToTheRatingAndSaysWhetherOneIsChosen) {
    const struct {
        int rate;
        const char* row;
        const char* event;
    } cases[] = {
        {3, "***..", "started"}, {1, "*....", "started"},     {5, "*****", "started"},
        {7, "*****", "started"}, {0, ".....", "not started"}, {-2, ".....", "not started"},
    };
    for (const auto& c : cases) {
        Panel p;
        p.journal.Clear();
        p.rating->SetRate(c.rate);
        EXPECT_EQ(p.rating->rate, c.rate);
        EXPECT_EQ(p.Row(), c.row) << c.rate;
        EXPECT_EQ(p.journal.entries, (Entries{c.event})) << c.rate;
    }
}

// The report uses the number as set, so 7 goes out as GameRate_7 although the row has five stars.
// Three stars stay below the store page limit and four reach it.
TEST(RateGame, SendingReportsTheRatingAsSetAndOpensTheStorePageFromFourStarsUp) {
    const struct {
        int rate;
        bool opensStore;
    } cases[] = {{1, false}, {3, false}, {4, true}, {5, true}, {7, true}};
    for (const auto& c : cases) {
        Panel p;
        p.rating->SetRate(c.rate);
        // Drops the events from opening the panel and choosing stars, leaving only the one from
        // sending.
        p.journal.Clear();
        p.rating->SendRate();
        EXPECT_EQ(p.Designs(), (Entries{"design GameRate_" + std::to_string(c.rate)})) << c.rate;
        // The event comes after the report and before the store page.
        EXPECT_EQ(p.journal.entries, (Entries{"sent after 1 event(s), 0 page(s)"})) << c.rate;
        EXPECT_EQ(p.Opened(), c.opensStore ? Entries{kStore} : Entries{}) << c.rate;
    }
}

TEST(RateGame, WithNoStarChosenSendingDoesNothing) {
    for (int rate : {0, -1}) {
        Panel p;  // never set: 0
        if (rate != 0) p.rating->SetRate(rate);
        p.journal.Clear();
        p.rating->SendRate();
        EXPECT_TRUE(p.Designs().empty()) << rate;
        EXPECT_TRUE(p.journal.entries.empty()) << rate;
        EXPECT_TRUE(p.Opened().empty()) << rate;
    }
}

TEST(RateGame, AStorePageThatWillNotOpenIsDroppedAfterTheRatingWentOut) {
    const struct {
        const char* what;
        bool fail, refuse, noOpener;
    } cases[] = {{"throws", true, false, false},
                 {"refuses", false, true, false},
                 {"missing", false, false, true}};
    for (const auto& c : cases) {
        TestWorld::Process process;
        process.linkOpener->failOpens = c.fail;
        process.linkOpener->refuse = c.refuse;
        // Comes last, because the two lines above write through this pointer.
        if (c.noOpener) process.linkOpener = nullptr;
        Panel p(5, process);
        p.rating->SetRate(5);
        p.journal.Clear();
        EXPECT_NO_THROW(p.rating->SendRate()) << c.what;
        EXPECT_EQ(p.Designs(), (Entries{"design GameRate_5"})) << c.what;
        // The event had already fired when the page failed to open, so it appears once in all
        // three cases.
        EXPECT_EQ(p.journal.entries.size(), 1u) << c.what;
        // The panel goes on: a second send reports again.
        p.rating->SendRate();
        EXPECT_EQ(p.Designs().size(), 2u) << c.what;
    }
}

TEST(RateGame, AFailingAnalyticsServiceStillLetsTheRatingFinish) {
    TestWorld::Process process;
    process.analytics->failSends = true;
    Panel p(5, process);
    p.rating->SetRate(4);
    p.journal.Clear();
    p.rating->SendRate();
    // The failed report was not logged, hence zero events, yet the event still fires and the page
    // still opens.
    EXPECT_EQ(p.journal.entries, (Entries{"sent after 0 event(s), 0 page(s)"}));
    EXPECT_EQ(p.Opened(), (Entries{kStore}));
}

TEST(RateGame, AStarThatIsGoneIsSkippedAndTheOthersKeepTheirPlaceInTheRow) {
    Panel p(3);
    p.world->app().Destroy(p.stars[1]->gameObject());
    p.world->Frame();
    // Only the test's own list is shortened; the panel keeps its three places, the middle one now
    // without a star.
    p.stars.erase(p.stars.begin() + 1);  // left: the first and the third
    p.rating->SetRate(2);
    // A rating of 2 covers the first and the missing second place, so the third star stays
    // unselected. Had the places closed up, both remaining stars would be selected here.
    EXPECT_EQ(p.Row(), "*.");
    p.rating->SetRate(3);
    EXPECT_EQ(p.Row(), "**");
}

// Panel replaces the page address with its own, so the built-in one is not used by the other tests
// and is checked here directly.
TEST(RateGame, TheStorePageIsAWebAddressTheOpenersAccept) {
    EXPECT_TRUE(engine::IsOpenableWebAddress(RateGame::kDefaultStorePageUrl));
}
