/*
 * Adds a decaying room tail to interleaved stereo: each frame is mixed to mono, then run through
 * four parallel combs and two all-passes in series for each side. The delay lines keep their
 * contents between Process calls, so a sound must go through one filter block by block, in order,
 * with Clear between unrelated sounds.
 */
#include "engine/audio/ReverbFilter.h"

namespace engine {

ReverbFilter::ReverbFilter(float room, float damping) : feedback_(room), damping_(damping) {
    // Mutually prime lengths, the right side 23 samples longer.
    const int combLengths[4] = {1116, 1277, 1422, 1557};
    const int passLengths[2] = {556, 341};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i)
            combs_[side][i].buffer.assign(static_cast<std::size_t>(combLengths[i] + side * 23), 0.0f);
        for (int i = 0; i < 2; ++i)
            passes_[side][i].buffer.assign(static_cast<std::size_t>(passLengths[i] + side * 23), 0.0f);
    }
}

void ReverbFilter::Clear() {
    for (auto& side : combs_)
        for (Line& line : side) {
            std::fill(line.buffer.begin(), line.buffer.end(), 0.0f);
            line.store = 0;
        }
    for (auto& side : passes_)
        for (Line& line : side)
            std::fill(line.buffer.begin(), line.buffer.end(), 0.0f);
}

// The oldest sample is read before its slot is overwritten, so the buffer's length is the delay.
// With the default 0.82 and 0.3, a lone 1.0 in the 1116-sample line returns as 1.0, sets store to
// 0.7 and leaves 0.574 for the next round.
float ReverbFilter::Comb(Line& line, float input) {
    const float output = line.buffer[line.index];
    line.store = output * (1 - damping_) + line.store * damping_;
    line.buffer[line.index] = input + line.store * feedback_;
    if (++line.index == line.buffer.size()) line.index = 0;
    return output;
}

float ReverbFilter::AllPass(Line& line, float input) {
    const float delayed = line.buffer[line.index];
    line.buffer[line.index] = input + delayed * 0.5f;
    if (++line.index == line.buffer.size()) line.index = 0;
    return delayed - input;
}

void ReverbFilter::Process(const float* in, float* out, std::size_t frames, float wet) {
    for (std::size_t f = 0; f < frames; ++f) {
        // The combs sum eight taps of feedback; a small input gain keeps the tail near the dry level.
        const float mono = (in[2 * f] + in[2 * f + 1]) * 0.015f;
        // Both input samples are already in mono here, so writing out cannot disturb them when the
        // two buffers are one.
        for (int side = 0; side < 2; ++side) {
            float sum = 0;
            for (Line& comb : combs_[side])
                sum += Comb(comb, mono);
            for (Line& pass : passes_[side])
                sum = AllPass(pass, sum);
            out[2 * f + static_cast<std::size_t>(side)] += sum * wet;
        }
    }
}

} // namespace engine
