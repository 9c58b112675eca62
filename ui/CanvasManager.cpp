/*
 * Keeps at most one popup current while later ones wait, inactive, in order of arrival. ClosePopup
 * deactivates the current popup but does not destroy it.
 */
#include "ui/CanvasManager.h"

namespace tessara {

void CanvasManager::OpenPopup(engine::GameObject* popup) {
    if (!popup) return;
    // A popup already marked for destruction no longer counts as showing, so the new one takes its
    // place at once instead of waiting for a ClosePopup.
    if (_currentPopup.Get() && !_currentPopup.Get()->IsDestroyPending()) {
        popup->SetActive(false);
        _popupQueue.emplace_back(popup);
        return;
    }
    if (engine::GameObject* main = mainCanvas.Get()) main->SetActive(false);
    _currentPopup = popup;
    popup->SetActive(true);
}

void CanvasManager::ClosePopup() {
    if (engine::GameObject* current = _currentPopup.Get()) current->SetActive(false);
    _currentPopup.Reset();
    // Queued popups that were destroyed meanwhile are skipped.
    while (!_popupQueue.empty()) {
        engine::GameObject* next = _popupQueue.front().Get();
        _popupQueue.pop_front();
        if (!next || next->IsDestroyPending()) continue;
        _currentPopup = next;
        next->SetActive(true);
        return;
    }
    if (engine::GameObject* main = mainCanvas.Get()) main->SetActive(true);
}

} // namespace tessara
