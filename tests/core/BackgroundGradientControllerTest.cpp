#include "core/BackgroundGradientController.h"

#include "persistence/PlayerDataManager.h"
#include "progression/StyleManager.h"

#include "engine/Engine.h"
#include "engine/render/BackgroundGradientRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include "progression/StyleTestAssets.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessara {
namespace {

using engine::BackgroundGradientRenderer;
using engine::Color;

struct BackgroundGradientTest : ::testing::Test {
    static constexpr float Frame = 1.0f / 60;

    void SetUp() override {
        PlayerDataManager::ResetForTests();
        StyleManager::ResetForTests();
        // Three gradients told apart by their top colour (grey levels 0, 0.4 and 0.8).
        auto style = testing::StyleTestAssets::Definition(0, "walk");
        style["backgroundColors"] = nlohmann::json::array();
        for (const char* top : {"#000000", "#666666", "#CCCCCC"})
            style["backgroundColors"].push_back(
                {{"topColor", top}, {"middleColor", "#FF0000"}, {"bottomColor", "#0000FF"}});
        auto other = testing::StyleTestAssets::Definition(1, "other");
        assets.Write("a", style);
        assets.Write("b", other);
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = assets.Root();
        engine = std::make_unique<engine::Engine>(config);
        controller = engine::GameObject::Create("Background")->AddComponent<BackgroundGradientController>();
        engine->Step(Frame);
    }
    void TearDown() override {
        engine.reset();
        StyleManager::ResetForTests();
        PlayerDataManager::ResetForTests();
    }

    float Top() const {
        return engine->renderer().GetGlobalColor(BackgroundGradientRenderer::TopColorName).r;
    }

    // One line clear, then the frames until its colour step has finished.
    void ClearAndWait() {
        controller->OnLineCleared(8);
        ASSERT_TRUE(engine->StepUntil([this] { return !controller->IsChangingColor(); }, 120, Frame));
    }

    testing::StyleTestAssets assets;
    std::unique_ptr<engine::Engine> engine;
    BackgroundGradientController* controller = nullptr;
};

TEST_F(BackgroundGradientTest, TwentyClearsBlendToTheNextGradientAndTheTwentyFirstMovesOn) {
    EXPECT_FLOAT_EQ(Top(), 0);
    for (int i = 0; i < 10; ++i)
        ClearAndWait();
    // Half way: the top colour is half way between 0 and 0.4.
    EXPECT_NEAR(controller->ColorChangePercentage(), 0.5f, 1e-5f);
    EXPECT_NEAR(Top(), 0.2f, 1e-3f);
    for (int i = 0; i < 10; ++i)
        ClearAndWait();
    EXPECT_FLOAT_EQ(controller->ColorChangePercentage(), 1);
    EXPECT_NEAR(Top(), 0.4f, 1e-3f);

    ClearAndWait();
    EXPECT_NEAR(controller->ColorChangePercentage(), 0.05f, 1e-6f);
    ASSERT_EQ(controller->BackgroundColors().size(), 3u);
    EXPECT_NEAR(controller->BackgroundColors()[0].topColor.r, 0.4f, 1e-3f);
    EXPECT_NEAR(controller->BackgroundColors()[2].topColor.r, 0, 1e-3f);
    EXPECT_NEAR(Top(), 0.4f + 0.4f * 0.05f, 1e-3f);
    // The other stops blend alike (here they are the same in every gradient).
    EXPECT_EQ(engine->renderer().GetGlobalColor(BackgroundGradientRenderer::CenterColorName),
              Color(1, 0, 0, 1));
}

TEST_F(BackgroundGradientTest, ClearsDuringAStepAreDroppedAndTheStepBlendsOverItsDuration) {
    controller->OnLineCleared(8);
    controller->OnLineCleared(16);
    engine->Step(Frame); // the step starts one frame later
    for (int i = 0; i < 15; ++i)
        engine->Step(Frame);
    // A quarter second into the half-second step: half of one 0.05 step.
    EXPECT_NEAR(Top(), 0.4f * 0.025f, 0.4f * 0.01f);
    controller->OnLineCleared(8);
    ASSERT_TRUE(engine->StepUntil([this] { return !controller->IsChangingColor(); }, 120, Frame));
    EXPECT_NEAR(controller->ColorChangePercentage(), 0.05f, 1e-6f);
    EXPECT_NEAR(Top(), 0.02f, 1e-4f);
}

TEST_F(BackgroundGradientTest, AStyleChangeShowsTheNewStyleWithoutResettingTheBlend) {
    for (int i = 0; i < 4; ++i)
        ClearAndWait();
    StyleManager::SelectStyle("other");
    // The test style's gradients are white, grey and black from top to bottom.
    EXPECT_EQ(engine->renderer().GetGlobalColor(BackgroundGradientRenderer::TopColorName), Color::White());
    EXPECT_NEAR(controller->ColorChangePercentage(), 0.2f, 1e-5f);
}

} // namespace
} // namespace tessara
