#pragma once
// The small builders of labels, panels and buttons that the popups and the gameplay screen share. All
// sizes and positions are canvas units of the 1080 x 1920 reference canvas. Each popup's own file
// holds its resource path and its builder; ui/PopupRegistry lists them all.

#include "engine/math/Math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace tessara {

// The colours of the game's panels and controls.
namespace UiColors {
inline constexpr engine::Color Dim{0, 0, 0, 0.6f};
inline constexpr engine::Color Panel{0.12f, 0.13f, 0.2f, 0.96f};
inline constexpr engine::Color Accent{0.98f, 0.72f, 0.2f, 1};
inline constexpr engine::Color Positive{0.3f, 0.75f, 0.45f, 1};
inline constexpr engine::Color Neutral{0.35f, 0.4f, 0.55f, 1};
inline constexpr engine::Color Muted{0.8f, 0.82f, 0.9f, 1};
} // namespace UiColors

// A fixed-size element centred at `position` from the anchor point `anchor` (0..1 of the parent).
engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size);
// A bold, centred label in a box of `boxSize`.
engine::Text* MakeText(engine::Transform& parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 boxSize,
                       engine::Color color = engine::Color::White());
// A rounded panel of plain colour.
engine::Image* MakePanel(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color = UiColors::Panel);
// A rounded button with a centred label (the label object is named name + "Label").
engine::Button* MakeButton(engine::Transform& parent, const std::string& name, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color,
                           float fontSize = 54);
// Gives a label (or a button's label) the localized text of `id`, now and whenever the language changes.
engine::Text* Localize(engine::Text* label, const std::string& id);
engine::Button* Localize(engine::Button* button, const std::string& id);
// Localizes the label named `name` under `root` (a button's own label when `name` is a button).
void LocalizeChild(engine::GameObject& root, const std::string& name, const std::string& id);
// A full-screen dim backdrop that stops the pointer from reaching what lies underneath.
engine::Image* MakeBackdrop(engine::Transform& parent);
// A popup's root object: fills its parent (the HUD).
engine::GameObject* MakePopupRoot(const std::string& name, engine::Transform* parent);

} // namespace tessara
