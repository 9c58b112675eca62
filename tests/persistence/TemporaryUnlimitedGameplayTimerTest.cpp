// The countdown label of the temporary unlimited play: it follows the pass's end time, reaches zero
// when the pass expires without touching the record, and treats an unreadable end time as no pass.

#include "persistence/TemporaryUnlimitedGameplayTimer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerDataFixture.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

class TemporaryUnlimitedTest : public test::PlayerDataTestBase {
protected:
    engine::Text* MakeLabel() {
        auto* object = engine::GameObject::Create("PassTimer");
        auto* text = object->AddComponent<engine::Text>();
        object->AddComponent<TemporaryUnlimitedGameplayTimer>();
        engine_->Step(0.25f);
        return text;
    }
};

TEST_F(TemporaryUnlimitedTest, PassCountsDownAndExpiresWithoutChangingTheRecord) {
    engine::Text* label = MakeLabel();
    EXPECT_EQ(label->text(), "00:00:00") << "no pass yet";

    PlayerDataManager::SetTemporaryUnlimitedPlay();
    const std::string end = PlayerDataManager::TemporaryUnlimitedPlayEndTime();
    now_ = now_.AddHours(47).AddMinutes(50);
    engine_->Advance(1.0, 0.25f);
    EXPECT_EQ(label->text(), "00:09:59");

    now_ = now_.AddMinutes(10).AddSeconds(3);
    engine_->Advance(1.0, 0.25f);
    EXPECT_EQ(label->text(), "00:00:00");
    EXPECT_FALSE(PlayerDataManager::HasTemporaryUnlimitedPlay());
    EXPECT_EQ(PlayerDataManager::TemporaryUnlimitedPlayEndTime(), end);
    EXPECT_EQ(Stored().temporaryUnlimitedPlayeEndTime, end);
}

TEST_F(TemporaryUnlimitedTest, EndTimeThatIsNotADateShowsZero) {
    PlayerData data;
    data.temporaryUnlimitedPlayeEndTime = "13/13/2026 25:61";
    settings().SetString(PlayerDataManager::playerDataKey, data.ToJsonText(true));
    Restart();
    EXPECT_EQ(MakeLabel()->text(), "00:00:00");
    EXPECT_EQ(PlayerDataManager::TemporaryUnlimitedPlayEndTime(), "13/13/2026 25:61");
}

} // namespace
} // namespace tessara
