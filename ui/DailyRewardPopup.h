#pragma once
// The template of the daily gift: a DailyRewardManager and its DailyRewardView on its root with the
// gift window below it (hidden until a new day opens it). The window holds a row of day markers, the
// energy label, the OK button that takes the gift and a close control. The gift's worth by streak is
// read from "config/daily_reward.json" when a copy is built; without a usable file the built-in tiers
// apply.
//
// The main menu builds a copy under its canvas manager:
//     resources.Instantiate(DailyRewardPopup::Path, &canvasManagerObject->transform());

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

namespace tessara {

class DailyRewardPopup {
public:
    DailyRewardPopup() = delete;

    static constexpr const char* Path = "Popups/Popup.DailyReward";
    // The configuration file's name inside assets/config (without ".json").
    static constexpr const char* configName = "daily_reward";
    // Day markers in the window: a week. Longer streaks light all of them.
    static constexpr int dayMarkerCount = 7;

    // Object names that tests and the menu look up.
    static constexpr const char* windowName = "Popup.DailyReward";
    static constexpr const char* okButtonName = "OkButton";
    static constexpr const char* closeButtonName = "CloseButton";
    static constexpr const char* energyTextName = "EnergyAmount";

    // Builds one copy under `parent` and answers its root object (registered under Path by
    // ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);
};

} // namespace tessara
