#pragma once
// Placeholder: the tween library.
namespace engine {
class TweenManager {
public:
    void Tick(float, float) {}
};
} // namespace engine
