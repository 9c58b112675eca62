#pragma once
// A headless engine with its own temporary data folder (the player record is read from it), a
// score manager with its texts, and helpers to step frames and watch the bus. Shared by the score,
// stage and accelerator tests.

#include "core/ScoreManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "persistence/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tessara::testing {

// Collects every message of one type while it exists.
template <class T>
class ReceivedMessages : public Events::IHandle<T> {
public:
    ReceivedMessages() { Events::EventAggregator::Subscribe(this); }
    ~ReceivedMessages() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const T& message) override { received.push_back(message); }
    std::vector<T> received;
};

class ScoreFixture : public ::testing::Test {
protected:
    // Frame length of the simulated clock, in seconds.
    static constexpr float Frame = 1.0f / 60;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tessara-score-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(dataDir_);
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.dataDir = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(config);
        score = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    engine::Engine& engine() { return *engine_; }
    void Steps(int frames, float dt = Frame) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(dt);
    }
    void Advance(float seconds) { Steps(static_cast<int>(seconds / Frame) + 1); }

    static engine::Text* NewText(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
    }
    // Gives the score manager all four texts.
    void AttachTexts() {
        score->scoreText = NewText("Score");
        score->highscoreText = NewText("Highscore");
        score->tilesClearedText = NewText("TilesCleared");
        score->scoreGratificationText = NewText("Gratification", &score->scoreText->transform());
    }
    // A report of `tiles` cleared tiles, scored one frame later.
    void ClearAndScore(int tiles) {
        score->AddLineScore(tiles);
        Steps(1);
    }

    ScoreManager* score = nullptr;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace tessara::testing
