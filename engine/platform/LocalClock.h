#pragma once
// The device's clock as local and universal date-times. Tests inject "now" with SetOverride, so
// cooldowns, offers and gift dates can be tested without waiting.

#include "engine/platform/DateTime.h"

#include <functional>

namespace engine {

class LocalClock {
public:
    LocalClock() = default;

    // The local date-time now (the device's time zone), or the override's answer.
    DateTime Now() const;
    // Universal time now. An injected clock has no zone, so with an override this equals Now().
    DateTime UtcNow() const;

    void SetOverride(std::function<DateTime()> now) { override_ = std::move(now); }
    void ClearOverride() { override_ = nullptr; }
    bool HasOverride() const { return static_cast<bool>(override_); }

private:
    std::function<DateTime()> override_;
};

} // namespace engine
