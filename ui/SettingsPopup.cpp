/*
 * Builds the settings popup, connects its buttons and keeps what it displays in step with the
 * audio and language managers. Build only creates the widgets and stores references to them; Init
 * takes the callbacks, chooses which buttons are visible and adds the click handlers. Restart,
 * quit and unlink go through Confirm, which hides the popup while the question is open. Close ends
 * the popup, and OfferTutorialReplay can add one more way out.
 */
#include "ui/SettingsPopup.h"

#include "ui/AccessibilityPopup.h"
#include "ui/LoadingPopup.h"
#include "ui/PopupTemplates.h"
#include "ui/PortraitFrame.h"
#include "ui/SwitchRow.h"
#include "ui/YesNoPopup.h"
#include "ui/audio/AudioManager.h"

#include "infra/LocalizationManager.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"

#include <array>
#include <utility>

namespace tessara {

namespace {

// The languages the settings offer, each named in itself.
constexpr std::array<std::pair<SystemLanguage, const char*>, 9> kLanguages{{
    {SystemLanguage::English, "English"},
    {SystemLanguage::German, "Deutsch"},
    {SystemLanguage::Italian, "Italiano"},
    {SystemLanguage::French, "Français"},
    {SystemLanguage::Vietnamese, "Tiếng Việt"},
    {SystemLanguage::Chinese, "中文"},
    {SystemLanguage::Russian, "Русский"},
    {SystemLanguage::Malay, "Bahasa Melayu"},
    {SystemLanguage::Thai, "ไทย"},
}};

// Both written forms of Chinese share the single Chinese entry. A language that is not in the
// table gives 0, which is English, so the result is always a valid index.
int LanguageIndex(SystemLanguage language) {
    if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional)
        language = SystemLanguage::Chinese;
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].first == language) return static_cast<int>(i);
    return 0;
}

} // namespace

SettingsPopup* SettingsPopup::GetInstance(engine::Transform* parent) {
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(Path, parent);
    SettingsPopup* popup = object ? object->GetComponent<SettingsPopup>() : nullptr;
    // An object without the component is of no use to the caller, who gets only null and could not
    // remove it, so it is destroyed here.
    if (!popup && object) engine::GameObject::Destroy(object);
    return popup;
}

void SettingsPopup::Init(std::function<void()> closeCallback, std::function<void()> restartCallback,
                         std::function<void()> quitCallback, std::function<void()> unlinkCallback,
                         std::function<void()> linkCallback) {
    closeCallback_ = std::move(closeCallback);
    restartCallback_ = std::move(restartCallback);
    quitCallback_ = std::move(quitCallback);
    unlinkCallback_ = std::move(unlinkCallback);
    linkCallback_ = std::move(linkCallback);

    // The login and version checks are asked during Init, so isLoggedIn and versionRequirementMet
    // have to be set before it is called. An empty isLoggedIn counts as logged out.
    const bool loggedIn = isLoggedIn && isLoggedIn();
    if (engine::Button* unlink = unlinkFBButton.Get()) {
        unlink->gameObject().SetActive(loggedIn && unlinkCallback_);
        unlink->onClick.Add(*this, [this] {
            Confirm(
                "confirm.logout",
                [this] {
                    // The spinner goes under the popup's parent, because Confirm has switched the
                    // popup itself off by the time this runs.
                    if (engine::GameObject* parent = gameObject().transform().parent()
                                                         ? &gameObject().transform().parent()->gameObject()
                                                         : nullptr)
                        LoadingPopup::GetInstance(&parent->transform());
                    if (unlinkCallback_) unlinkCallback_();
                    if (LoadingPopup* spinner = LoadingPopup::Instance()) spinner->ClosePopup();
                    if (engine::Button* u = unlinkFBButton.Get()) u->gameObject().SetActive(false);
                },
                true);
        });
    }
    if (engine::Button* link = linkFBButton.Get()) {
        // Needs the opposite login state from the unlink button, so Init never shows both, and
        // they can share one place in the panel. Both stay hidden when, for example, the player is
        // logged out and the version check has not passed.
        link->gameObject().SetActive(!loggedIn && linkCallback_ && versionRequirementMet &&
                                     versionRequirementMet());
        link->onClick.Add(*this, [this] {
            if (linkCallback_) linkCallback_();
        });
    }
    if (engine::Button* logout = gpsLogoutButton.Get()) logout->gameObject().SetActive(false);
    if (engine::Button* restore = restorePurchaseButton.Get()) restore->gameObject().SetActive(false);

    if (engine::Button* music = musicButton.Get())
        music->onClick.Add(*this, [this] {
            // The audio manager holds the state; the handler changes it there and then redraws
            // both switches from it, so the display cannot drift from the sound.
            AudioManager::ToggleMusicVolume();
            RefreshSwitches();
        });
    if (engine::Button* sound = sndfxButton.Get())
        sound->onClick.Add(*this, [this] {
            AudioManager::ToggleSndfxVolume();
            RefreshSwitches();
        });
    RefreshSwitches();
    if (engine::Button* language = languageButton.Get())
        language->onClick.Add(*this, [this] { NextLanguage(); });
    RefreshLanguage();

    if (engine::Button* restart = restartButton.Get()) {
        // The button is visible only if there is something to run, as when the popup is opened
        // from a game.
        restart->gameObject().SetActive(static_cast<bool>(restartCallback_));
        restart->onClick.Add(*this, [this] { Confirm("confirm.restart", restartCallback_, false); });
    }
    if (engine::Button* quit = quitButton.Get()) {
        quit->gameObject().SetActive(static_cast<bool>(quitCallback_));
        quit->onClick.Add(*this, [this] { Confirm("confirm.quit", quitCallback_, false); });
    }
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(); });
    if (engine::Button* accessibility = accessibilityButton.Get())
        accessibility->onClick.Add(*this, [this] { OpenAccessibility(); });
}

void SettingsPopup::OpenAccessibility() {
    AccessibilityPopup* popup = AccessibilityPopup::GetInstance(gameObject().transform().parent());
    // Checked before the settings are hidden, so a popup that could not be made leaves them on
    // screen.
    if (!popup) return;
    gameObject().SetActive(false);
    // The callback runs later, when the settings may already be gone, so it holds a reference it
    // can test and not a plain pointer.
    engine::Ref<engine::GameObject> self(&gameObject());
    popup->Init([self] {
        if (engine::GameObject* settings = self.Get()) settings->SetActive(true);
    });
}

void SettingsPopup::OfferTutorialReplay(std::function<void()> replay) {
    engine::Button* button = replayTutorialButton.Get();
    // Without an action the button stays hidden, as Build left it.
    if (!button || !replay) return;
    button->gameObject().SetActive(true);
    button->onClick.Add(*this, [this, replay = std::move(replay)] {
        // Closing comes first, so the close callback has already run when the replay starts.
        Close();
        replay();
    });
}

void SettingsPopup::Close() {
    if (closed_) return;
    // Set before the callback runs, so a callback that calls Close again returns at once, and
    // neither the callback nor the destruction happens twice.
    closed_ = true;
    if (closeCallback_) closeCallback_();
    engine::GameObject::Destroy(&gameObject());
}

// Asks a yes/no question in place of the settings and runs the action on yes. With stayOpen false,
// a yes leaves the settings hidden, as for restart and quit; with stayOpen true they return after
// the action, as for unlink. A no always brings them back without running anything.
void SettingsPopup::Confirm(const std::string& textId, std::function<void()> action, bool stayOpen) {
    engine::Transform* parent = gameObject().transform().parent();
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(yesNoPopup, parent);
    YesNoPopup* confirmation = object ? object->GetComponent<YesNoPopup>() : nullptr;
    // If the question cannot be asked, the action is not run and the settings stay visible.
    if (!confirmation) {
        if (object) engine::GameObject::Destroy(object);
        return;
    }
    gameObject().SetActive(false);
    engine::Ref<engine::GameObject> self(&gameObject());
    confirmation->Init([self, action = std::move(action), stayOpen](bool yes) {
        if (yes && action) action();
        // The action may have destroyed the settings, for example along with their scene, so the
        // reference is looked up again after it.
        if (!yes || stayOpen)
            if (engine::GameObject* settings = self.Get()) settings->SetActive(true);
    });
    confirmation->SetText(LocalizationManager::Tr(textId));
}

// Reads the muted flags anew and inverts them, because a switch shows "on" while the manager
// stores "muted". Init calls this once for the first display, and each toggle calls it again.
void SettingsPopup::RefreshSwitches() {
    const bool musicOn = !AudioManager::MusicMuted();
    const bool soundOn = !AudioManager::SndfxMuted();
    if (engine::Image* icon = musicIcon.Get()) icon->color = musicOn ? SwitchColors::On : SwitchColors::Off;
    if (engine::Image* icon = sndfxIcon.Get()) icon->color = soundOn ? SwitchColors::On : SwitchColors::Off;
    if (engine::Toggle* s = musicSwitch.Get()) s->SetIsOn(musicOn);
    if (engine::Toggle* s = sndfxSwitch.Get()) s->SetIsOn(soundOn);
}

void SettingsPopup::RefreshLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    // Without a manager the label keeps the text it has.
    if (engine::Text* name = languageName.Get(); name && manager)
        name->SetText(kLanguages[static_cast<std::size_t>(LanguageIndex(manager->language))].second);
}

void SettingsPopup::NextLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    // The step wraps around at the end of the table: from Thai, index 8, (8 + 1) % 9 gives 0,
    // English. Simplified Chinese counts as index 5, so the next one is Russian.
    const int next = (LanguageIndex(manager->language) + 1) % static_cast<int>(kLanguages.size());
    manager->SetLanguage(kLanguages[static_cast<std::size_t>(next)].first, true);
    RefreshLanguage();
}

namespace {

// Creates the template with its texts and references but adds no click handlers, so the buttons do
// nothing until Init has run. A button added here needs its reference stored on the popup, or Init
// cannot find it.
engine::GameObject* BuildSettings(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("SettingsPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<SettingsPopup>();
    MakeBackdrop(root->transform());
    // Laid out for the portrait canvas; a landscape game canvas scales the whole popup down evenly.
    engine::Image* panel = MakePanel(PortraitFrame::Create(root->transform())->transform(), "Panel",
                                     {0.5f, 0.5f}, {0, 0}, {920, 1440});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 84, {0.5f, 1}, {0, -100}, {840, 130}, UiColors::Accent),
             "settings.title");

    const SwitchRow music = MakeSwitchRow(p, "MusicButton", "settings.music", -260);
    popup->musicButton = music.button;
    popup->musicIcon = music.track;
    popup->musicSwitch = music.toggle;
    const SwitchRow sound = MakeSwitchRow(p, "SndfxButton", "settings.sound", -410);
    popup->sndfxButton = sound.button;
    popup->sndfxIcon = sound.track;
    popup->sndfxSwitch = sound.toggle;

    engine::Button* language =
        MakeButton(p, "LanguageButton", "", {0.5f, 1}, {0, -560}, {800, 130}, UiColors::Neutral);
    Localize(MakeText(language->transform(), "Caption", "", 48, {0, 0.5f}, {220, 0}, {360, 100}),
             "settings.language")
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Left empty here; RefreshLanguage writes the name of the current language during Init.
    popup->languageName = MakeText(language->transform(), "LanguageName", "", 48, {1, 0.5f}, {-200, 0},
                                   {360, 100}, UiColors::Accent);
    popup->languageName->SetAlignment(engine::TextAnchor::MiddleRight);
    popup->languageButton = language;

    // Restart and quit share one row: two widths of 390 centred at -205 and 205 cover -400 to 400,
    // the same 800 as the rows around them, with a gap of 20.
    popup->restartButton = Localize(
        MakeButton(p, "RestartButton", "", {0.5f, 1}, {-205, -730}, {390, 130}, UiColors::Accent, 50),
        "settings.restart");
    popup->quitButton =
        Localize(MakeButton(p, "QuitButton", "", {0.5f, 1}, {205, -730}, {390, 130}, UiColors::Accent, 50),
                 "settings.quit");
    // Link and unlink have the same position and size, which works because Init shows at most one
    // of them.
    popup->linkFBButton =
        Localize(MakeButton(p, "LinkFBButton", "", {0.5f, 1}, {0, -890}, {800, 120}, UiColors::Neutral, 46),
                 "settings.link");
    popup->unlinkFBButton =
        Localize(MakeButton(p, "UnlinkFBButton", "", {0.5f, 1}, {0, -890}, {800, 120}, UiColors::Neutral, 46),
                 "settings.unlink");
    // Three buttons share this place. Init hides the logout and restore buttons, which leaves it
    // free for the tutorial replay.
    popup->gpsLogoutButton = Localize(
        MakeButton(p, "GpsLogoutButton", "", {0.5f, 1}, {0, -1030}, {800, 110}, UiColors::Neutral, 44),
        "settings.gpslogout");
    popup->restorePurchaseButton = Localize(
        MakeButton(p, "RestorePurchaseButton", "", {0.5f, 1}, {0, -1030}, {800, 110}, UiColors::Neutral, 44),
        "settings.restore");
    // Offered by the opener only (hidden until then).
    popup->replayTutorialButton = Localize(
        MakeButton(p, "ReplayTutorialButton", "", {0.5f, 1}, {0, -1030}, {800, 110}, UiColors::Neutral, 44),
        "settings.replaytutorial");
    popup->replayTutorialButton.Get()->gameObject().SetActive(false);
    popup->accessibilityButton = Localize(
        MakeButton(p, "AccessibilityButton", "", {0.5f, 1}, {0, -1160}, {800, 110}, UiColors::Neutral, 44),
        "settings.accessibility");
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 110}, {460, 130}, UiColors::Positive, 54),
                 "common.close");
    return &root->gameObject();
}

} // namespace

engine::GameObject* SettingsPopup::Build(engine::Transform* parent) {
    return BuildSettings(parent);
}

} // namespace tessara
