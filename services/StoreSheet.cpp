/*
 * Builds a modal purchase sheet in code and reports the player's choice through one of two
 * callbacks. Open creates a persistent root with its canvas, stores the callbacks and lays out a
 * shade, a panel, three labels and two buttons. Both buttons lead to Answer, which closes the
 * sheet and then runs the matching callback. The answered_ flag is shared by Answer and Close, so
 * at most one callback runs, and none does once the sheet has been closed from outside.
 */
#include "services/StoreSheet.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

using engine::Vec2;

// Above every canvas of the game.
constexpr int sheetSortOrder = 1000;
constexpr engine::Color sheetColour{0.96f, 0.96f, 0.97f, 1};
constexpr engine::Color inkColour{0.1f, 0.1f, 0.14f, 1};
constexpr engine::Color buyColour{0.1f, 0.45f, 0.9f, 1};
constexpr engine::Color cancelColour{0.82f, 0.83f, 0.86f, 1};

// Creates a child of fixed size at an offset from its anchor. Labels and buttons use the anchor
// {0.5, 1}, the top centre of the panel, which is why their y offsets are negative.
engine::RectTransform* Element(engine::Transform& parent, const char* name, Vec2 anchor, Vec2 position,
                               Vec2 size) {
    engine::RectTransform* rect = engine::ui::CreateElement(name, &parent);
    rect->SetFixed(anchor, size, position);
    return rect;
}

// The text shrinks to fit its box, so a long product title or translation does not need a
// different layout.
engine::Text* Label(engine::Transform& parent, const char* name, const std::string& text, float size,
                    Vec2 position, Vec2 box, engine::Color colour, bool bold) {
    auto* label = Element(parent, name, {0.5f, 1}, position, box)->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetShrinkToFit(true);
    label->color = colour;
    return label;
}

engine::Button* SheetButton(engine::Transform& parent, const char* name, const std::string& text,
                            Vec2 position, engine::Color colour, engine::Color ink) {
    engine::RectTransform* rect = Element(parent, name, {0.5f, 1}, position, {380, 120});
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->color = colour;
    // Half of the button's height of 120, which gives it fully rounded ends.
    image->cornerRadius = 60;
    auto* button = rect->gameObject().AddComponent<engine::Button>();
    auto* label = engine::ui::CreateElement(std::string(name) + "Label", &rect->transform());
    label->Stretch();
    auto* text_ = label->gameObject().AddComponent<engine::Text>();
    text_->SetText(text);
    text_->SetFontSize(48);
    text_->SetBold(true);
    text_->SetAlignment(engine::TextAnchor::MiddleCenter);
    text_->SetShrinkToFit(true);
    text_->color = ink;
    // The caption covers the whole button, so it is kept out of pointer hits and the press lands
    // on the button beneath it.
    text_->raycastTarget = false;
    return button;
}

} // namespace

StoreSheet* StoreSheet::Open(const Content& content, std::function<void()> onBuy,
                             std::function<void()> onCancel) {
    engine::GameObject* root = engine::GameObject::Create("StoreSheet");
    root->DontDestroyOnLoad();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = sheetSortOrder;
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* sheet = root->AddComponent<StoreSheet>();
    sheet->onBuy_ = std::move(onBuy);
    sheet->onCancel_ = std::move(onCancel);
    // Called by hand so that the canvas scaling is right before the first regular update. It looks
    // up the canvas on this object, so the canvas has to be added first.
    sheet->Update();

    engine::RectTransform* shade = engine::ui::CreateElement("StoreShade", &root->transform());
    shade->Stretch();
    shade->gameObject().AddComponent<engine::Image>()->color = {0, 0, 0, 0.45f};

    // A sheet rising from the bottom edge, as a phone's store shows it.
    engine::RectTransform* panel = Element(root->transform(), "StorePanel", {0.5f, 0}, {0, 330}, {1000, 620});
    auto* back = panel->gameObject().AddComponent<engine::Image>();
    back->color = sheetColour;
    back->cornerRadius = 40;
    engine::Transform& p = panel->transform();
    Label(p, "StoreHeading", content.heading, 36, {0, -60}, {900, 60}, {0.35f, 0.36f, 0.42f, 1}, false);
    Label(p, "StoreProductTitle", content.product, 56, {0, -160}, {900, 90}, inkColour, true);
    Label(p, "StorePrice", content.price, 64, {0, -280}, {900, 100}, buyColour, true);
    // The buttons are 380 wide and their positions lie 420 apart (-210 and 210), which leaves a
    // gap of 40 between them.
    engine::Button* cancel =
        SheetButton(p, "StoreCancelButton", content.cancel, {-210, -470}, cancelColour, inkColour);
    engine::Button* buy =
        SheetButton(p, "StoreBuyButton", content.buy, {210, -470}, buyColour, engine::Color::White());
    buy->onClick.Add(*sheet, [sheet] { sheet->Answer(true); });
    cancel->onClick.Add(*sheet, [sheet] { sheet->Answer(false); });
    return sheet;
}

void StoreSheet::Update() {
    // The sheet keeps its whole width in a narrow window and its height in a wide one.
    auto* canvas = gameObject().GetComponent<engine::Canvas>();
    const Vec2 screen = engine::Canvas::ScreenSize();
    // A minimised window can report a zero size; returning here avoids dividing by it and keeps
    // the previous scaling.
    if (!canvas || screen.x <= 0 || screen.y <= 0) return;
    // With a reference of 1080x1920 the ratio is 0.5625: a 1600x900 window (1.78) is wider and
    // matches the height, while a 500x1000 one (0.5) matches the width.
    const float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
    canvas->matchWidthOrHeight = screen.x / screen.y > reference ? 1.0f : 0.0f;
}

void StoreSheet::Answer(bool buy) {
    if (answered_) return;
    answered_ = true;
    // Copied to a local because Close gives up the object that owns both callbacks. Closing comes
    // first, so the callback runs when this sheet is already on its way out.
    std::function<void()> answer = buy ? onBuy_ : onCancel_;
    Close();
    if (answer) answer();
}

void StoreSheet::Close() {
    // Set here too, so that a press arriving after an outside Close is ignored. The check below
    // keeps a second Close from destroying the object twice.
    answered_ = true;
    if (!IsDestroyPending()) engine::GameObject::Destroy(&gameObject());
}

} // namespace tessara
