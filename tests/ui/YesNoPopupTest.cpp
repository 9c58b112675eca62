// The yes/no confirmation: each button answers once through the callback and the popup goes away.

#include "ui/YesNoPopup.h"
#include "scenes/SceneLook.h"
#include "ui/PopupRegistry.h"
#include "ui/PopupTemplates.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tessara;

namespace {

// Opens the popup from its registered template on a fresh canvas and collects its answers in a
// vector, so that both their number and their value can be checked. Each round opens a new popup,
// clicks one button and then the other, and steps the engine once to see the popup destroyed.
class YesNo : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }
    engine::Engine engine{Config()};
    std::vector<bool> answers;

    YesNoPopup* Open() {
        // The template must be registered before its path can be instantiated.
        RegisterPopups(engine.resources());
        engine::GameObject* canvas = CreateCanvas();
        engine::GameObject* object =
            engine.resources().Instantiate(YesNoPopup::ConfirmationEndPath, &canvas->transform());
        // Null when the template gave no object or has no YesNoPopup; the test asserts on it.
        auto* popup = object ? object->GetComponent<YesNoPopup>() : nullptr;
        if (popup) popup->Init([this](bool yes) { answers.push_back(yes); });
        return popup;
    }
};

TEST_F(YesNo, EachButtonAnswersOnceAndClosesThePopup) {
    for (bool yes : {true, false}) {
        answers.clear();
        YesNoPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->SetText("QUIT THE GAME?");
        EXPECT_EQ(popup->title->text(), "QUIT THE GAME?");
        // The reference turns false once the popup is destroyed, which the raw pointer could not
        // show.
        engine::Ref<YesNoPopup> live(popup);
        ASSERT_TRUE((yes ? popup->yesButton : popup->noButton)->Click());
        // The other button in the same frame does not answer a second time.
        (yes ? popup->noButton : popup->yesButton)->Click();
        // Comparing the whole vector catches a second answer as well as a wrong one.
        EXPECT_EQ(answers, std::vector<bool>{yes});
        engine.Step(1.0f / 60);
        EXPECT_FALSE(live);
    }
}

} // namespace
