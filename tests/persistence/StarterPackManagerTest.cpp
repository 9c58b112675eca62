// The starter pack offer through its states (not offered, eligible, running, over), its countdown
// text and label with an injected clock, the purchase, and end times that do not read as dates.

#include "persistence/StarterPackManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/CountdownText.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataFixture.h"
#include "persistence/StarterPackTimer.h"
#include "persistence/TemporaryUnlimitedGameplayTimer.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

class StarterPackTest : public test::PlayerDataTestBase {
protected:
    template <class Label>
    engine::Text* MakeLabel(const char* name) {
        auto* object = engine::GameObject::Create(name);
        auto* text = object->AddComponent<engine::Text>();
        object->AddComponent<Label>();
        return text;
    }
    // Moves the injected clock on and runs frames of real time for the label to notice.
    void Wait(long long seconds) {
        now_ = now_.AddSeconds(seconds);
        engine_->Advance(1.0, 0.25f);
    }
    // Stores a record whose starter pack end time is `endTime`, as another device might have sent it.
    void StoreRunningOffer(const std::string& endTime) {
        PlayerData data;
        data.acceleratorUsed = true;
        data.starterPackEndTime = endTime;
        settings().SetString(PlayerDataManager::playerDataKey, data.ToJsonText(true));
        Restart();
    }
};

TEST(CountdownText, FormatsHoursMinutesAndSecondsWithoutCappingHours) {
    const std::pair<long long, const char*> cases[] = {
        {9 * 60 + 5, "00:09:05"}, {30 * 3600, "30:00:00"}, {72 * 3600 - 1, "71:59:59"},    {0, "00:00:00"},
        {-5, "00:00:00"},         {59, "00:00:59"},        {100 * 3600 + 61, "100:01:01"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CountdownText::Format(seconds), text) << seconds;
}

TEST_F(StarterPackTest, OfferBeginsOnceEligibleAndCountsDownFromSeventyTwoHours) {
    EXPECT_FALSE(StarterPackManager::IsOfferActive());
    EXPECT_EQ(StarterPackManager::GetTimeLeft(), "00:00:00");
    EXPECT_TRUE(PlayerDataManager::StarterPackEndTime().empty());

    PlayerDataManager::SetAcceleratorUsed();
    EXPECT_TRUE(StarterPackManager::IsOfferActive());
    EXPECT_EQ(PlayerDataManager::StarterPackEndTime(), "2026-03-13 12:00:00");
    EXPECT_EQ(Stored().starterPackEndTime, "2026-03-13 12:00:00");
    // The offer's first second has begun: less than 72 whole hours are left.
    EXPECT_EQ(StarterPackManager::GetTimeLeft(), "71:59:59");
    now_ = now_.AddSeconds(1);
    EXPECT_EQ(StarterPackManager::GetTimeLeft(), "71:59:58");
    // Asking again does not restart the offer.
    EXPECT_TRUE(StarterPackManager::IsOfferActive());
    EXPECT_EQ(PlayerDataManager::StarterPackEndTime(), "2026-03-13 12:00:00");
}

TEST_F(StarterPackTest, LabelCountsDownAndEndsTheOfferForGoodWhenItRunsOut) {
    SetNow("2026-03-13 11:59:58");
    StoreRunningOffer("2026-03-13 12:00:00");
    engine::Text* label = MakeLabel<StarterPackTimer>("StarterPackTimer");
    engine_->Step(0.25f);
    EXPECT_EQ(label->text(), "00:00:01");

    Wait(1);
    EXPECT_EQ(label->text(), "00:00:00");
    Wait(1);
    EXPECT_EQ(label->text(), "00:00:00");
    EXPECT_TRUE(StarterPackManager::IsOfferActive()) << "the very end is not over yet";
    // Past the end the offer still counts as active until a label refresh notices.
    now_ = now_.AddSeconds(5);
    EXPECT_TRUE(StarterPackManager::IsOfferActive());
    engine_->Advance(1.0, 0.25f);
    EXPECT_EQ(label->text(), "00:00:00");
    EXPECT_FALSE(StarterPackManager::IsOfferActive());
    EXPECT_TRUE(Stored().starterPackDisabled);
    EXPECT_TRUE(Stored().starterPackEndTime.empty());
}

TEST_F(StarterPackTest, EndTimeAlreadyPastShowsZeroAtTheFirstRefreshAndDisablesTheOffer) {
    StoreRunningOffer("2026-03-01 08:00:00");
    engine::Text* label = MakeLabel<StarterPackTimer>("StarterPackTimer");
    engine_->Step(0.25f);
    EXPECT_EQ(label->text(), "00:00:00");
    EXPECT_FALSE(StarterPackManager::IsOfferActive());
    EXPECT_FALSE(PlayerDataManager::ShouldOfferStarterPack());
}

TEST_F(StarterPackTest, LabelRefreshesOnceAFullSecondHasGathered) {
    StoreRunningOffer("2026-03-10 13:00:00");
    engine::Text* label = MakeLabel<StarterPackTimer>("StarterPackTimer");
    auto* timer = label->GetComponent<StarterPackTimer>();
    engine_->Step(0.4f); // Start shows the text; this frame's time counts too
    EXPECT_EQ(label->text(), "00:59:59");
    now_ = now_.AddSeconds(1);
    engine_->Step(0.4f);
    EXPECT_EQ(label->text(), "00:59:59");
    EXPECT_NEAR(timer->accumulatedTime(), 0.8f, 1e-5);
    engine_->Step(0.4f);
    EXPECT_EQ(label->text(), "00:59:58");
    EXPECT_EQ(timer->accumulatedTime(), 0.0f);
}

TEST_F(StarterPackTest, BuyingGrantsEnergyAndAFortyEightHourPassAndEndsTheOffer) {
    PlayerDataManager::SetAcceleratorUsed();
    ASSERT_TRUE(StarterPackManager::IsOfferActive());
    HardCurrencyManager::SetAmount(7);

    StarterPackManager::OfferPurchased();
    EXPECT_EQ(HardCurrencyManager::Amount(), 62);
    EXPECT_FALSE(StarterPackManager::IsOfferActive());
    EXPECT_TRUE(Stored().starterPackDisabled);
    EXPECT_TRUE(PlayerDataManager::HasTemporaryUnlimitedPlay());

    engine::Text* pass = MakeLabel<TemporaryUnlimitedGameplayTimer>("PassTimer");
    engine_->Step(0.25f);
    EXPECT_EQ(pass->text(), "47:59:59");
    Wait(1);
    EXPECT_EQ(pass->text(), "47:59:58");
}

TEST_F(StarterPackTest, EndTimeThatIsNotADateEndsTheOffer) {
    StoreRunningOffer("the day after tomorrow");
    EXPECT_TRUE(StarterPackManager::IsOfferActive());
    engine::LogCapture log;
    EXPECT_EQ(StarterPackManager::GetTimeLeft(), "00:00:00");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the day after tomorrow"));
    EXPECT_FALSE(StarterPackManager::IsOfferActive());
    EXPECT_TRUE(Stored().starterPackDisabled);
}

} // namespace
} // namespace tessara
