#pragma once
// An opacity group: its alpha multiplies the alpha of everything below it, and it can make its subtree
// unresponsive (interactable = false: elements still stop the pointer but ignore it) or transparent to
// the pointer (blocksRaycasts = false: presses go through to whatever lies underneath).

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above this one from affecting its subtree.
    bool ignoreParentGroups = false;

    // Helpers for one object: the product of the alphas of the enabled groups on it and above it, and
    // whether all of them allow interaction / block the pointer.
    static float AlphaAt(const GameObject& obj);
    static bool InteractableAt(const GameObject& obj);
    static bool BlocksRaycastsAt(const GameObject& obj);
};

} // namespace engine
