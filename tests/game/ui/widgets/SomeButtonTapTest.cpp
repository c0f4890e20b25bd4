/*
 * Tests a relay that turns button taps into its own event, and the static tap that reaches one
 * relay from anywhere. The static side holds a pointer to the event of the relay created last; it
 * is null before the first one and again once that relay is destroyed. Relays are made in the
 * world's scene callback and write into a journal declared before the world, since their listeners
 * refer to it.
 */
#include "game/ui/widgets/SomeButtonTap.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventQueue.h"
#include "engine/input/PointerSystems.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using game::SomeButtonTap;
using testing_support::TestWorld;

namespace {

// A relay whose event writes its name into the journal.
SomeButtonTap& Relay(engine::Scene& s, const std::string& name, std::vector<std::string>& heard,
                     engine::GameObject* parent = nullptr) {
    // Adding the component is what makes this relay the shared one when its object is active, so
    // the order of Relay calls in a test matters.
    auto& relay = s.CreateGameObject(name, parent).AddComponent<SomeButtonTap>();
    // The name is captured by copy, as the listener outlives this call; the journal is captured by
    // reference and must outlive the relay.
    relay.onSomeButtonTap.AddListener([&heard, name] { heard.push_back(name); });
    return relay;
}

}  // namespace

TEST(SomeButtonTap, TheStaticTapFiresOnlyTheEventOfTheRelayCreatedLast) {
    std::vector<std::string> heard;
    SomeButtonTap* first = nullptr;
    SomeButtonTap* second = nullptr;
    TestWorld world([&](engine::Scene& s) {
        first = &Relay(s, "ClickSound", heard);
        second = &Relay(s, "ClickHaptic", heard);
    });
    // The shared pointer leads to the event inside the relay and is not a copy, so it stands or
    // falls with that relay.
    EXPECT_EQ(SomeButtonTap::onButtonTap(), &second->onSomeButtonTap);
    SomeButtonTap::ButtonTapStatic();
    SomeButtonTap::ButtonTapStatic();
    EXPECT_EQ(heard, (std::vector<std::string>{"ClickHaptic", "ClickHaptic"}));

    // Each relay's own tap fires only its own event.
    heard.clear();
    first->ButtonTap();
    EXPECT_EQ(heard, (std::vector<std::string>{"ClickSound"}));
}

TEST(SomeButtonTap, TheStaticTapDoesNothingBeforeAnyRelayIsCreated) {
    std::vector<std::string> heard;
    engine::GameObject* later = nullptr;
    TestWorld world([&](engine::Scene& s) {
        later = &s.CreateGameObject("Later");
        // Switched off before the relay is added below it; on an active parent the relay would
        // take the shared event at once.
        later->SetActive(false);
        Relay(s, "ClickSound", heard, later);
    });
    // The pointer is static, so this also relies on the worlds of earlier tests having cleared it
    // when they ended.
    EXPECT_EQ(SomeButtonTap::onButtonTap(), nullptr);
    SomeButtonTap::ButtonTapStatic();
    EXPECT_TRUE(heard.empty());
    // A relay on an object activated later is created then, and takes the shared event.
    later->SetActive(true);
    SomeButtonTap::ButtonTapStatic();
    EXPECT_EQ(heard, (std::vector<std::string>{"ClickSound"}));
}

TEST(SomeButtonTap, ADestroyedRelayTakesTheSharedEventWithIt) {
    std::vector<std::string> heard;
    SomeButtonTap* relay = nullptr;
    TestWorld world([&](engine::Scene& s) {
        Relay(s, "Older", heard);
        relay = &Relay(s, "ClickSound", heard);
    });
    world.app().Destroy(relay->gameObject());
    // The frame carries out the destruction. After it the pointer must be null and not left on the
    // event of a dead relay.
    world.Frame();
    EXPECT_EQ(SomeButtonTap::onButtonTap(), nullptr);
    SomeButtonTap::ButtonTapStatic();
    EXPECT_TRUE(heard.empty());  // not the older relay either: it was not the last created
}

TEST(SomeButtonTap, AFailingListenerIsLoggedAndTheCallerGoesOn) {
    std::vector<std::string> heard;
    TestWorld world([&](engine::Scene& s) {
        auto& relay = s.CreateGameObject("ClickSound").AddComponent<SomeButtonTap>();
        // The failing listener is added first, so the second one would be heard if the event
        // carried on after the exception.
        relay.onSomeButtonTap.AddListener([] { throw std::runtime_error("no such clip"); });
        relay.onSomeButtonTap.AddListener([&] { heard.push_back("after"); });
    });
    // The exception ends up as an error line in the log, so code that announces a tap needs no try
    // block of its own.
    EXPECT_NO_THROW(SomeButtonTap::ButtonTapStatic());
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "no such clip"));
    EXPECT_TRUE(heard.empty());  // the failure ends the event's own run, as in any call
}

TEST(SomeButtonTap, AButtonOnTheOverlayRelaysItsTapThroughTheInterfacePointer) {
    std::vector<std::string> heard;
    auto pointer = std::make_shared<engine::PointerEventQueue>();
    TestWorld world(
        [&](engine::Scene& s) {
            engine::Screen::SetSize(1280, 720);
            auto& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            auto& button = s.CreateGameObject("BuyButton", &overlay);
            // Centred on the 1280 x 720 screen, the button covers x 490 to 790 and y 300 to 420:
            // the press at (640, 360) hits it, the one at (100, 100) does not.
            button.AddComponent<engine::RectTransform>().sizeDelta = {300, 120};
            button.AddComponent<engine::Image>();
            SomeButtonTap& relay = Relay(s, "ClickSound", heard);
            // The click handler keeps a Ref and asks it on each click, so a click after the relay
            // is gone does nothing, where a plain pointer would dangle.
            const engine::Ref<SomeButtonTap> ref(&relay);
            button.AddComponent<engine::EventTrigger>().Add(engine::EventTriggerType::PointerClick,
                                                            [ref](const auto&) {
                                                                if (SomeButtonTap* r = ref.get())
                                                                    r->ButtonTap();
                                                            });
        },
        testing_support::WorldProcess{}, false);
    engine::InstallPointerSystems(world.app());
    engine::Input::Of(world.app()).SetPointerSource(pointer);
    world.Frame();
    // Press and release each get a frame of their own, so the click is seen as a finger going down
    // and then up.
    pointer->Press({640, 360});
    world.Frame();
    pointer->Release({640, 360});
    world.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"ClickSound"}));
    // A tap beside the button relays nothing.
    pointer->Press({100, 100});
    world.Frame();
    pointer->Release({100, 100});
    world.Frame();
    // The journal still holds the single entry of the first tap.
    EXPECT_EQ(heard.size(), 1u);
}
