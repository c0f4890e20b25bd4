/*
 * Starts an application with one inactive label that has a localization key, then activates it and
 * reads its text. The service, if there is one, is provided before the scene loads. Enabling the
 * object is what makes the component ask for its text, so later changes to the table show only
 * after the next enable.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace {

struct Labels {
    engine::Application app;
    engine::Text* label = nullptr;
    engine::GameObject* object = nullptr;

    explicit Labels(std::shared_ptr<engine::LocalizationService> service) {
        // A null service means none is registered, the case in which the authored text must
        // survive.
        if (service) app.Provide<engine::LocalizationService>(service);
        // The callback stores its results through this, so the struct must stay at the same
        // address while the application can still load the scene.
        app.scenes().AddScene("S", [this](engine::Scene& s) {
            object = &s.CreateGameObject("Tip");
            label = &object->AddComponent<engine::Text>();
            label->SetText("authored");
            object->AddComponent<engine::LocalizedText>().key = "tip";
            object->SetActive(false);
        });
        app.scenes().LoadScene(0);
    }
};

// Both languages have the key, so getting the German text shows that the service's language made
// the choice. Adding a key again replaces its text.
std::shared_ptr<engine::TableLocalization> German() {
    auto service = std::make_shared<engine::TableLocalization>("de");
    service->AddTexts("en", {{"tip", "Tap!"}});
    service->AddTexts("de", {{"tip", "Tippen!"}});
    return service;
}

}  // namespace

TEST(LocalizedText, FillsItsTextInThePlayersLanguageWhenItsObjectAppears) {
    auto service = German();
    Labels labels(service);
    EXPECT_EQ(labels.label->text(), "authored");  // authored inactive: not yet asked
    labels.object->SetActive(true);
    EXPECT_EQ(labels.label->text(), "Tippen!");
    // Asked again each time it is enabled.
    service->AddTexts("de", {{"tip", "Tipp!"}});
    // The object is already active, so it has to be switched off first for the component to be
    // enabled again.
    labels.object->SetActive(false);
    labels.object->SetActive(true);
    EXPECT_EQ(labels.label->text(), "Tipp!");
}

TEST(LocalizedText, WithoutAServiceTheAuthoredTextStays) {
    Labels labels(nullptr);
    labels.object->SetActive(true);
    EXPECT_EQ(labels.label->text(), "authored");
}
