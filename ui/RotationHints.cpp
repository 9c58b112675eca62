/*
 * Builds the pieces through which the player rotates the board, as rectangles under a canvas, and
 * hands them to the rotator. Build first makes each area from fractions of the canvas, then lets
 * an explicit rectangle from the layout replace that placement. The hints come last, because their
 * font size depends on the final size of the tap areas. The rotator and the returned struct point
 * at the same objects.
 */
#include "ui/RotationHints.h"

#include "core/BoardRotator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace tessara {
namespace {

engine::RectTransform* CreateArea(engine::Transform& parent, const char* name, engine::Vec2 anchorMin,
                                  engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    return rect;
}

// An area covering `rect` (canvas units from the bottom-left corner).
engine::RectTransform* PlaceArea(engine::RectTransform* area, const engine::UiRect& rect) {
    // With both anchors on the parent's bottom-left corner, the position counts from that corner
    // and sizeDelta is the full size. Every placement value from CreateArea is overwritten, so a
    // stretched area works here too.
    area->anchorMin = {0, 0};
    area->anchorMax = {0, 0};
    area->pivot = {0.5f, 0.5f};
    area->anchoredPosition = rect.center();
    area->sizeDelta = rect.size();
    return area;
}

engine::Text* CreateHint(engine::RectTransform& area, const char* name, const char* arrow,
                         const RotationHintsLayout& layout) {
    engine::GameObject* object = engine::GameObject::Create(name, &area.transform());
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* hint = object->AddComponent<engine::Text>();
    hint->SetText(arrow);
    // The arrow may fill at most 0.8 of the area's shorter side: the default 170 x 320 area allows
    // 136, so the size 120 stands, while an area 100 wide brings it down to 80. This needs an area
    // whose anchors coincide, as sizeDelta is its real size only then.
    hint->SetFontSize(std::min(layout.hintSize, 0.8f * std::min(area.sizeDelta.x, area.sizeDelta.y)));
    hint->SetAlignment(engine::TextAnchor::MiddleCenter);
    hint->color = layout.hintColor;
    hint->raycastTarget = false;
    return hint;
}

} // namespace

RotationHints RotationHints::Build(engine::Transform& canvas, BoardRotator& rotator,
                                   const RotationHintsLayout& layout) {
    RotationHints built;
    // Stretched across the width between the two heights (a sizeDelta of zero fills the anchors' span).
    built.swipeArea =
        CreateArea(canvas, "SwipeArea", {0, layout.swipeBottom}, {1, layout.swipeTop}, {0.5f, 0.5f}, {0, 0});
    built.tapLeftArea = CreateArea(canvas, "TapLeftArea", {0, layout.tapHeight}, {0, layout.tapHeight},
                                   {0, 0.5f}, layout.tapSize);
    built.tapRightArea = CreateArea(canvas, "TapRightArea", {1, layout.tapHeight}, {1, layout.tapHeight},
                                    {1, 0.5f}, layout.tapSize);
    if (layout.swipeRect) PlaceArea(built.swipeArea, *layout.swipeRect);
    if (layout.tapLeftRect) PlaceArea(built.tapLeftArea, *layout.tapLeftRect);
    if (layout.tapRightRect) PlaceArea(built.tapRightArea, *layout.tapRightRect);
    built.hints.push_back(CreateHint(*built.tapLeftArea, "RotateRightHint", "\u21BB", layout));
    built.hints.push_back(CreateHint(*built.tapRightArea, "RotateLeftHint", "\u21BA", layout));

    rotator.screenSwipeArea = built.swipeArea;
    rotator.tapLeftArea = built.tapLeftArea;
    rotator.tapRightArea = built.tapRightArea;
    // Entries from an earlier build are dropped, so the rotator holds the new hints alone.
    rotator.rotatorHelpers.clear();
    for (engine::Text* hint : built.hints)
        rotator.rotatorHelpers.emplace_back(hint);
    return built;
}

} // namespace tessara
