/*
 * Resolves where an element lies by climbing to the root canvas, or to the topmost object when
 * there is none, and composing placements on the way back down. RectIn turns anchors into a
 * rectangle in the parent's space, and ElementMatrix adds the object's own position, scale and
 * rotation. No result is kept here, so each query repeats the climb and sees the current fields.
 * Screen queries convert between canvas units and pixels with the canvas scale factor.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Elements outside any canvas are placed as if on a canvas of the reference size at scale 1.
constexpr UiRect NoCanvasRect{0, 0, 1080, 1920};

UiPlacement PlacementOf(const GameObject& obj) {
    if (const Canvas* c = obj.GetComponent<Canvas>(); c && c->isRootCanvas()) return {c->rect(), {}};
    const Transform* parent = obj.transform().parent();
    UiPlacement up = parent ? PlacementOf(parent->gameObject()) : UiPlacement{NoCanvasRect, {}};
    return RectTransform::Resolve(obj, up);
}

} // namespace

void RectTransform::Awake() {}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    // Doubled because the inset is taken from both sides: with the pivot centred, an inset of 10
    // makes the element 20 narrower, 10 at each edge.
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 span = aMax - aMin;
    Vec2 sz = span + sizeDelta;
    // The anchored position is measured from the point between the anchors that the pivot names.
    Vec2 reference{aMin.x + span.x * pivot.x, aMin.y + span.y * pivot.y};
    Vec2 pivotAt = reference + anchoredPosition;
    // Steps back from the pivot to the lower-left corner. With a parent 1000 wide at x 0, anchors
    // 0 and 1, pivot 0.5 and sizeDelta -40, the width is 960, the pivot lies at 500 and x is 20.
    return {pivotAt.x - pivot.x * sz.x, pivotAt.y - pivot.y * sz.y, sz.x, sz.y};
}

Vec2 RectTransform::size() const {
    return Placement().rect.size();
}

UiPlacement RectTransform::Resolve(const GameObject& obj, const UiPlacement& parent) {
    if (const Canvas* c = obj.GetComponent<Canvas>(); c && c->isRootCanvas()) return {c->rect(), {}};
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    // The object's own Transform is skipped too, so its offset, scale and rotation don't reach the
    // elements below it.
    if (!rt) return parent;
    UiRect r = rt->RectIn(parent.rect);
    return {r, ElementMatrix(parent.toCanvas, r, rt->pivot, obj.transform())};
}

UiPlacement RectTransform::Placement() const {
    return PlacementOf(gameObject());
}

UiPlacement RectTransform::ParentPlacement() const {
    const Transform* parent = transform().parent();
    return parent ? PlacementOf(parent->gameObject()) : UiPlacement{NoCanvasRect, {}};
}

UiRect RectTransform::CanvasRect() const {
    UiPlacement p = Placement();
    return p.toCanvas.Bounds(p.rect);
}

UiRect RectTransform::ScreenRect() const {
    UiRect r = CanvasRect();
    const Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    UiPlacement p = Placement();
    UiAffine inv;
    // A scale of zero on either axis flattens the element and leaves no inverse, so it can't be
    // hit.
    if (s <= 0 || !p.toCanvas.Invert(inv)) return false;
    return p.rect.Contains(inv.Apply(screen / s));
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Climbs to the top without stopping at the first match, so the outermost canvas wins over
    // nested ones.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

UiAffine RectTransform::ElementMatrix(const UiAffine& parentToCanvas, const UiRect& rect, Vec2 pivot,
                                      const Transform& transform) {
    Vec2 p{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
    Vec3 s = transform.localScale();
    Quat q = transform.localRotation();
    // The projection of the rotated axes onto the screen: a z rotation turns the element, x and y
    // rotations foreshorten it like a card seen at an angle.
    Vec3 ex = q * Vec3{s.x, 0, 0};
    Vec3 ey = q * Vec3{0, s.y, 0};
    Vec2 offset = transform.localPosition().xy();
    UiAffine linear{ex.x, ex.y, ey.x, ey.y, 0, 0};
    // Read right to left: move the pivot to the origin, scale and rotate there, then move it back
    // shifted by the local position. The pivot therefore stays put under scale and rotation.
    UiAffine local = UiAffine::Translation(p + offset) * linear * UiAffine::Translation(-p);
    return parentToCanvas * local;
}

} // namespace engine
