#pragma once
// The daily gift's window: follows the DailyRewardManager on the same object, opening its window with
// one lit day marker per day of the streak and the energy the gift is worth, and closing it when the
// gift is taken or dismissed. The OK button takes the gift; the close control only closes it.
//
// The window is opened and closed through the popup host found among the object's parents (the
// menu's canvas manager); without one the window object is shown and hidden directly.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/StreakUI.h"

#include <vector>

namespace tessara {

class DailyRewardManager;

class DailyRewardView : public engine::Component {
public:
    engine::Ref<DailyRewardManager> manager;
    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Button> okButton;
    // The window's close control: closes without paying (the gift is paid on destruction instead).
    engine::Ref<engine::Button> closeButton;
    std::vector<engine::Ref<StreakUI>> streakUI;
    engine::Ref<engine::Text> energyAmountText;

protected:
    void Start() override;

private:
    void Show(int streak, int energy);
    void Hide();

    engine::Ref<engine::Component> _canvasManager;
};

} // namespace tessara
