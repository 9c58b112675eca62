#pragma once
// Frame time of the running engine. Scaled values follow timeScale; unscaled and real ones do not.

namespace engine {

struct TimeState {
    float deltaTime = 0;         // scaled seconds of the current frame
    float unscaledDeltaTime = 0; // real seconds of the current frame
    double time = 0;             // scaled seconds since start
    double unscaledTime = 0;     // unscaled seconds since start
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    long long frameCount = 0;
};

// Static read access to the running engine's frame time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

} // namespace engine
