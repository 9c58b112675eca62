#include "ui/FrontDoorFixture.h"

#include "scenes/SplashScene.h"
#include "ui/AcceleratorReminderPopup.h"
#include "ui/AccessibilityPopup.h"
#include "ui/DailyRewardPopup.h"
#include "ui/GameOverPopup.h"
#include "ui/InfoPopup.h"
#include "ui/KeyboardNavigation.h"
#include "ui/LoadingPopup.h"
#include "ui/PurchaseUnlimitedGameplayPopup.h"
#include "ui/RateUsPopup.h"
#include "ui/ResetBoosterCooldownPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/ShopPopup.h"
#include "ui/SponsorPopup.h"
#include "ui/StarterPackPopup.h"
#include "ui/UndoReminderPopup.h"
#include "ui/YesNoPopup.h"
#include "ui/audio/AudioManager.h"

#include "infra/LocalizedText.h"

#include "engine/platform/LocalClock.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <functional>
#include <set>

namespace tessara::testing {
namespace {

class SettingsAndKeysTest : public FrontDoorTest {
protected:
    void OpenMenu() {
        PlayerDataManager::SetGiftDate(engine.clock().Now());
        Load(MainMenuSceneName);
    }

    // Shows every screen and popup of the front door in turn (the splash, the menu and what its buttons
    // open, every popup template, the game) and calls `visit` with a name for each while it shows.
    void WalkEveryScreen(const std::function<void(const std::string&)>& visit) {
        Load(SplashSceneName);
        visit("splash");
        OpenMenu();
        visit("menu");
        for (const char* button : {"SettingsButton", "StyleChangeButton", "UnlimitedPlayButton",
                                   "SponsorButton", "OpenShopButton", "HistoryButton"}) {
            ASSERT_TRUE(Tap(button)) << button;
            visit(button);
            Key(engine::Key::Escape);
        }
        for (const char* path :
             {RateUsPopup::Path, AcceleratorReminderPopup::Path, InfoPopup::Path, StarterPackPopup::Path,
              ShopPopup::Path, PurchaseUnlimitedGameplayPopup::Path, SponsorPopup::Path, LoadingPopup::Path,
              DailyRewardPopup::Path, UndoReminderPopup::Path, GameOverPopup::Path, YesNoPopup::Path,
              YesNoPopup::ConfirmationEndPath, YesNoPopup::RemoveSpecialTilesPath,
              ResetBoosterCooldownPopup::Path, AccessibilityPopup::Path}) {
            engine::GameObject* popup = engine.resources().Instantiate(path, &Find("Canvas")->transform());
            ASSERT_NE(popup, nullptr) << path;
            Frames(1);
            visit(path);
            engine::GameObject::Destroy(popup);
            Frames(1);
        }
        Load(GameplaySceneName, 3);
        visit("game");
        ASSERT_TRUE(Tap("PauseButton"));
        visit("settings in the game");
        Key(engine::Key::Escape);
    }
    void OpenGame() {
        Load(GameplaySceneName, 3);
        ASSERT_TRUE(Tap("PauseButton"));
        ASSERT_TRUE(Shown("SettingsPopup"));
    }
};

TEST_F(SettingsAndKeysTest, FromTheGameTheSettingsOfferRestartAndQuitAndConfirmThem) {
    OpenGame();
    EXPECT_TRUE(Shown("RestartButton"));
    EXPECT_TRUE(Shown("QuitButton"));
    // Declining brings the settings back.
    ASSERT_TRUE(Tap("QuitButton"));
    EXPECT_FALSE(Shown("SettingsPopup"));
    ASSERT_TRUE(Shown("YesNoPopup"));
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>(Find("YesNoPopup"), "Title")->text(), "QUIT THE GAME?");
    ASSERT_TRUE(Tap("NoButton"));
    EXPECT_TRUE(Shown("SettingsPopup"));
    // Confirming the quit leaves for the menu without the settings.
    ASSERT_TRUE(Tap("QuitButton"));
    ASSERT_TRUE(Tap("YesButton"));
    EXPECT_FALSE(Shown("SettingsPopup"));
    Frames(2);
    EXPECT_EQ(Scene(), MainMenuSceneName);

    OpenGame();
    ASSERT_TRUE(Tap("RestartButton"));
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>(Find("YesNoPopup"), "Title")->text(),
              "RESTART THE LEVEL?");
    ASSERT_TRUE(Tap("YesButton"));
    EXPECT_FALSE(Shown("SettingsPopup"));
    Frames(3);
    EXPECT_EQ(Scene(), GameplaySceneName);
}

TEST_F(SettingsAndKeysTest, ConfirmingTheLogoutKeepsTheSettingsOpen) {
    OpenMenu();
    SettingsPopup* popup = SettingsPopup::GetInstance(&Find("Canvas")->transform());
    popup->isLoggedIn = [] { return true; };
    int unlinked = 0;
    popup->Init(
        nullptr, nullptr, nullptr, [&] { ++unlinked; }, nullptr);
    Frames(1);
    ASSERT_TRUE(Tap("UnlinkFBButton"));
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>(Find("YesNoPopup"), "Title")->text(),
              "LOG OUT FROM FACEBOOK?");
    ASSERT_TRUE(Tap("YesButton"));
    EXPECT_EQ(unlinked, 1);
    EXPECT_TRUE(Shown("SettingsPopup"));
    EXPECT_FALSE(Shown("UnlinkFBButton"));
}

TEST_F(SettingsAndKeysTest, SoundSwitchesStoreTheirChannelsAndShowTheirState) {
    OpenMenu();
    ASSERT_TRUE(Tap("SettingsButton"));
    auto* music = engine::ui::FindWidget<engine::Toggle>(Find("MusicButton"), "Switch");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isOn());
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_FALSE(music->isOn());
    EXPECT_EQ(Settings().GetFloat("musicVol"), -80);
    EXPECT_FALSE(AudioManager::SndfxMuted());
    ASSERT_TRUE(Tap("SndfxButton"));
    EXPECT_EQ(Settings().GetFloat("sndFxVol"), -80);
    // A new popup reads the stored state.
    ASSERT_TRUE(Tap("CloseButton"));
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_FALSE(engine::ui::FindWidget<engine::Toggle>(Find("MusicButton"), "Switch")->isOn());
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_NE(Settings().GetFloat("musicVol"), -80);
    EXPECT_FALSE(AudioManager::MusicMuted());
}

TEST_F(SettingsAndKeysTest, TheLanguageButtonSwitchesEveryLabelAndIsRemembered) {
    OpenMenu();
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("LanguageButton"));
    EXPECT_EQ(LocalizationManager::Instance()->language, SystemLanguage::German);
    EXPECT_EQ(Settings().GetString(LocalizationManager::languageKey), "German");
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("LanguageName")->text(), "Deutsch");
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("IconPlay")->text(), "SPIELEN");
}

TEST_F(SettingsAndKeysTest, TheMenuWorksFromTheKeyboard) {
    OpenMenu();
    auto* keys = engine.world().FindObjectOfType<KeyboardNavigation>();
    ASSERT_NE(keys, nullptr);
    // The first reachable control in reading order is the shop's "+", then the history button under
    // the best panel, then the play button.
    Key(engine::Key::Tab);
    ASSERT_NE(keys->focused(), nullptr);
    EXPECT_EQ(keys->focused()->gameObject().name, "OpenShopButton");
    Key(engine::Key::Tab);
    EXPECT_EQ(keys->focused()->gameObject().name, "HistoryButton");
    Key(engine::Key::Tab);
    EXPECT_EQ(keys->focused()->gameObject().name, "PlayButton");
    Key(engine::Key::Up);
    EXPECT_EQ(keys->focused()->gameObject().name, "HistoryButton");
    // Down to the settings button and Enter opens it; the menu behind can no longer be reached.
    while (keys->focused()->gameObject().name != "SettingsButton")
        Key(engine::Key::Down);
    Key(engine::Key::Return);
    ASSERT_TRUE(Shown("SettingsPopup"));
    for (engine::Selectable* control : keys->Reachable())
        EXPECT_NE(control->gameObject().name, "PlayButton");
    // Escape is cancel / back.
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("SettingsPopup"));
    EXPECT_TRUE(Shown("UiGroup"));
}

TEST_F(SettingsAndKeysTest, EscapeCancelsTheTopmostPopupOnly) {
    OpenGame();
    ASSERT_TRUE(Tap("QuitButton"));
    ASSERT_TRUE(Shown("YesNoPopup"));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("YesNoPopup"));
    EXPECT_TRUE(Shown("SettingsPopup"));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("SettingsPopup"));
    EXPECT_EQ(Scene(), GameplaySceneName);
    // With nothing open, Escape pauses.
    Key(engine::Key::Escape);
    EXPECT_TRUE(Shown("SettingsPopup"));
}

// Every label of the front door's screens and popups shows a text of the table with an English text;
// labels without a LocalizedText show only numbers, symbols or the game's name.
TEST_F(SettingsAndKeysTest, EveryLabelOfEveryScreenAndPopupIsInTheTable) {
    LocalizationManager* table = LocalizationManager::Instance();
    std::set<std::string> checked;
    auto check = [&](const std::string& where) {
        for (LocalizedText* label : engine.world().FindObjectsOfType<LocalizedText>(true)) {
            const LocalizationData* row = table->Find(label->_id);
            EXPECT_TRUE(row && !row->English.empty()) << where << ": " << label->_id;
            checked.insert(label->_id);
        }
        for (engine::Text* text : engine.world().FindObjectsOfType<engine::Text>(true)) {
            if (text->gameObject().GetComponent<LocalizedText>()) continue;
            const std::string& s = text->text();
            bool letters = false;
            for (char c : s)
                letters = letters || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            // Multiplier tags such as "5x", the pause sign and the close cross are not words.
            const bool tag = s.size() == 2 && s[1] == 'x' && s[0] >= '0' && s[0] <= '9';
            const bool allowed = !letters || tag || s == "TESSARA" || s == "X" || s == "II" ||
                                 text->gameObject().name == "LanguageName";
            EXPECT_TRUE(allowed) << where << ": '" << s << "' on " << text->gameObject().name;
        }
    };
    WalkEveryScreen(check);
    EXPECT_GT(checked.size(), 60u);
}

// Every control a finger can press now is at least 48 units tall on the 1080 x 1920 canvas and keeps 8 units
// from every other one, on every screen and popup.
TEST_F(SettingsAndKeysTest, EveryButtonIsLargeEnoughAndApartFromTheOthers) {
    int seen = 0;
    WalkEveryScreen([&](const std::string& where) {
        // What is under a popup cannot be pressed; the keys reach exactly what a finger can.
        auto* keys = engine.world().FindObjectOfType<KeyboardNavigation>();
        ASSERT_NE(keys, nullptr) << where;
        std::vector<std::pair<std::string, engine::UiRect>> controls;
        for (engine::Selectable* control : keys->Reachable()) {
            auto* rect = control->gameObject().GetComponent<engine::RectTransform>();
            if (!control->IsInteractable() || !rect) continue;
            controls.emplace_back(control->gameObject().name, rect->CanvasRect());
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto& [name, rect] = controls[i];
            EXPECT_GE(rect.height, 48.0f) << where << ": " << name;
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const engine::UiRect& other = controls[j].second;
                const float gapX = std::max(other.xMin() - rect.xMax(), rect.xMin() - other.xMax());
                const float gapY = std::max(other.yMin() - rect.yMax(), rect.yMin() - other.yMax());
                EXPECT_GE(std::max(gapX, gapY), 8.0f)
                    << where << ": " << name << " and " << controls[j].first;
            }
        }
        seen += static_cast<int>(controls.size());
    });
    EXPECT_GT(seen, 40);
}

} // namespace
} // namespace tessara::testing
