#pragma once
// A small stereo room reverb: four parallel damped comb filters into two all-passes per side, with
// slightly different delay lengths left and right so the tail is wide. Used live on the mixer's reverb
// path and offline by the sound generator. Delay lengths are for 44.1 kHz.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class ReverbFilter {
public:
    explicit ReverbFilter(float room = 0.82f, float damping = 0.3f);

    // Adds the reverberation of `in` (interleaved stereo, `frames` frames) into `out`, scaled by `wet`.
    // `in` and `out` may be the same buffer only when the caller wants the dry signal kept.
    void Process(const float* in, float* out, std::size_t frames, float wet);
    // Forgets the tail.
    void Clear();

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0;
    };
    float Comb(Line& line, float input);
    static float AllPass(Line& line, float input);

    Line combs_[2][4];
    Line passes_[2][2];
    float feedback_;
    float damping_;
};

} // namespace engine
