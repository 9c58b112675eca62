/*
 * Turns a queue of raw input events into state that stays fixed for a frame. The Feed methods only
 * append; BeginFrame clears the last frame's edges, then applies events in order until one
 * conflicts with an edge already set. That event and all behind it stay queued, so a quick press
 * and release spread over two frames.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

void Input::FeedMouseButton(int button, bool down, Vec2 position) {
    // Other buttons are dropped here because Conflicts and Apply index three-element arrays with
    // the code unchecked.
    if (button < 0 || button > 2) return;
    queue_.push_back({Kind::MouseButton, button, down, TouchPhase::Began, position, 0});
}
void Input::FeedMouseMove(Vec2 position) {
    queue_.push_back({Kind::MouseMove, 0, false, TouchPhase::Moved, position, 0});
}
void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    queue_.push_back({Kind::Touch, fingerId, false, phase, position, 0});
}
void Input::FeedKey(Key key, bool down) {
    queue_.push_back({Kind::Key, static_cast<int>(key), down, TouchPhase::Began, {}, 0});
}
void Input::FeedWheel(float dy) {
    queue_.push_back({Kind::Wheel, 0, false, TouchPhase::Began, {}, dy});
}

// Clears held state without setting up edges, so a release arriving afterwards reports nothing.
// The mouse position is kept.
void Input::Reset() {
    queue_.clear();
    touches_.clear();
    for (int i = 0; i < 3; ++i)
        mouseHeld_[i] = mouseDown_[i] = mouseUp_[i] = false;
    held_.clear();
    down_.clear();
    up_.clear();
    wheel_ = 0;
}

bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && mouseHeld_[b];
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && mouseDown_[b];
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && mouseUp_[b];
}

bool Input::Conflicts(const Pending& e) const {
    switch (e.kind) {
    case Kind::MouseButton:
        return mouseDown_[e.code] || mouseUp_[e.code];
    case Kind::Key:
        return down_.count(static_cast<Key>(e.code)) || up_.count(static_cast<Key>(e.code));
    // A finger that began this frame holds back its next event, even a move.
    case Kind::Touch:
        for (auto& t : touches_)
            if (t.fingerId == e.code && (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled))
                return true;
        return false;
    default:
        return false;
    }
}

void Input::Apply(const Pending& e) {
    switch (e.kind) {
    case Kind::MouseButton:
        mousePosition_ = e.position;
        if (e.down) {
            // The edge is set only on a real change, so a repeated down while held is no new
            // press.
            if (!mouseHeld_[e.code]) mouseDown_[e.code] = true;
            mouseHeld_[e.code] = true;
        } else {
            if (mouseHeld_[e.code]) mouseUp_[e.code] = true;
            mouseHeld_[e.code] = false;
        }
        break;
    case Kind::MouseMove:
        mousePosition_ = e.position;
        break;
    case Kind::Key: {
        Key k = static_cast<Key>(e.code);
        if (e.down) {
            if (!held_.count(k)) down_.insert(k);
            held_.insert(k);
        } else {
            if (held_.count(k)) up_.insert(k);
            held_.erase(k);
        }
        break;
    }
    case Kind::Wheel:
        wheel_ += e.value;
        break;
    case Kind::Touch: {
        auto it =
            std::find_if(touches_.begin(), touches_.end(), [&](auto& t) { return t.fingerId == e.code; });
        // Any other phase for a finger that is not tracked is ignored.
        if (e.phase == TouchPhase::Began) {
            if (it == touches_.end())
                touches_.push_back({e.code, e.position, {}, TouchPhase::Began});
            else
                *it = {e.code, e.position, {}, TouchPhase::Began};
        } else if (it != touches_.end()) {
            // Several moves in one frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            if (e.phase == TouchPhase::Moved && it->phase == TouchPhase::Began)
                break; // keep Began this frame
            it->phase = e.phase;
        }
        break;
    }
    }
}

void Input::BeginFrame() {
    // Only the edges are cleared; held buttons and keys last until their release is applied.
    for (int i = 0; i < 3; ++i)
        mouseDown_[i] = mouseUp_[i] = false;
    down_.clear();
    up_.clear();
    wheel_ = 0;
    // Touches that ended last frame go; the others are stationary until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Runs after the removal above, since it overwrites the phases that mark ended touches.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    while (!queue_.empty()) {
        const Pending& e = queue_.front();
        // For a key's down and up queued together, the first frame applies the down and stops
        // here; the next has cleared down_ and applies the up.
        if (Conflicts(e)) break; // the rest waits for the next frame, in order
        Apply(e);
        queue_.pop_front();
    }
}

} // namespace engine
