#include "engine/ui/ScrollList.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void ScrollList::Awake() {
    GameObject& self = gameObject();
    if (!self.GetComponent<RectTransform>()) self.AddComponent<RectTransform>();
    if (!self.GetComponent<RectMask>()) self.AddComponent<RectMask>();
    // Drags in the gaps between rows need something to hit: a clear image over the whole viewport.
    if (!self.GetComponent<Graphic>()) self.AddComponent<Image>()->color = Color::Clear();
    EnsureContent();
}

RectTransform* ScrollList::content() {
    return EnsureContent();
}

RectTransform* ScrollList::EnsureContent() {
    if (RectTransform* c = content_.Get()) return c;
    GameObject* obj = GameObject::Create("Content", &transform());
    auto* rt = obj->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    auto* layout = obj->AddComponent<VerticalLayoutGroup>();
    layout->fitContent = true;
    content_ = rt;
    return rt;
}

VerticalLayoutGroup* ScrollList::layout() const {
    RectTransform* c = content_.Get();
    return c ? c->gameObject().GetComponent<VerticalLayoutGroup>() : nullptr;
}

bool ScrollList::AcceptsPointer() const {
    return isActiveAndEnabled() && content_;
}

float ScrollList::scrollOffset() const {
    RectTransform* c = content_.Get();
    return c ? c->anchoredPosition.y : 0;
}

float ScrollList::maxScrollOffset() const {
    RectTransform* c = content_.Get();
    RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    if (!c || !viewport) return 0;
    float contentHeight = c->Placement().rect.height;
    float viewportHeight = viewport->Placement().rect.height;
    return std::max(0.0f, contentHeight - viewportHeight);
}

void ScrollList::SetScrollOffset(float offset) {
    if (RectTransform* c = content_.Get())
        c->anchoredPosition.y = std::clamp(offset, 0.0f, maxScrollOffset());
}

void ScrollList::ScrollIntoView(const RectTransform& row) {
    RectTransform* c = content_.Get();
    if (!c) return;
    if (VerticalLayoutGroup* l = layout()) l->Rebuild();
    // Distances from the content's top edge, in canvas units.
    UiRect contentRect = c->Placement().rect;
    UiRect rowRect = row.Placement().rect;
    float top = contentRect.yMax() - rowRect.yMax();
    float bottom = top + rowRect.height;
    float viewHeight = gameObject().GetComponent<RectTransform>()->Placement().rect.height;
    float offset = scrollOffset();
    if (top < offset)
        offset = top;
    else if (bottom > offset + viewHeight)
        offset = bottom - viewHeight;
    SetScrollOffset(offset);
}

void ScrollList::OnDrag(Vec2 delta) {
    // Dragging up (positive y) moves the content up, showing rows further down.
    SetScrollOffset(scrollOffset() + delta.y);
}

void ScrollList::OnScroll(float steps) {
    // Turning the wheel away from the user scrolls back towards the first row.
    SetScrollOffset(scrollOffset() - steps * wheelStep);
}

void ScrollList::LateUpdate() {
    // Rows may come and go; keep the offset inside the content.
    if (VerticalLayoutGroup* l = layout()) l->Rebuild();
    SetScrollOffset(scrollOffset());
}

} // namespace engine
