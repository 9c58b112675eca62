// The daily gift: a published DailyRewardMessage opens the gift window built from its template, the
// streak decides the amount and the lit day markers, and an opened gift is paid exactly once - by
// the OK button, or when the screen goes away with the gift still open.

#include "persistence/DailyRewardManager.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataFixture.h"
#include "ui/DailyRewardPopup.h"
#include "ui/PopupHost.h"
#include "ui/PopupRegistry.h"
#include "ui/StreakUI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace tessara {
namespace {

// Runs the daily gift inside a real engine. SetUp creates a canvas and registers the popup
// templates, BuildGift instantiates the gift window from its template and keeps it in root_, and
// Publish sends the message that opens it. The helpers Window, Ok, Close, EnergyLabel and
// LitMarkers search below root_, so a test has to call BuildGift before them. The tests then
// compare the static hard currency balance before and after the gift is taken, closed or torn
// down.
class DailyRewardTest : public test::PlayerDataTestBase {
protected:
    void SetUp() override {
        // The base set-up comes first because the steps below work with engine_, which is
        // inherited from it.
        PlayerDataTestBase::SetUp();
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        RegisterPopups(engine_->resources());
    }

    // Builds the gift under `parent` (the canvas by default) and lets it start.
    DailyRewardManager* BuildGift(engine::GameObject* parent = nullptr) {
        // A null parent falls back to canvas_, so most tests call BuildGift without an argument.
        engine::GameObject* root = engine_->resources().Instantiate(
            DailyRewardPopup::Path, &(parent ? parent : canvas_)->transform());
        // This check does not stop the helper when it fails, which is why the return below still
        // guards against a null root.
        EXPECT_NE(root, nullptr);
        root_ = root;
        // One frame of a sixtieth of a second runs before the caller publishes anything, so the
        // manager has started by then.
        engine_->Step(1.0f / 60);
        return root ? root->GetComponent<DailyRewardManager>() : nullptr;
    }
    engine::GameObject* Window() { return engine::ui::FindObject(root_, DailyRewardPopup::windowName); }
    engine::Button* Ok() {
        return engine::ui::FindWidget<engine::Button>(root_, DailyRewardPopup::okButtonName);
    }
    engine::Button* Close() {
        return engine::ui::FindWidget<engine::Button>(root_, DailyRewardPopup::closeButtonName);
    }
    std::string EnergyLabel() {
        return engine::ui::FindWidget<engine::Text>(root_, DailyRewardPopup::energyTextName)->text();
    }
    // Counts the lit day markers and checks their form on the way: the number of markers, a full
    // alpha on lit ones and the inactive alpha on the others, and that no unlit marker stands
    // before a lit one.
    int LitMarkers() {
        std::vector<StreakUI*> markers;
        root_->GetComponentsInChildren<StreakUI>(markers, true);
        EXPECT_EQ(markers.size(), static_cast<std::size_t>(DailyRewardPopup::dayMarkerCount));
        int lit = 0;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const bool on = markers[i]->checkmark->activeSelf();
            EXPECT_FLOAT_EQ(markers[i]->group->alpha, on ? 1.0f : StreakUI::inactiveAlpha);
            if (on) {
                // lit holds the number of lit markers seen so far, so it equals i as long as there
                // is no gap. With markers 0 and 2 lit, lit is 1 when i is 2 and the check fails.
                EXPECT_EQ(static_cast<int>(i), lit) << "the lit markers must be the first days";
            }
            lit += on ? 1 : 0;
        }
        return lit;
    }
    void Publish(int streak) {
        Events::DailyRewardMessage message;
        message.streak = streak;
        Events::EventAggregator::Publish(message);
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* root_ = nullptr;
};

// Plays nine streaks through one and the same gift object, so it also shows that a paid gift can
// be opened again by the next message.
TEST_F(DailyRewardTest, StreakDecidesTheAmountAndTheLitDaysAndOkPaysOnce) {
    struct Case {
        int streak, energy, lit;
    };
    // A streak below the first tier (0 or less, from a record another device sent) is worth its energy.
    const Case cases[] = {{0, 1, 0}, {-4, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 2, 3},
                          {4, 2, 4}, {5, 3, 5},  {7, 3, 7}, {12, 3, 7}};
    DailyRewardManager* gift = BuildGift();
    ASSERT_NE(gift, nullptr);
    // A streak between two tiers takes the lower one: 4 lies between 3 and 5 and is worth 2. Above
    // the last tier the amount stays at 3, and the lit markers stop at 7 for a streak of 12.
    for (const Case& c : cases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak));
        // The balance goes back to 10 in every round, so the expected sum is 10 plus this round's
        // energy, whatever was paid before.
        HardCurrencyManager::SetAmount(10);
        // Holds in the first round because a new gift starts hidden, and in later rounds because
        // OK closed the window.
        EXPECT_FALSE(Window()->activeSelf());
        Publish(c.streak);
        EXPECT_TRUE(Window()->activeSelf());
        EXPECT_EQ(EnergyLabel(), "+" + std::to_string(c.energy));
        EXPECT_EQ(LitMarkers(), c.lit);
        EXPECT_EQ(HardCurrencyManager::Amount(), 10) << "nothing is paid before the player takes it";

        EXPECT_TRUE(engine::ui::ClickButton(Ok()));
        EXPECT_FALSE(Window()->activeSelf());
        EXPECT_EQ(HardCurrencyManager::Amount(), 10 + c.energy);
        // The method is called directly because the window with its button is already hidden; the
        // balance must not move a second time.
        gift->GetReward(); // a second press of a paid gift
        EXPECT_EQ(HardCurrencyManager::Amount(), 10 + c.energy);
    }
    // Leaving the screen after every gift was taken pays nothing more.
    engine::GameObject::Destroy(root_);
    // A further frame runs before the balance is read, so that a payment made during the teardown
    // would show.
    engine_->Step(1.0f / 60);
    // 13 is the 10 set in the last round plus the 3 for its streak of 12.
    EXPECT_EQ(HardCurrencyManager::Amount(), 13);
}

// The Close button hides the window without paying. The gift stays owed until its object is
// destroyed, and then the 2 for a streak of 3 arrive.
TEST_F(DailyRewardTest, ClosedGiftIsPaidOnceWhenTheScreenGoesAway) {
    BuildGift();
    HardCurrencyManager::SetAmount(0);
    Publish(3);
    EXPECT_TRUE(engine::ui::ClickButton(Close()));
    EXPECT_FALSE(Window()->activeSelf());
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);

    engine::GameObject::Destroy(root_);
    engine_->Step(1.0f / 60);
    EXPECT_EQ(HardCurrencyManager::Amount(), 2);
    // The late payment must also reach the settings store, not just the balance in memory.
    EXPECT_EQ(settings().GetInt("hard_currency"), 2);
}

// Records the balance at each change message.
struct BalanceWatcher : Events::IHandle<Events::HardCurrencyAmountChangedMessage> {
    std::vector<int> seen;
    void Handle(const Events::HardCurrencyAmountChangedMessage&) override {
        seen.push_back(HardCurrencyManager::Amount());
    }
};

// The watcher keeps what the balance was at the time of the payment, which happens while the
// engine is being taken down.
TEST_F(DailyRewardTest, OpenGiftIsPaidWhenTheEngineShutsDown) {
    BuildGift();
    HardCurrencyManager::SetAmount(4);
    Publish(5);
    // Subscribing after SetAmount and Publish keeps the change to 4 out of the record. The local
    // shared pointer keeps the watcher alive beyond the engine.
    auto watcher = std::make_shared<BalanceWatcher>();
    Events::EventAggregator::Subscribe(watcher);
    engine_.reset();
    // A single entry of 7, which is 4 plus the 3 for a streak of 5, proves both the amount and
    // that it was paid once.
    EXPECT_EQ(watcher->seen, std::vector<int>{7});
}

TEST_F(DailyRewardTest, ANewDayWhileTheLastGiftIsOpenPaysTheLastGiftFirst) {
    BuildGift();
    HardCurrencyManager::SetAmount(0);
    Publish(5);
    Publish(1);
    // The second message pays the 3 of the open gift at once; the new gift's 1 is still unpaid and
    // follows with OK, giving 4.
    EXPECT_EQ(HardCurrencyManager::Amount(), 3);
    EXPECT_TRUE(Window()->activeSelf());
    EXPECT_EQ(EnergyLabel(), "+1");
    EXPECT_TRUE(engine::ui::ClickButton(Ok()));
    EXPECT_EQ(HardCurrencyManager::Amount(), 4);
}

// Here no message is published by hand: setting the gift date in the player record has to lead to
// the open window.
TEST_F(DailyRewardTest, ANewServerDayInThePlayerRecordOpensTheGift) {
    BuildGift();
    HardCurrencyManager::SetAmount(0);
    PlayerDataManager::SetGiftDate(test::At("2026-03-10 00:00:00"));
    EXPECT_TRUE(Window()->activeSelf());
    EXPECT_EQ(LitMarkers(), 1);
    engine::ui::ClickButton(Ok());
    PlayerDataManager::SetGiftDate(test::At("2026-03-10 00:00:00")); // the same day: no gift
    EXPECT_FALSE(Window()->activeSelf());
    // The following calendar day continues the streak, so two markers are lit. Both days are worth
    // 1, hence the final balance of 2.
    PlayerDataManager::SetGiftDate(test::At("2026-03-11 00:00:00"));
    EXPECT_EQ(LitMarkers(), 2);
    engine::ui::ClickButton(Ok());
    EXPECT_EQ(HardCurrencyManager::Amount(), 2);
}

// A host that shows one popup at a time, as the menu's canvas manager does.
class FakeHost : public engine::Component, public PopupHost {
public:
    std::vector<std::string> calls;
    engine::GameObject* current = nullptr;
    void OpenPopup(engine::GameObject* popup) override {
        calls.push_back("open " + popup->name);
        current = popup;
        popup->SetActive(true);
    }
    void ClosePopup() override {
        calls.push_back("close");
        // A close without an open popup is still recorded in calls but touches no object.
        if (current) current->SetActive(false);
        current = nullptr;
    }
};

TEST_F(DailyRewardTest, WindowOpensAndClosesThroughTheHostAboveIt) {
    auto* host = canvas_->AddComponent<FakeHost>();
    // The extra level puts the host two steps above the gift, so looking at the direct parent
    // alone would not find it.
    engine::GameObject* group = engine::GameObject::Create("Menu", &canvas_->transform());
    BuildGift(group);
    Publish(2);
    engine::ui::ClickButton(Close());
    Publish(2); // pays the closed gift, then opens the new one
    engine::ui::ClickButton(Ok());
    // The second message adds one open and no further close, because the Close button had already
    // closed the first window.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"open Popup.DailyReward", "close",
                                                     "open Popup.DailyReward", "close"}));
    EXPECT_EQ(HardCurrencyManager::Amount(), 2);
}

TEST(DailyRewardTiers, ConfigurationIsCheckedBeforeItIsUsed) {
    using Json = nlohmann::ordered_json;
    // A usable configuration has tiers with rising streaks; the second one is checked member by
    // member to show that the order is kept.
    auto tiers = DailyRewardManager::ReadTiers(
        Json::parse(R"({"tiers":[{"fromStreak":1,"energy":2},{"fromStreak":4,"energy":5}]})"));
    ASSERT_TRUE(tiers);
    ASSERT_EQ(tiers->size(), 2u);
    EXPECT_EQ((*tiers)[1].fromStreak, 4);
    EXPECT_EQ((*tiers)[1].energy, 5);

    // Among the refused texts are a missing, empty or mistyped list, a streak below 1, a negative,
    // quoted or too large energy, a fractional streak and two tiers that start at the same streak.
    const char* unusable[] = {
        R"({})",
        R"({"tiers":[]})",
        R"({"tiers":{"fromStreak":1,"energy":1}})",
        R"({"tiers":[{"fromStreak":0,"energy":1}]})",
        R"({"tiers":[{"fromStreak":1,"energy":-1}]})",
        R"({"tiers":[{"fromStreak":1,"energy":"1"}]})",
        R"({"tiers":[{"fromStreak":1.5,"energy":1}]})",
        R"({"tiers":[{"fromStreak":3,"energy":1},{"fromStreak":3,"energy":2}]})",
        R"({"tiers":[{"fromStreak":1,"energy":99999999999}]})",
        R"([1,2])",
    };
    for (const char* text : unusable) {
        std::string error;
        EXPECT_FALSE(DailyRewardManager::ReadTiers(Json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }

    // The shipped file is usable and matches the built-in amounts.
    std::ifstream file(std::string(TESSARA_SOURCE_ASSETS) + "/config/daily_reward.json");
    std::stringstream text;
    text << file.rdbuf();
    auto shipped = DailyRewardManager::ReadTiers(Json::parse(text.str()));
    ASSERT_TRUE(shipped);
    // Streaks 1 and 2 give 1, 3 and 4 give 2, and 5 or more give 3, the same amounts the streak
    // test above expects.
    const std::pair<int, int> expected[] = {{1, 1}, {3, 2}, {5, 3}};
    // Stops the test on a different length, since the loop below uses one index for both lists.
    ASSERT_EQ(shipped->size(), std::size(expected));
    for (std::size_t i = 0; i < shipped->size(); ++i) {
        EXPECT_EQ((*shipped)[i].fromStreak, expected[i].first);
        EXPECT_EQ((*shipped)[i].energy, expected[i].second);
    }
}

} // namespace
} // namespace tessara
