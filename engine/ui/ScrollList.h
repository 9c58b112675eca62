#pragma once
// A vertical scroll list. Its object is the viewport: it clips the rows and catches drags. The rows go
// under `content`, a child created with the list (anchored to the viewport's top, full width, with a
// vertical layout that fits its rows). The content's vertical anchored position is the scroll offset:
// 0 shows the first row at the top; larger values show rows further down.
// Dragging scrolls (a press that moves more than the drag threshold no longer clicks the row under
// it), the mouse wheel scrolls, and the offset is kept within the content.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;
class VerticalLayoutGroup;

class ScrollList : public Component, public PointerDragHandler {
public:
    // Canvas units scrolled per wheel step.
    float wheelStep = 120;

    // The parent of the rows; made on first use (also before the list's object is first activated).
    RectTransform* content();
    VerticalLayoutGroup* layout() const;

    float scrollOffset() const;
    // Sets the offset, kept between 0 and maxScrollOffset().
    void SetScrollOffset(float offset);
    // How far the content can scroll: its height minus the viewport's, or 0.
    float maxScrollOffset() const;
    // Scrolls so that the row (a child of content) is fully visible.
    void ScrollIntoView(const RectTransform& row);

    bool isDragging() const { return dragging_; }

    bool AcceptsPointer() const override;
    void OnBeginDrag() override { dragging_ = true; }
    void OnDrag(Vec2 delta) override;
    void OnEndDrag() override { dragging_ = false; }
    void OnScroll(float steps) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<RectTransform> content_;
    RectTransform* EnsureContent();
    bool dragging_ = false;
};

} // namespace engine
