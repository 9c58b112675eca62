#pragma once
// A text label that shows a countdown and refreshes it once a second. It takes the Text on its own
// object when it starts and shows the countdown at once; then it adds each frame's real duration
// to _time and refreshes when a full second has gathered. Derived labels say what they count down.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace tessara {

class CountdownLabel : public engine::Component {
public:
    // The countdown's current text, "HH:MM:SS".
    virtual std::string GetTimeLeft() = 0;

    // Seconds gathered since the last refresh.
    float accumulatedTime() const { return _time; }

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();

    engine::Ref<engine::Text> _timer;
    float _time = 0;
};

} // namespace tessara
