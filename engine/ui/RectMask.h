#pragma once
// Clips the drawing of its object's children to its rectangle (axis-aligned on the screen), and keeps
// the pointer from hitting the parts of them that lie outside it. Scroll lists use it on their viewport.

#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {};

} // namespace engine
