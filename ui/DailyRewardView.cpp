/*
 * Connects the gift's manager to its window in both directions. Start subscribes to the manager's
 * opened and closed events and sends the two buttons' clicks back to the manager. The buttons do
 * not touch the window themselves: it changes when the manager's events reach Show and Hide.
 */
#include "ui/DailyRewardView.h"

#include "persistence/DailyRewardManager.h"
#include "ui/PopupHost.h"

#include "engine/platform/Log.h"

#include <string>

namespace tessara {

void DailyRewardView::Start() {
    _canvasManager = FindPopupHost(gameObject());
    if (DailyRewardManager* gift = manager.Get()) {
        gift->OnGiftOpened.Add(*this, [this](int streak, int energy) { Show(streak, energy); });
        gift->OnGiftClosed.Add(*this, [this] { Hide(); });
        if (engine::Button* ok = okButton.Get())
            ok->onClick.Add(*this, [gift = manager] {
                // The handler holds a weak reference and resolves it at each click, so a click
                // after the manager is gone does nothing.
                if (DailyRewardManager* live = gift.Get()) live->GetReward();
            });
        if (engine::Button* close = closeButton.Get())
            close->onClick.Add(*this, [gift = manager] {
                if (DailyRewardManager* live = gift.Get()) live->ClosePopup();
            });
    }
}

void DailyRewardView::Show(int streak, int energy) {
    // Index 0 is day 1: a streak of 3 lights indices 0 to 2 and unlights the rest, while a streak
    // of 9 lights all seven.
    for (std::size_t i = 0; i < streakUI.size(); ++i)
        if (StreakUI* marker = streakUI[i].Get()) marker->SetActive(static_cast<long long>(i) < streak);
    if (engine::Text* label = energyAmountText.Get()) label->SetText("+" + std::to_string(energy));
    engine::GameObject* window = popup.Get();
    if (!window) {
        engine::Log::Error("The daily gift has no window to show; it is paid when the screen closes");
        return;
    }
    if (PopupHost* host = LivePopupHost(_canvasManager))
        host->OpenPopup(window);
    else
        window->SetActive(true);
}

void DailyRewardView::Hide() {
    engine::GameObject* window = popup.Get();
    // The host's ClosePopup is not told which window to close, so a window that is already hidden
    // must not reach it.
    if (!window || !window->activeSelf()) return;
    if (PopupHost* host = LivePopupHost(_canvasManager))
        host->ClosePopup();
    else
        window->SetActive(false);
}

} // namespace tessara
