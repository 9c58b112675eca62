/*
 * Builds a popup with four game rows and links each row's button to a store page. Build creates
 * the widgets and stores them in the component's references; Init, called afterwards, attaches the
 * click handlers and reads the package ids from SorvantoLinks. The first row is the partner app,
 * and the other three are matched to the ids by position, so the row order in Build and the order
 * of the ids have to agree.
 */
#include "ui/SponsorPopup.h"

#include "ui/PopupTemplates.h"

#include "infra/Singleton.h"
#include "monetisation/SorvantoLinks.h"
#include "services/StoreAddress.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessara {

SponsorPopup* SponsorPopup::Instance(engine::Transform* parent) {
    // The manager is created on the first call and kept for later ones, so every caller shares the
    // same one.
    static ResourceManager<SponsorPopup> manager(Path);
    return manager.Get(parent);
}

// Meant to run once per popup: each call adds another set of click handlers, and a second set
// would open the store page twice per click.
void SponsorPopup::Init(std::function<void()> callback) {
    if (engine::Button* close = closeButton.Get())
        close->onClick.Add(*this, [this, callback] {
            if (closed_) return;
            // Set before the callback runs, so a further click, or one caused by the callback
            // itself, cannot report the close twice. The object is destroyed last, after the
            // callback has returned.
            closed_ = true;
            if (callback) callback();
            engine::GameObject::Destroy(&gameObject());
        });
    const SorvantoLinks& links = SorvantoLinks::Get();
    // The handler keeps its own copy of the package id, so it reflects the links as they were when
    // Init ran. A row with an empty id stays visible but its click does nothing.
    auto opens = [this](engine::Ref<engine::Button>& button, const std::string& packageId) {
        if (engine::Button* b = button.Get())
            b->onClick.Add(*this, [packageId] {
                if (!packageId.empty()) OpenStoreAddress(StoreAddressOf(packageId));
            });
    };
    opens(sorvantoButton, links.partnerPackageId);
    // Index i pairs gameButtons[i] with otherGames[i], so otherGames must hold at least as many
    // entries as there are game buttons.
    for (std::size_t i = 0; i < gameButtons.size(); ++i)
        opens(gameButtons[i], links.otherGames[i]);
}

engine::GameObject* SponsorPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("Popup.MoreGames", parent);
    auto* popup = root->AddComponent<SponsorPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {920, 1380});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 80, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent),
             "menu.moregames");
    // Each game: its tile in its own colour with its mark, its name and a line about it.
    const struct {
        // Names the row's button and is also the prefix of its children, such as GameButton1Tile
        // and GameButton1Title.
        const char* name;
        const char* titleId;
        const char* lineId;
        const char* initial;
        engine::Color colour;
    } games[] = {
        {"SorvantoButton",
         "sponsor.sorvanto",
         "sponsor.sorvantoline",
         "\xE2\x98\x85",
         {0.2f, 0.62f, 0.85f, 1}},
        {"GameButton1", "sponsor.game1", "sponsor.game1line", "\xE2\x97\x86", {0.85f, 0.45f, 0.3f, 1}},
        {"GameButton2", "sponsor.game2", "sponsor.game2line", "\xE2\x99\xA3", {0.4f, 0.72f, 0.4f, 1}},
        {"GameButton3", "sponsor.game3", "sponsor.game3line", "\xE2\x97\x8F", {0.62f, 0.45f, 0.85f, 1}},
    };
    // Rows are 210 high and step down by 240, which leaves a gap of 30: they sit at -300, -540,
    // -780 and -1020.
    float y = -300;
    std::array<engine::Button*, 4> buttons{};
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Button* button =
            MakeButton(p, games[i].name, "", {0.5f, 1}, {0, y}, {840, 210}, {0.2f, 0.22f, 0.32f, 1}, 10);
        engine::Transform& b = button->transform();
        engine::Image* tile = MakePanel(b, std::string(games[i].name) + "Tile", {0, 0.5f}, {110, 0},
                                        {160, 160}, games[i].colour);
        // The tile and the texts ignore hits so that the whole row acts as one button.
        tile->raycastTarget = false;
        MakeText(tile->transform(), std::string(games[i].name) + "Initial", games[i].initial, 96,
                 {0.5f, 0.5f}, {0, 0}, {150, 150})
            ->raycastTarget = false;
        engine::Text* title = Localize(
            MakeText(b, std::string(games[i].name) + "Title", "", 54, {0, 0.5f}, {500, 35}, {560, 80}),
            games[i].titleId);
        title->SetAlignment(engine::TextAnchor::MiddleLeft);
        title->raycastTarget = false;
        engine::Text* line = Localize(MakeText(b, std::string(games[i].name) + "Line", "", 34, {0, 0.5f},
                                               {500, -40}, {560, 60}, UiColors::Muted),
                                      games[i].lineId);
        line->SetAlignment(engine::TextAnchor::MiddleLeft);
        line->raycastTarget = false;
        buttons[i] = button;
        y -= 240;
    }
    // Row 0 is the partner's. The rest shift down by one, so row 1 becomes gameButtons[0] and row
    // 3 becomes gameButtons[2].
    popup->sorvantoButton = buttons[0];
    for (std::size_t i = 0; i < 3; ++i)
        popup->gameButtons[i] = buttons[i + 1];
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 110}, {420, 130}, UiColors::Neutral, 54),
                 "common.close");
    return root;
}

} // namespace tessara
