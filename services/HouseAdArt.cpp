/*
 * Builds the views of the house ads as trees of UI objects under a given canvas: a banner strip, a
 * rectangle or a full-screen card. Each builder picks a creative by index and assembles it from
 * the small helpers, where Box and Label put an image or a text on the object that Rect makes. The
 * creatives are constant, so nothing is remembered between calls. The banner and the rectangle are
 * plain objects for the caller to keep, while the card also gets a HouseAdCard component, which
 * runs the countdown and raises the events.
 */
#include "services/HouseAdArt.h"

#include "services/HouseAdCard.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessara::HouseAdArt {

namespace {

using engine::Color;
using engine::Vec2;

// The builders rely on the palette's order: entry 0 is the background behind the art, 2 the card's
// title and 3 the second text line of the banner and the rectangle. The towers use all four, from
// the bottom layer up.
const std::array<Creative, 3> creatives{{
    {"New styles for your board",
     "Deep Sea Cathedral, Sunset Dunes and more: give your towers a new look in the style picker.",
     {Color{0.07f, 0.22f, 0.42f, 1}, Color{0.12f, 0.45f, 0.7f, 1}, Color{0.3f, 0.75f, 0.85f, 1},
      Color{0.75f, 0.95f, 0.98f, 1}}},
    {"The Starter Pack",
     "Energy and a head start for new builders. In the shop for a short time only.",
     {Color{0.45f, 0.2f, 0.05f, 1}, Color{0.85f, 0.45f, 0.1f, 1}, Color{0.98f, 0.72f, 0.2f, 1},
      Color{1, 0.92f, 0.6f, 1}}},
    {"Unlimited play",
     "No ads, no cooldowns, no waiting: play Tessara without limits.",
     {Color{0.2f, 0.1f, 0.35f, 1}, Color{0.45f, 0.25f, 0.7f, 1}, Color{0.3f, 0.75f, 0.45f, 1},
      Color{0.8f, 0.95f, 0.7f, 1}}},
}};

const Color panelColor{0.12f, 0.13f, 0.2f, 0.98f};

// Takes the position before the size, while SetFixed takes the size first. Both are Vec2, so
// swapped arguments would still compile.
engine::RectTransform* Rect(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetFixed(anchor, size, position);
    return rect;
}

engine::Image* Box(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color, float corner) {
    auto* image = Rect(parent, name, anchor, position, size)->gameObject().AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = corner;
    return image;
}

// Text starts bold and shrinks to fit its box, so a long title stays inside it. Callers turn bold
// off for body text through the returned pointer.
engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, float size,
                    Vec2 anchor, Vec2 position, Vec2 box, Color color = Color::White()) {
    auto* label = Rect(parent, name, anchor, position, box)->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetShrinkToFit(true);
    label->color = color;
    return label;
}

// Three stacked towers of blocks, each block a face with a lighter top edge, in the creative's colours.
void Towers(engine::Transform& parent, const Creative& creative, Vec2 centre, float block) {
    const int heights[] = {2, 4, 3};
    for (int column = 0; column < 3; ++column) {
        for (int layer = 0; layer < heights[column]; ++layer) {
            // Columns stand 1.15 blocks apart around the centre, and layers rise by 0.82 of a
            // block, just over the face's height of 0.8. With a block of 34 the columns lie at
            // -39.1, 0 and 39.1 from the centre, and layers are 27.88 apart.
            const Vec2 at{centre.x + (column - 1) * block * 1.15f,
                          centre.y - block * 1.5f + layer * block * 0.82f};
            // The remainder keeps the index inside the four palette entries if a tower is ever
            // made taller than four layers.
            const Color body = creative.palette[static_cast<std::size_t>(layer % 4)];
            Box(parent, "Block", {0.5f, 0.5f}, at, {block, block * 0.8f}, body, block * 0.12f)
                ->raycastTarget = false;
            Color top = body;
            // Moves each channel 45% of the way to white, which cannot leave the range 0 to 1: a
            // red of 0.12 becomes 0.12 + 0.88 * 0.45 = 0.516. Alpha stays as it is.
            top.r = top.r + (1 - top.r) * 0.45f, top.g = top.g + (1 - top.g) * 0.45f,
            top.b = top.b + (1 - top.b) * 0.45f;
            Box(parent, "BlockTop", {0.5f, 0.5f}, {at.x, at.y + block * 0.3f}, {block * 0.9f, block * 0.16f},
                top, block * 0.06f)
                ->raycastTarget = false;
        }
    }
}

// Maps a position to a normalized point of the parent, where y is 1 at the top edge and 0 at the
// bottom. A value outside the enum falls through to the bottom centre.
Vec2 AnchorOf(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {0.5f, 1};
    case AdPosition::Bottom:
        return {0.5f, 0};
    case AdPosition::TopLeft:
        return {0, 1};
    case AdPosition::TopRight:
        return {1, 1};
    case AdPosition::BottomLeft:
        return {0, 0};
    case AdPosition::BottomRight:
        return {1, 0};
    case AdPosition::Center:
        return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

void AdBadge(engine::Transform& parent, Vec2 anchor, Vec2 position) {
    engine::Image* badge =
        Box(parent, "AdBadge", anchor, position, {64, 40}, Color{0.98f, 0.72f, 0.2f, 1}, 8);
    Label(badge->transform(), "AdBadgeText", "Ad", 26, {0.5f, 0.5f}, {0, 0}, {64, 40},
          Color{0.1f, 0.1f, 0.1f, 1});
}

} // namespace

int CreativeCount() {
    return static_cast<int>(creatives.size());
}

// Accepts any index, negative ones too, by wrapping it around the list. With three creatives, 4
// gives 1, and -1 gives (-1 + 3) % 3 = 2; the inner remainder comes first so that adding n cannot
// overflow.
const Creative& CreativeAt(int index) {
    const int n = CreativeCount();
    return creatives[static_cast<std::size_t>(((index % n) + n) % n)];
}

engine::GameObject* BuildBanner(engine::Transform& canvas, int creativeIndex, AdPosition position) {
    const Creative& creative = CreativeAt(creativeIndex);
    // Only the three top positions have y = 1 and pass this test. Center has 0.5 and so goes to
    // the bottom edge with the others.
    const bool top = AnchorOf(position).y > 0.75f;
    engine::GameObject* root = engine::GameObject::Create("HouseBanner", &canvas);
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Full width along its edge.
    rect->anchorMin = {0, top ? 1.0f : 0.0f};
    // Anchors at x 0 and 1 tie the width to the parent's, so the sizeDelta.x of 0 below means
    // exactly as wide as the canvas. HouseAdNetwork::FitBanner later changes that width.
    rect->anchorMax = {1, top ? 1.0f : 0.0f};
    // With the pivot on the screen edge, the strip grows inwards and stays attached to that edge
    // when FitBanner scales it down.
    rect->pivot = {0.5f, top ? 1.0f : 0.0f};
    rect->sizeDelta = {0, bannerSize.y};
    rect->anchoredPosition = {0, 0};
    auto* background = root->AddComponent<engine::Image>();
    background->color = creative.palette[0];
    engine::Transform& t = root->transform();
    Towers(t, creative, {-430, 8}, 34);
    Label(t, "BannerTitle", creative.title, 46, {0.5f, 0.5f}, {40, 22}, {700, 70});
    Label(t, "BannerBody", "Tessara", 30, {0.5f, 0.5f}, {40, -34}, {700, 44}, creative.palette[3]);
    AdBadge(t, {1, 1}, {-40, -26});
    return root;
}

engine::GameObject* BuildMrec(engine::Transform& canvas, int creativeIndex, AdPosition position,
                              Vec2 offset) {
    const Creative& creative = CreativeAt(creativeIndex);
    const Vec2 anchor = AnchorOf(position);
    engine::GameObject* root = engine::GameObject::Create("HouseMrec", &canvas);
    // The offset is the position relative to the anchor, so {0, 0} leaves the rectangle at its
    // corner, edge or centre.
    root->AddComponent<engine::RectTransform>()->SetFixed(anchor, mrecSize, offset);
    auto* background = root->AddComponent<engine::Image>();
    background->color = creative.palette[0];
    engine::Transform& t = root->transform();
    Towers(t, creative, {0, 130}, 90);
    Label(t, "MrecTitle", creative.title, 52, {0.5f, 0.5f}, {0, -150}, {mrecSize.x - 60, 80});
    auto* body = Label(t, "MrecBody", creative.body, 32, {0.5f, 0.5f}, {0, -245}, {mrecSize.x - 80, 110},
                       creative.palette[3]);
    body->SetBold(false);
    AdBadge(t, {1, 1}, {-44, -30});
    return root;
}

// Builds the card and hands it everything it needs to run alone. The root fills the canvas with
// the backdrop, and the visible content hangs under the panel, so HouseAdCard::FitPanel can scale
// all of it at once without shrinking the backdrop.
HouseAdCard* BuildCard(engine::Transform& canvas, AdKind kind, int creativeIndex, float seconds,
                       AdNetworkService::ShowEvents events) {
    const Creative& creative = CreativeAt(creativeIndex);
    engine::GameObject* root = engine::GameObject::Create("HouseAdCard", &canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    // The backdrop takes every touch, so nothing under the card can be played meanwhile.
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = Color{0, 0, 0, 0.85f};
    engine::Transform& t = root->transform();

    constexpr Vec2 cardSize{940, 1480};
    engine::Image* panel = Box(t, "CardPanel", {0.5f, 0.5f}, {0, 0}, cardSize, panelColor, 40);
    engine::Transform& p = panel->transform();
    Box(p, "CardArt", {0.5f, 0.5f}, {0, 390}, {860, 580}, creative.palette[0], 30)->raycastTarget = false;
    Towers(p, creative, {0, 400}, 150);
    Label(p, "CardTitle", creative.title, 72, {0.5f, 0.5f}, {0, 20}, {860, 110}, creative.palette[2]);
    auto* body = Label(p, "CardBody", creative.body, 44, {0.5f, 0.5f}, {0, -150}, {820, 200});
    body->SetBold(false);
    body->SetWrap(true);
    // Interstitial and app-open cards share the second text, as they have no reward to announce.
    const char* kindText =
        kind == AdKind::Rewarded ? "Watch to the end for your reward" : "A word from Tessara";
    Label(p, "CardKind", kindText, 36, {0.5f, 0.5f}, {0, -310}, {820, 60}, Color{0.8f, 0.82f, 0.9f, 1});

    // HouseAdCard::Start reads these fields, raises the events and binds the button, so all of
    // them, the countdown text and close button included, must be filled in before it runs.
    auto* card = root->AddComponent<HouseAdCard>();
    card->kind = kind;
    card->panel = &panel->gameObject();
    // FitPanel divides by this size, so it has to match the size the panel was built with.
    card->panelSize = cardSize;
    card->seconds = seconds;
    card->events = std::move(events);
    // The text starts empty; HouseAdCard::WriteCountdown fills it and keeps it current.
    card->countdownText =
        Label(p, "CardCountdown", "", 48, {0.5f, 0}, {0, 250}, {860, 80}, Color{1, 0.92f, 0.6f, 1});

    engine::Image* close =
        Box(p, "CloseButton", {0.5f, 0}, {0, 110}, {480, 130}, Color{0.35f, 0.4f, 0.55f, 1}, 40);
    Label(close->transform(), "CloseButtonLabel", "Close", 52, {0.5f, 0.5f}, {0, 0}, {480, 130});
    card->closeButton = close->gameObject().AddComponent<engine::Button>();
    AdBadge(p, {0, 1}, {60, -40});
    return card;
}

} // namespace tessara::HouseAdArt
