#pragma once
// Shows the menu's popups one at a time. Opening a popup while another is showing queues it (hidden);
// closing shows the next queued one, or brings the menu's own group back when none is left.

#include "ui/PopupHost.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <deque>

namespace tessara {

class CanvasManager : public engine::Component, public PopupHost {
public:
    // The group hidden while a popup shows.
    engine::Ref<engine::GameObject> mainCanvas;

    void OpenPopup(engine::GameObject* popup) override;
    void ClosePopup() override;

    engine::GameObject* currentPopup() const { return _currentPopup.Get(); }
    int queuedCount() const { return static_cast<int>(_popupQueue.size()); }

private:
    std::deque<engine::Ref<engine::GameObject>> _popupQueue;
    engine::Ref<engine::GameObject> _currentPopup;
};

} // namespace tessara
