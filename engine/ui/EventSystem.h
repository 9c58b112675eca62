#pragma once
// The UI's per-engine service: it reads the pointer every frame and delivers presses, clicks and drags
// to the topmost element under it, answers whether the pointer is over the UI, and draws every canvas
// over the world. It lives on a persistent object "EventSystem", created when the first canvas wakes.
//
// The pointer is the first touch when there is one, else mouse button 0. A click is a press and a
// release on the same control without a drag in between. The topmost raycast target under the pointer
// takes the press: inactive objects and groups with blocksRaycasts off are not hit, a control that is
// not interactable (or under a group that is not) swallows the press without reacting.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiBatcher.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RenderBackend;

class EventSystem : public Component {
public:
    // Pixels the pointer may move after a press before it counts as a drag.
    float dragThreshold = 12;
    // Every text is drawn this many times its own size (a reading aid); a text that would then no
    // longer fit its rectangle is drawn smaller, down to its own size.
    float textScale = 1;

    // The running engine's event system, or null when no canvas has been made yet.
    static EventSystem* Current();
    // The running engine's event system, created when missing.
    static EventSystem& Ensure();

    // The topmost graphic that takes the pointer at a screen point (pixels, origin bottom-left).
    Graphic* Raycast(Vec2 screen) const;
    // Whether the pointer (first touch, else the mouse) is over an element that takes the pointer.
    // Gameplay input ignores presses for which this holds.
    bool IsPointerOverUI() const;

    // Draws the active root canvases in sort order; installed as the renderer's overlay.
    void DrawAll(RenderBackend& backend);
    // DrawGeometry calls made by the last DrawAll.
    int lastDrawCalls() const { return lastDrawCalls_; }

    FontLibrary& fonts() { return *fonts_; }

    // Canvases announce themselves while enabled.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        Vec2 start, last;            // pixels, origin bottom-left
        Ref<GameObject> hit;         // object of the graphic pressed
        Ref<Component> pressHandler; // the control that took the press (may be empty)
        Ref<Component> dragHandler;  // the scroll list above it (may be empty)
        float pixelsPerUnit = 1;
    };
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void Wheel(Vec2 screen, float steps);
    void SortCanvases() const;

    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> sorted_; // scratch for drawing and ray casts, kept between frames
    std::unique_ptr<FontLibrary> fonts_;
    UiBatcher batcher_;
    Press press_;
    int lastDrawCalls_ = 0;
};

} // namespace engine
