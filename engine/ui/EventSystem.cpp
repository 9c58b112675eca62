/*
 * Turns pointer input into calls on UI handlers and draws the canvases, using one tree walk for
 * each job. Update reads the input and drives PointerDown, PointerMove and PointerUp, which share
 * the state in press_ and expect that order. Raycast and DrawAll both sort the canvases first,
 * then go through them in opposite directions, so what is drawn last is hit first. HitNode and
 * DrawNode resolve placements from parent to child in the same way, which keeps the hit areas in
 * line with the picture.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

// The one event system of the running engine. A weak handle, so it reads as empty once the engine
// (and with it the object) is gone.
Ref<EventSystem> current;

// Climbs from obj to the root and returns the first handler that `accepts` lets through. Handlers
// are found by dynamic_cast over the components; disabled ones and those about to be destroyed are
// passed over, and a null obj gives null.
template <class T>
T* FindOnChain(GameObject* obj, bool (*accepts)(const T&)) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* h = dynamic_cast<T*>(c.get());
                h && !c->IsDestroyPending() && c->enabled() && accepts(*h))
                return h;
    return nullptr;
}
bool AnyHandler(const PointerPressHandler&) {
    return true;
}
// Unlike AnyHandler this refuses handlers that do not accept the pointer, so the search goes on to
// a drag handler further up.
bool AcceptingDrag(const PointerDragHandler& h) {
    return h.AcceptsPointer();
}

// The point is taken back into the element's own space, so the test also holds for a rotated or
// scaled rectangle. A placement that cannot be inverted counts as a miss.
bool Inside(const UiPlacement& p, Vec2 point) {
    UiAffine inv;
    return p.toCanvas.Invert(inv) && p.rect.Contains(inv.Apply(point));
}

// The topmost graphic taking the pointer at `point` (canvas units) in the subtree of obj.
Graphic* HitNode(const GameObject& obj, const UiPlacement& parent, Vec2 point, bool blocks) {
    if (!obj.activeSelf() || obj.IsDestroyPending()) return nullptr;
    UiPlacement pl = RectTransform::Resolve(obj, parent);
    // A blocking value of false is passed down instead of ending the walk, because a group below
    // with ignoreParentGroups can turn it on again.
    if (const CanvasGroup* g = obj.GetComponent<CanvasGroup>(); g && g->enabled())
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    bool inside = Inside(pl, point);
    // Outside an enabled mask the whole subtree is skipped, even children whose own rectangles
    // contain the point.
    if (const RectMask* m = obj.GetComponent<RectMask>(); m && m->enabled() && !inside) return nullptr;
    const auto& children = obj.transform().children();
    // Last child first and the object itself after them: the reverse of DrawNode's order, so the
    // element drawn on top wins.
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* hit = HitNode(children[i]->gameObject(), pl, point, blocks)) return hit;
    Graphic* gr = obj.GetComponent<Graphic>();
    if (gr && gr->enabled() && gr->raycastTarget && blocks && inside) return gr;
    return nullptr;
}

struct DrawState {
    UiBatcher& batcher;
    FontLibrary& fonts;
    UiAffine canvasToPixels;
    float pixelsPerUnit;
    UiRect clip; // pixels, origin top-left; width <= 0: none
    float textScale = 1;
};

void DrawNode(const GameObject& obj, const UiPlacement& parent, float alpha, DrawState& st) {
    if (!obj.activeSelf() || obj.IsDestroyPending()) return;
    UiPlacement pl = RectTransform::Resolve(obj, parent);
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25, while ignoreParentGroups starts again
    // from 1.
    if (const CanvasGroup* g = obj.GetComponent<CanvasGroup>(); g && g->enabled())
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
    if (alpha <= 0.0f) return; // nothing below can show
    UiAffine toPixels = st.canvasToPixels * pl.toCanvas;
    // Drawn before the children and before this object's mask is set, so the mask clips the
    // children but not its own graphic.
    if (Graphic* gr = obj.GetComponent<Graphic>(); gr && gr->enabled()) {
        UiDrawContext ctx{st.batcher, st.fonts, pl.rect, toPixels, st.pixelsPerUnit, alpha, st.textScale};
        gr->Populate(ctx);
    }
    const auto& children = obj.transform().children();
    if (children.empty()) return;
    const RectMask* mask = obj.GetComponent<RectMask>();
    UiRect saved = st.clip;
    if (mask && mask->enabled()) {
        // The clip is kept in pixels as the bounding box of the placed rectangle. Nested masks
        // intersect, so an inner mask can narrow the outer one but not widen it.
        UiRect r = toPixels.Bounds(pl.rect);
        st.clip = saved.width > 0 ? UiRect::Intersect(saved, r) : r;
        // A mask that clips everything away still needs a non-empty clip rectangle.
        int w = std::max(1, static_cast<int>(std::lround(st.clip.width)));
        int h = std::max(1, static_cast<int>(std::lround(st.clip.height)));
        if (st.clip.width <= 0 || st.clip.height <= 0) {
            st.clip = saved;
            return;
        }
        st.batcher.SetClip(static_cast<int>(std::lround(st.clip.x)), static_cast<int>(std::lround(st.clip.y)),
                           w, h);
    }
    for (size_t i = 0; i < children.size(); ++i)
        DrawNode(children[i]->gameObject(), pl, alpha, st);
    // Puts the outer clip back for the siblings drawn next; a zero rectangle is sent when there
    // was no outer mask.
    if (mask && mask->enabled()) {
        st.clip = saved;
        if (saved.width > 0)
            st.batcher.SetClip(static_cast<int>(std::lround(saved.x)), static_cast<int>(std::lround(saved.y)),
                               static_cast<int>(std::lround(saved.width)),
                               static_cast<int>(std::lround(saved.height)));
        else
            st.batcher.SetClip(0, 0, 0, 0);
    }
}

} // namespace

EventSystem* EventSystem::Current() {
    return current.Get();
}

EventSystem& EventSystem::Ensure() {
    if (EventSystem* es = current.Get()) return *es;
    GameObject* obj = GameObject::Create("EventSystem");
    obj->DontDestroyOnLoad();
    return *obj->AddComponent<EventSystem>();
}

void EventSystem::Awake() {
    // A duplicate returns before it touches `current` or the renderer, so the first system stays
    // installed.
    if (current && current.Get() != this) {
        Log::Warning("A second EventSystem was created; it is removed and the first one is kept.");
        GameObject::Destroy(this);
        return;
    }
    current = this;
    fonts_ = std::make_unique<FontLibrary>();
    // The renderer's callback holds a weak handle instead of `this`, so a call after the component
    // is gone does nothing.
    Ref<EventSystem> self(this);
    Engine::Instance().renderer().SetOverlayDrawer([self](RenderBackend& backend) {
        if (EventSystem* es = self.Get()) es->DrawAll(backend);
    });
}

void EventSystem::OnDestroy() {
    // Only the current system may remove the overlay; a duplicate being destroyed would otherwise
    // switch off the drawing of the first. The engine may already be gone at this point, hence the
    // Exists test.
    if (current.Get() != this) return;
    current.Reset();
    if (Engine::Exists()) Engine::Instance().renderer().SetOverlayDrawer(nullptr);
}

// Registering twice has no effect, so a canvas is not drawn twice. The list holds plain pointers
// and owns nothing: a canvas must unregister before it dies.
void EventSystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void EventSystem::SortCanvases() const {
    // Insertion sort: stable (ties keep their enabling order) and free of allocations once sized.
    sorted_.assign(canvases_.begin(), canvases_.end());
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* c = sorted_[i];
        size_t j = i;
        // The strict comparison keeps ties in order: sort orders 2, 0, 2 become 0, 2, 2 with the
        // earlier 2 still in front of the later one.
        for (; j > 0 && sorted_[j - 1]->sortOrder > c->sortOrder; --j)
            sorted_[j] = sorted_[j - 1];
        sorted_[j] = c;
    }
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
    SortCanvases();
    for (size_t i = sorted_.size(); i-- > 0;) {
        Canvas* c = sorted_[i];
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Screen points and canvas units both start at the bottom left, so dividing by the scale
        // is enough; no flip is needed as in DrawAll.
        float s = c->scaleFactor();
        if (Graphic* hit = HitNode(c->gameObject(), {}, screen / s, true)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    Input& in = Engine::Instance().input();
    Vec2 p = in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition();
    return Raycast(p) != nullptr;
}

void EventSystem::DrawAll(RenderBackend& backend) {
    SortCanvases();
    batcher_.Begin(backend);
    float height = static_cast<float>(backend.Height());
    for (Canvas* c : sorted_) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        float s = c->scaleFactor();
        // Canvas units (origin bottom-left, y up) to backend pixels (origin top-left, y down).
        DrawState st{batcher_, *fonts_, UiAffine{s, 0, 0, -s, 0, height}, s, {}, textScale};
        DrawNode(c->gameObject(), {}, 1.0f, st);
    }
    batcher_.End();
    lastDrawCalls_ = batcher_.drawCalls();
}

void EventSystem::Update() {
    Input& in = Engine::Instance().input();
    if (in.touchCount() > 0) {
        Touch t = in.GetTouch(0);
        switch (t.phase) {
        case TouchPhase::Began:
            PointerDown(t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            PointerMove(t.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The last position is delivered as a move before the release, so travel in the final
            // frame can still turn the press into a drag instead of a click.
            PointerMove(t.position);
            PointerUp(t.position);
            break;
        }
    } else {
        Vec2 p = in.mousePosition();
        // Down, move and up are tested in this order, so a press and release within one frame
        // still makes a complete click.
        if (in.GetMouseButtonDown(0)) PointerDown(p);
        if (in.GetMouseButton(0)) PointerMove(p);
        if (in.GetMouseButtonUp(0)) {
            PointerMove(p);
            PointerUp(p);
        }
    }
    if (in.wheelDelta() != 0) Wheel(in.mousePosition(), in.wheelDelta());
}

void EventSystem::PointerDown(Vec2 screen) {
    // The press becomes active even when nothing is hit; its empty handlers then make the
    // following moves and the release do nothing.
    press_ = {};
    press_.active = true;
    press_.start = press_.last = screen;
    Graphic* hit = Raycast(screen);
    if (!hit) return;
    press_.hit = &hit->gameObject();
    const Canvas* canvas = hit->rectTransform().canvas();
    press_.pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // The nearest control takes the press even when it is not interactable: a disabled button
    // still keeps the press from reaching what lies behind it.
    if (auto* h = FindOnChain<PointerPressHandler>(&hit->gameObject(), AnyHandler)) {
        // Kept as a weak component handle and cast back on each use, so a control destroyed during
        // the press reads as null.
        press_.pressHandler = dynamic_cast<Component*>(h);
        if (h->AcceptsPointer()) h->OnPointerDown();
    }
    // Searched separately from the press handler: a button inside a scroll list records both, and
    // the distance moved decides which one gets the gesture.
    if (auto* d = FindOnChain<PointerDragHandler>(&hit->gameObject(), AcceptingDrag))
        press_.dragHandler = dynamic_cast<Component*>(d);
}

void EventSystem::PointerMove(Vec2 screen) {
    if (!press_.active) return;
    Vec2 delta = screen - press_.last;
    press_.last = screen;
    auto* drag = dynamic_cast<PointerDragHandler*>(press_.dragHandler.Get());
    if (!drag) return;
    if (!press_.dragging) {
        // With a threshold of 12, a press at x = 100 ignores a move to 108; at 115 the drag begins
        // and its first delta is 15, the whole travel, not the last 7. At 1.5 pixels per unit
        // OnDrag receives 10.
        if (Vec2::Distance(screen, press_.start) <= dragThreshold) return;
        press_.dragging = true;
        // A press that turns into a drag is no longer a click.
        if (auto* h = dynamic_cast<PointerPressHandler*>(press_.pressHandler.Get()); h && h->AcceptsPointer())
            h->OnPointerUp(false);
        press_.pressHandler.Reset();
        drag->OnBeginDrag();
        delta = screen - press_.start;
    }
    drag->OnDrag(delta / press_.pixelsPerUnit);
}

void EventSystem::PointerUp(Vec2 screen) {
    if (!press_.active) return;
    // The state is copied and cleared before any handler runs, so code called from a handler finds
    // no press in progress.
    Press done = press_;
    press_ = {};
    if (done.dragging) {
        if (auto* drag = dynamic_cast<PointerDragHandler*>(done.dragHandler.Get())) drag->OnEndDrag();
        return;
    }
    auto* h = dynamic_cast<PointerPressHandler*>(done.pressHandler.Get());
    if (!h || !h->AcceptsPointer()) return;
    Graphic* over = Raycast(screen);
    PointerPressHandler* releasedOn =
        over ? FindOnChain<PointerPressHandler>(&over->gameObject(), AnyHandler) : nullptr;
    // True, meaning a click, only when the nearest control under the release point is the one that
    // took the press; releasing elsewhere passes false.
    h->OnPointerUp(releasedOn == h);
}

void EventSystem::Wheel(Vec2 screen, float steps) {
    Graphic* hit = Raycast(screen);
    if (!hit) return;
    // Scrolling goes to the nearest drag handler that accepts the pointer and leaves press_ alone,
    // so it works with or without a press.
    if (auto* d = FindOnChain<PointerDragHandler>(&hit->gameObject(), AcceptingDrag)) d->OnScroll(steps);
}

} // namespace engine
