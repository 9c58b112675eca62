/*
 * Folds the settings of the enabled groups on an object and its ancestors into one answer; the
 * three queries share one upward walk and differ just in how they combine values.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Walks the enabled groups from `obj` upwards, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& obj, Fn fn) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        fn(*g);
        // Tested after fn, so the group that ignores its parents still counts itself: alpha 0.5
        // here and 0.2 above give 0.5, not 0.1.
        if (g->ignoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject& obj) {
    float a = 1;
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

} // namespace engine
