/*
 * Creates a fixed-size frame and refits its scale to the parent at start and in each LateUpdate,
 * so a resized window is followed.
 */
#include "ui/PortraitFrame.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

#include <algorithm>

namespace tessara {

engine::RectTransform* PortraitFrame::Create(engine::Transform& parent) {
    engine::RectTransform* frame = engine::ui::CreateElement("PortraitFrame", &parent);
    frame->SetFixed({0.5f, 0.5f}, {Width, Height});
    frame->gameObject().AddComponent<PortraitFrame>()->Fit();
    return frame;
}

void PortraitFrame::Fit() {
    const engine::Transform* parent = transform().parent();
    const auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!area) return;
    const engine::Vec2 size = area->size();
    // A parent without a size leaves the scale as it was; a zero would collapse the frame.
    if (size.x <= 0 || size.y <= 0) return;
    // The smallest ratio wins and 1 caps it: a 1920 x 1080 parent gives 0.5625, a frame of 607.5 x
    // 1080.
    const float scale = std::min({1.0f, size.x / Width, size.y / Height});
    transform().SetLocalScale({scale, scale, 1});
}

} // namespace tessara
