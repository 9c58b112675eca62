#pragma once
// Places the active children of its object one after the other, top to bottom (vertical) or left to
// right (horizontal), with padding around them and spacing between them. Each child keeps its own size
// along the axis; across it, children are stretched to the inner width (or height) or aligned.
// With fitContent the group's own size along the axis follows the children (a scroll list's content).
// The layout is refreshed every frame in LateUpdate; Rebuild refreshes it at once.

#include "engine/scene/Component.h"

namespace engine {

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class LayoutAxis { Vertical, Horizontal };

class LayoutGroup : public Component {
public:
    UiPadding padding;
    float spacing = 0;
    // Across the axis: stretch children to the inner size, or place them at crossAlignment
    // (0: left/bottom, 0.5: centre, 1: right/top) with their own size.
    bool stretchChildren = true;
    float crossAlignment = 0.5f;
    bool fitContent = false;

    LayoutAxis axis() const { return axis_; }
    // Places the children now (and first the nested groups among them, so their sizes are known).
    void Rebuild();
    // Length along the axis of the children with padding and spacing, as of the last Rebuild.
    float contentLength() const { return contentLength_; }

protected:
    explicit LayoutGroup(LayoutAxis axis) : axis_(axis) {}
    void LateUpdate() override { Rebuild(); }

private:
    LayoutAxis axis_;
    float contentLength_ = 0;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(LayoutAxis::Vertical) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(LayoutAxis::Horizontal) {}
};

} // namespace engine
