#pragma once
// Small synthesis toolkit for the game's sounds: every sound is made from oscillators, noise and
// filters, so the audio folder can be rebuilt from this source alone. Buffers are float samples in
// [-1, 1] at SampleRate; stereo buffers interleave left and right.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int SampleRate = 44100;
inline constexpr double Pi = 3.14159265358979323846;

// Equal temperament from A4 = 440 Hz; `semitones` counts from A4.
inline double Note(double semitones) {
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

// A deterministic noise source (xorshift), so regenerating gives the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ / 4294967295.0) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    void SetCutoff(double cutoff) { a_ = 1.0 - std::exp(-2.0 * Pi * cutoff / SampleRate); }
    double Process(double x) { return y_ += a_ * (x - y_); }

private:
    double a_ = 1;
    double y_ = 0;
};

// Resonant state-variable filter (band- and low-pass outputs).
class StateVariable {
public:
    void Set(double cutoff, double q) {
        f_ = 2.0 * std::sin(Pi * std::min(cutoff, SampleRate / 6.0) / SampleRate);
        damp_ = 1.0 / q;
    }
    void Process(double x) {
        low_ += f_ * band_;
        const double high = x - low_ - damp_ * band_;
        band_ += f_ * high;
    }
    double low() const { return low_; }
    double band() const { return band_; }

private:
    double f_ = 0.1, damp_ = 1, low_ = 0, band_ = 0;
};

// Attack-decay envelope with an exponential tail: 0 before `start`, a linear rise over `attack`
// seconds, then exp(-t / decay).
inline double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack-sustain-release over a note of `length` seconds (release after the end).
inline double Pad(double t, double length, double attack, double release) {
    if (t < 0) return 0;
    double level = t < attack ? t / attack : 1.0;
    if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
    return level;
}

// Writes a float buffer as an Ogg Vorbis file with a fixed stream serial, so the output is the same
// on every run. Returns false with a message on stderr when the file cannot be written.
bool WriteOgg(const char* path, const std::vector<float>& samples, int channels, float quality);

} // namespace soundgen
