#pragma once
// A short message shown near the bottom of the screen over everything else, which fades out after a
// couple of seconds and then removes itself. A new toast replaces the one on screen. It never takes
// the pointer. Its time runs on unscaled time, so it also goes away while the game is paused.

#include "engine/scene/Component.h"

#include <string>

namespace engine {

class Toast : public Component {
public:
    static constexpr float ShortSeconds = 2.0f;
    static constexpr float LongSeconds = 3.5f;
    // Seconds of fading at the end of the shown time.
    static constexpr float FadeSeconds = 0.5f;

    // Shows `message` for `seconds` (fading included) in the running engine. Returns the toast.
    static Toast* Show(std::string message, float seconds = ShortSeconds);
    // The toast on screen, or null.
    static Toast* Current();

    const std::string& message() const { return message_; }
    float seconds() const { return seconds_; }
    // The toast's current opacity (1 until it starts fading).
    float alpha() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::string message_;
    float seconds_ = ShortSeconds;
    float elapsed_ = 0;
};

} // namespace engine
