#include "persistence/CountdownLabel.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace tessara {

void CountdownLabel::Start() {
    _timer = GetComponent<engine::Text>();
    if (!_timer)
        engine::Log::Error("The countdown label \"" + gameObject().name + "\" has no Text to write to");
    Refresh();
}

void CountdownLabel::Update() {
    // Real time: the end times are wall-clock times, so a slowed or paused game must not hold the
    // label back.
    _time += engine::Time::unscaledDeltaTime();
    if (_time < 1.0f) return;
    _time = 0;
    Refresh();
}

void CountdownLabel::Refresh() {
    std::string text = GetTimeLeft();
    if (engine::Text* label = _timer.Get()) label->SetText(std::move(text));
}

} // namespace tessara
