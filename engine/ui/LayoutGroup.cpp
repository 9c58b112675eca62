#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Rebuild() {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    const bool vertical = axis_ == LayoutAxis::Vertical;
    // Nested groups first, so that the sizes they fit to their own children are known here.
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (LayoutGroup* g = child->gameObject().GetComponent<LayoutGroup>(); g && g->enabled())
                g->Rebuild();

    UiPlacement placement = self->Placement();
    Vec2 ownSize = placement.rect.size();
    float innerCross =
        vertical ? ownSize.x - padding.left - padding.right : ownSize.y - padding.top - padding.bottom;

    // Along the axis: from the top for vertical groups, from the left for horizontal ones.
    float cursor = vertical ? padding.top : padding.left;
    bool first = true;
    for (Transform* child : transform().children()) {
        GameObject& obj = child->gameObject();
        RectTransform* rt = obj.GetComponent<RectTransform>();
        if (!obj.activeSelf() || obj.IsDestroyPending() || !rt) continue;
        if (!first) cursor += spacing;
        first = false;
        // The child's own length along the axis; across it, stretched or its own size.
        Vec2 childSize = rt->RectIn(placement.rect).size();
        if (vertical) {
            float h = childSize.y;
            rt->anchorMin.y = rt->anchorMax.y = 1;
            rt->sizeDelta.y = h;
            rt->anchoredPosition.y = -(cursor + (1 - rt->pivot.y) * h);
            if (stretchChildren) {
                rt->anchorMin.x = 0;
                rt->anchorMax.x = 1;
                rt->sizeDelta.x = -(padding.left + padding.right);
                // With stretched anchors the reference point already sits at the pivot's share of the span.
                rt->anchoredPosition.x = padding.left * (1 - rt->pivot.x) - padding.right * rt->pivot.x;
            } else {
                float w = childSize.x;
                rt->anchorMin.x = rt->anchorMax.x = 0;
                rt->sizeDelta.x = w;
                rt->anchoredPosition.x = padding.left + (innerCross - w) * crossAlignment + rt->pivot.x * w;
            }
            cursor += h;
        } else {
            float w = childSize.x;
            rt->anchorMin.x = rt->anchorMax.x = 0;
            rt->sizeDelta.x = w;
            rt->anchoredPosition.x = cursor + rt->pivot.x * w;
            if (stretchChildren) {
                rt->anchorMin.y = 0;
                rt->anchorMax.y = 1;
                rt->sizeDelta.y = -(padding.top + padding.bottom);
                rt->anchoredPosition.y = padding.bottom * (1 - rt->pivot.y) - padding.top * rt->pivot.y;
            } else {
                float h = childSize.y;
                rt->anchorMin.y = rt->anchorMax.y = 0;
                rt->sizeDelta.y = h;
                rt->anchoredPosition.y = padding.bottom + (innerCross - h) * crossAlignment + rt->pivot.y * h;
            }
            cursor += w;
        }
    }
    contentLength_ = cursor + (vertical ? padding.bottom : padding.right);

    if (fitContent) {
        // sizeDelta is what the element adds to the span of its anchors in the parent.
        UiRect parentRect = self->ParentPlacement().rect;
        if (vertical)
            self->sizeDelta.y = contentLength_ - parentRect.height * (self->anchorMax.y - self->anchorMin.y);
        else
            self->sizeDelta.x = contentLength_ - parentRect.width * (self->anchorMax.x - self->anchorMin.x);
    }
}

} // namespace engine
