/*
 * Builds two partner banner strips in the menu's group and a prize popup under the canvas, then
 * connects them to the components that drive them. Both strips get the same layout and differ in
 * name and text id; the banner manager receives each one as an object and as a button. The prize
 * manager opens and closes its popup through two function objects that forward to the canvas
 * manager.
 */
#include "ui/SorvantoPromotions.h"

#include "ui/CanvasManager.h"
#include "ui/PopupTemplates.h"

#include "monetisation/SorvantoBannerManager.h"
#include "monetisation/SorvantoPrizeManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

constexpr engine::Color partnerColour{0.2f, 0.62f, 0.85f, 1};

// A banner: the partner's tile with its mark, a line of text, and the whole strip as its button.
engine::Button* MakeBanner(engine::Transform& group, const char* name, const char* textId) {
    // Created with an empty caption, because the strip's text is a separate left-aligned element
    // placed beside the tile.
    engine::Button* banner =
        MakeButton(group, name, "", {0.5f, 0}, {0, 235}, {920, 120}, {0.1f, 0.32f, 0.48f, 0.95f}, 10);
    engine::Transform& b = banner->transform();
    engine::Image* tile =
        MakePanel(b, std::string(name) + "Tile", {0, 0.5f}, {70, 0}, {90, 90}, partnerColour);
    tile->cornerRadius = 24;
    // The tile, its mark and the text lie on top of the strip, so they are taken out of hit
    // testing; otherwise they could catch a tap meant for the banner button.
    tile->raycastTarget = false;
    MakeText(tile->transform(), std::string(name) + "Initial", "\xE2\x98\x85", 60, {0.5f, 0.5f}, {0, 0},
             {90, 90})
        ->raycastTarget = false;
    engine::Text* text =
        Localize(MakeText(b, std::string(name) + "Text", "", 40, {0, 0.5f}, {510, 0}, {760, 100}), textId);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->raycastTarget = false;
    return banner;
}

} // namespace

void BuildSorvantoPromotions(engine::Transform& canvas, engine::Transform& group,
                             CanvasManager& canvasManager) {
    engine::Button* banner = MakeBanner(group, "SorvantoBanner", "sorvanto.banner");
    engine::Button* backup = MakeBanner(group, "SorvantoBannerBackup", "sorvanto.bannerstore");
    auto* banners = group.gameObject().AddComponent<SorvantoBannerManager>();
    banners->banner = &banner->gameObject();
    banners->bannerBackup = &backup->gameObject();
    banners->button = banner;
    banners->buttonBackup = backup;

    engine::GameObject* popup = MakePopupRoot("SorvantoPrizePopup", &canvas);
    engine::Transform& t = popup->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 920});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 70, {0.5f, 1}, {0, -110}, {840, 120}, UiColors::Accent),
             "sorvanto.prizetitle");
    MakeText(p, "PrizeAmount", "+55", 150, {0.5f, 1}, {0, -300}, {600, 180}, UiColors::Accent);
    Localize(MakeText(p, "PrizeUnit", "", 44, {0.5f, 1}, {0, -420}, {600, 60}, UiColors::Muted),
             "daily.energy");
    engine::Text* body =
        Localize(MakeText(p, "Body", "", 44, {0.5f, 1}, {0, -540}, {800, 130}), "sorvanto.prizebody");
    body->SetWrap(true);
    engine::Button* ok = Localize(
        MakeButton(p, "SorvantoOkButton", "", {0.5f, 0}, {0, 120}, {480, 140}, UiColors::Positive, 56),
        "daily.collect");
    // Starts hidden and is shown through openPopup below.
    popup->SetActive(false);

    // Attached to the canvas rather than to the popup, which is inactive from the start, or to the
    // group, which is hidden while a popup shows.
    auto* prize = canvas.gameObject().AddComponent<SorvantoPrizeManager>();
    prize->popup = popup;
    prize->okButton = ok;
    // Held as a Ref because the callbacks outlive this function: once the canvas manager is gone,
    // Get() gives null and both do nothing.
    engine::Ref<CanvasManager> host = &canvasManager;
    prize->openPopup = [host](engine::GameObject* shown) {
        if (CanvasManager* h = host.Get()) h->OpenPopup(shown);
    };
    prize->closePopup = [host] {
        if (CanvasManager* h = host.Get()) h->ClosePopup();
    };
}

} // namespace tessara
