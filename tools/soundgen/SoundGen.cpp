// Makes every sound of the game from synthesis alone and writes them as Ogg Vorbis files:
//     tessara_soundgen OUTPUT_FOLDER
// scripts/make-sounds.sh builds and runs it into assets/audio/. The output is the same on every run.
//
// Everything sits in A minor (A C D E G, with F for the progressions) so that effects played over either
// music loop stay in key. Loops are rendered with their reverb tails folded back onto their starts, so
// they repeat without a click.

#include "Synth.h"

#include "engine/audio/ReverbFilter.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace soundgen;

namespace {

using Buffer = std::vector<float>;

Buffer Mono(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * SampleRate), 0.0f);
}
Buffer Stereo(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * SampleRate) * 2, 0.0f);
}

// Adds fn(t) for t in [0, seconds) at `start` seconds into a mono buffer.
void AddMono(Buffer& out, double start, double seconds, const std::function<double(double)>& fn) {
    const auto first = static_cast<std::size_t>(start * SampleRate);
    const auto count = static_cast<std::size_t>(seconds * SampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
        out[first + i] += static_cast<float>(fn(static_cast<double>(i) / SampleRate));
}

// The same for a stereo buffer, wrapping past the end back to the start (loops), with a pan in [-1, 1].
void AddLooped(Buffer& out, double start, double seconds, double pan,
               const std::function<double(double)>& fn) {
    const std::size_t frames = out.size() / 2;
    const auto first = static_cast<std::size_t>(start * SampleRate);
    const auto count = static_cast<std::size_t>(seconds * SampleRate);
    const double left = std::cos((pan + 1) * Pi / 4), right = std::sin((pan + 1) * Pi / 4);
    for (std::size_t i = 0; i < count; ++i) {
        const double v = fn(static_cast<double>(i) / SampleRate);
        const std::size_t f = (first + i) % frames;
        out[2 * f] += static_cast<float>(v * left);
        out[2 * f + 1] += static_cast<float>(v * right);
    }
}

void Normalise(Buffer& buffer, double peak) {
    float highest = 0;
    for (float s : buffer)
        highest = std::max(highest, std::abs(s));
    if (highest <= 0) return;
    const float gain = static_cast<float>(peak / highest);
    for (float& s : buffer)
        s *= gain;
}

// Short fades at both ends so a one-shot never starts or stops on a step.
void Edges(Buffer& buffer, int channels) {
    const std::size_t frames = buffer.size() / static_cast<std::size_t>(channels);
    const std::size_t ramp = std::min<std::size_t>(frames / 4, SampleRate / 500);
    for (std::size_t f = 0; f < ramp; ++f)
        for (int c = 0; c < channels; ++c) {
            const float g = static_cast<float>(f) / static_cast<float>(ramp);
            buffer[f * channels + c] *= g;
            buffer[(frames - 1 - f) * channels + c] *= g;
        }
}

// Reverb over a whole loop: run it twice so the tail of the end is already ringing at the start.
void LoopReverb(Buffer& loop, double wet) {
    engine::ReverbFilter reverb;
    const std::size_t frames = loop.size() / 2;
    Buffer warm(loop.size(), 0.0f);
    reverb.Process(loop.data(), warm.data(), frames, 0); // the first pass fills the delay lines
    Buffer tail(loop.size(), 0.0f);
    reverb.Process(loop.data(), tail.data(), frames, static_cast<float>(wet));
    for (std::size_t i = 0; i < loop.size(); ++i)
        loop[i] += tail[i];
}

// A soft electric-piano-like tone: two sines, the upper one a bright octave that fades faster.
double Keys(double t, double freq, double decay) {
    return Pluck(t, 0.004, decay) *
           (std::sin(2 * Pi * freq * t) + 0.35 * std::exp(-t * 6) * std::sin(4 * Pi * freq * t));
}

// A warm pad: three detuned triangle-ish partials through a slow swell.
double PadTone(double t, double freq, double length) {
    double v = 0;
    for (double detune : {-0.004, 0.0, 0.005}) {
        const double f = freq * (1 + detune);
        v += std::sin(2 * Pi * f * t) + 0.2 * std::sin(6 * Pi * f * t) / 3;
    }
    return v / 3 * Pad(t, length, 0.9, 1.2);
}

// Chords of the progressions as semitone offsets from A4: Am, F, C, G.
const std::vector<std::vector<int>> Progression = {
    {-12, -9, -5}, {-16, -12, -9}, {-21, -17, -14}, {-14, -10, -7}};
const int Roots[] = {-24, -28, -33, -26};

Buffer MenuMusic() {
    // 90 beats a minute, 2-bar chords, 12 bars to a cycle of the progression... 96 beats = 64 s.
    const double beat = 60.0 / 90.0;
    const int beats = 96;
    Buffer out = Stereo(beat * beats);
    for (int bar = 0; bar < beats / 4; ++bar) {
        const int chord = (bar / 2) % 4;
        const double start = bar * 4 * beat;
        if (bar % 2 == 0)
            for (int n : Progression[chord])
                AddLooped(out, start, 8 * beat + 2.5, 0.0,
                          [=](double t) { return 0.10 * PadTone(t, Note(n), 8 * beat - 0.4); });
        // A gentle arpeggio in eighths on the chord, an octave up.
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            const int n = Progression[chord][pattern[e]] + 12 + ((bar % 4 == 3 && e == 7) ? 2 : 0);
            const double pan = (e % 2 ? 0.35 : -0.35);
            AddLooped(out, start + e * beat / 2, 2.0, pan,
                      [=](double t) { return 0.06 * Keys(t, Note(n), 0.45); });
        }
        AddLooped(out, start, 4 * beat + 0.5, 0.0, [=](double t) {
            return 0.12 * Pluck(t, 0.02, 1.4) * std::sin(2 * Pi * Note(Roots[chord]) * t);
        });
    }
    LoopReverb(out, 0.5);
    Normalise(out, 0.5);
    return out;
}

Buffer GameMusic() {
    // 120 beats a minute, one chord a bar, 32 bars = 64 s; a soft pulse under keys and bass.
    const double beat = 0.5;
    const int bars = 32;
    Buffer out = Stereo(beat * 4 * bars);
    Noise noise(7);
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = bar % 4;
        const double start = bar * 4 * beat;
        for (int n : Progression[chord])
            AddLooped(out, start, 4 * beat + 1.5, 0.0,
                      [=](double t) { return 0.06 * PadTone(t, Note(n), 4 * beat - 0.3); });
        for (int b = 0; b < 4; ++b) {
            const double at = start + b * beat;
            // Kick: a falling sine thump on every beat.
            AddLooped(out, at, 0.3, 0.0, [](double t) {
                return 0.35 * std::exp(-t * 18) * std::sin(2 * Pi * (55 + 80 * std::exp(-t * 30)) * t);
            });
            // Hat on the off-beat: a short burst of bright noise.
            std::vector<double> burst(static_cast<std::size_t>(0.05 * SampleRate));
            for (auto& s : burst)
                s = noise.Next();
            AddLooped(out, at + beat / 2, 0.05, 0.25, [burst](double t) {
                const auto i = std::min(burst.size() - 1, static_cast<std::size_t>(t * SampleRate));
                const double prev = i ? burst[i - 1] : 0.0;
                return 0.05 * std::exp(-t * 70) * (burst[i] - prev);
            });
            // Bass on the root, with a step up on the last eighth of odd bars.
            const int root = Roots[chord] + ((b == 3 && bar % 2) ? 7 : 0);
            AddLooped(out, at, beat, 0.0, [=](double t) {
                return 0.14 * Pluck(t, 0.005, 0.25) * std::tanh(1.5 * std::sin(2 * Pi * Note(root) * t));
            });
        }
        const int pattern[8] = {0, 2, 1, 2, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            const int n = Progression[chord][pattern[e]] + 12;
            AddLooped(out, start + e * beat / 2, 1.2, e % 2 ? 0.4 : -0.4,
                      [=](double t) { return 0.05 * Keys(t, Note(n), 0.25); });
        }
    }
    LoopReverb(out, 0.3);
    Normalise(out, 0.55);
    return out;
}

// A bed of filtered wind with a low drone; crossfaded into itself so it loops cleanly.
Buffer Ambience(double seconds, double cutoff, int drone, std::uint32_t seed) {
    const double fade = 3.0;
    Buffer raw = Stereo(seconds + fade);
    Noise noise(seed);
    StateVariable filter[2];
    const std::size_t frames = raw.size() / 2;
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / SampleRate;
        for (int c = 0; c < 2; ++c) {
            filter[c].Set(cutoff * (1 + 0.4 * std::sin(2 * Pi * t / (7.5 + c * 2.3))), 1.5);
            filter[c].Process(noise.Next());
            raw[2 * f + c] =
                static_cast<float>(0.5 * filter[c].band() + 0.08 * std::sin(2 * Pi * Note(drone) * t + c) *
                                                                (0.7 + 0.3 * std::sin(2 * Pi * t / 11)));
        }
    }
    Buffer out = Stereo(seconds);
    const std::size_t loopFrames = out.size() / 2, fadeFrames = static_cast<std::size_t>(fade * SampleRate);
    for (std::size_t f = 0; f < loopFrames; ++f)
        for (int c = 0; c < 2; ++c) {
            double v = raw[2 * f + c];
            if (f < fadeFrames) {
                const double g = static_cast<double>(f) / static_cast<double>(fadeFrames);
                v = v * std::sqrt(g) + raw[2 * (f + loopFrames) + c] * std::sqrt(1 - g);
            }
            out[2 * f + c] = static_cast<float>(v);
        }
    Normalise(out, 0.35);
    return out;
}

// A wooden knock for a placement, tuned to a note of the scale.
Buffer Place(int note) {
    Buffer out = Mono(0.22);
    Noise noise(static_cast<std::uint32_t>(100 + note));
    LowPass lp;
    lp.SetCutoff(2500);
    AddMono(out, 0, 0.22, [&](double t) {
        const double body =
            std::exp(-t * 28) * std::sin(2 * Pi * Note(note) * (1 + 0.3 * std::exp(-t * 60)) * t);
        const double click = std::exp(-t * 300) * lp.Process(noise.Next());
        return 0.8 * body + 0.5 * click;
    });
    Normalise(out, 0.8);
    Edges(out, 1);
    return out;
}

// A rising chime for a line clear: more notes and brighter partials for more lines.
Buffer Clear(int lines) {
    const int notes[] = {0, 3, 7, 12, 15};
    const double step = 0.07;
    const double length = 0.9 + step * lines;
    Buffer out = Mono(length);
    for (int i = 0; i <= lines; ++i) {
        const double freq = Note(notes[i] + 3);
        const double bright = 0.2 + 0.2 * lines;
        AddMono(out, i * step, length - i * step, [=](double t) {
            const double mod = bright * std::exp(-t * 5) * std::sin(2 * Pi * freq * 3.5 * t);
            return Pluck(t, 0.003, 0.35) * std::sin(2 * Pi * freq * t + mod);
        });
    }
    Normalise(out, 0.7);
    Edges(out, 1);
    return out;
}

// Band-passed noise whose centre sweeps from `from` to `to` Hz.
Buffer Swoosh(double seconds, double from, double to, std::uint32_t seed, double peak) {
    Buffer out = Mono(seconds);
    Noise noise(seed);
    StateVariable filter;
    AddMono(out, 0, seconds, [&](double t) {
        const double k = t / seconds;
        filter.Set(from * std::pow(to / from, k), 3);
        filter.Process(noise.Next());
        return filter.band() * std::sin(Pi * k);
    });
    Normalise(out, peak);
    Edges(out, 1);
    return out;
}

Buffer StageUp() {
    Buffer out = Mono(1.6);
    const int notes[] = {0, 3, 7, 12};
    for (int i = 0; i < 4; ++i)
        AddMono(out, i * 0.09, 1.6 - i * 0.09, [=](double t) {
            const double f = Note(notes[i]);
            return Pluck(t, 0.002, 0.6) *
                   std::sin(2 * Pi * f * t + 1.2 * std::exp(-t * 3) * std::sin(2 * Pi * f * 2 * t));
        });
    Normalise(out, 0.7);
    Edges(out, 1);
    return out;
}

Buffer GameOver() {
    Buffer out = Mono(2.4);
    const int notes[] = {7, 3, 0, -5};
    for (int i = 0; i < 4; ++i)
        AddMono(out, i * 0.28, 2.4 - i * 0.28,
                [=](double t) { return Keys(t, Note(notes[i] - 12), i == 3 ? 1.0 : 0.5); });
    Normalise(out, 0.7);
    Edges(out, 1);
    return out;
}

// The new-high-score fanfare: a quick rise through C major into a held chord (C is A minor's relative
// major, so it still sits with the music).
Buffer Highscore() {
    Buffer out = Mono(2.2);
    const int rise[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        AddMono(out, i * 0.1, 0.5, [=](double t) { return 0.6 * Keys(t, Note(rise[i]), 0.18); });
    for (int n : {3, 7, 10, 15})
        AddMono(out, 0.4, 1.8, [=](double t) {
            const double f = Note(n);
            const double brass =
                std::sin(2 * Pi * f * t + 0.8 * std::sin(2 * Pi * f * t) * Pad(t, 1.2, 0.05, 0.4));
            return 0.3 * brass * Pad(t, 1.1, 0.04, 0.5);
        });
    Normalise(out, 0.75);
    Edges(out, 1);
    return out;
}

Buffer Bomb() {
    Buffer out = Mono(1.2);
    Noise noise(41);
    LowPass lp;
    AddMono(out, 0, 1.2, [&](double t) {
        lp.SetCutoff(200 + 3000 * std::exp(-t * 12));
        const double rumble = lp.Process(noise.Next()) * std::exp(-t * 4);
        const double thump = std::exp(-t * 6) * std::sin(2 * Pi * (45 + 60 * std::exp(-t * 10)) * t);
        return 1.4 * rumble + 0.8 * thump;
    });
    Normalise(out, 0.85);
    Edges(out, 1);
    return out;
}

// The drill: a buzzing saw that spins up (start) or grinds (activate).
Buffer Drill(bool activate) {
    const double seconds = activate ? 0.7 : 0.45;
    Buffer out = Mono(seconds);
    Noise noise(activate ? 52 : 51);
    LowPass lp;
    lp.SetCutoff(1800);
    double phase = 0;
    AddMono(out, 0, seconds, [&](double t) {
        const double k = t / seconds;
        const double freq = activate ? 110 + 15 * std::sin(2 * Pi * 23 * t) : 80 + 140 * k;
        phase += freq / SampleRate;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        const double grit = activate ? 0.5 * noise.Next() : 0.1 * noise.Next();
        return lp.Process(saw + grit) * std::sin(Pi * std::min(1.0, k * 1.2));
    });
    Normalise(out, 0.55);
    Edges(out, 1);
    return out;
}

Buffer DetonatorStart() {
    Buffer out = Mono(0.4);
    for (int i = 0; i < 2; ++i)
        AddMono(out, i * 0.16, 0.12,
                [=](double t) { return Pluck(t, 0.003, 0.04) * std::sin(2 * Pi * Note(19) * t); });
    Normalise(out, 0.5);
    Edges(out, 1);
    return out;
}

Buffer DetonatorActivate() {
    Buffer out = Swoosh(0.5, 300, 4000, 61, 0.5);
    AddMono(out, 0, 0.05, [](double t) { return 0.5 * std::exp(-t * 120) * std::sin(2 * Pi * 1800 * t); });
    Normalise(out, 0.6);
    Edges(out, 1);
    return out;
}

Buffer Undo() {
    Buffer out = Swoosh(0.35, 3000, 400, 71, 0.35);
    AddMono(out, 0.18, 0.5, [](double t) { return 0.3 * Keys(t, Note(3), 0.18); });

    Normalise(out, 0.6);
    Edges(out, 1);
    return out;
}

Buffer Click() {
    Buffer out = Mono(0.06);
    AddMono(out, 0, 0.06, [](double t) { return std::exp(-t * 90) * std::sin(2 * Pi * Note(15) * t); });
    Normalise(out, 0.5);
    Edges(out, 1);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessara_soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Item {
        const char* name;
        std::function<Buffer()> make;
        int channels;
        float quality;
    };
    const Item items[] = {
        {"music_menu", MenuMusic, 2, 0.1f},
        {"music_game", GameMusic, 2, 0.1f},
        {"amb_menu", [] { return Ambience(30, 500, -33, 11); }, 2, 0.0f},
        {"amb_game", [] { return Ambience(30, 900, -36, 13); }, 2, 0.0f},
        {"place_1", [] { return Place(-12); }, 1, 0.3f},
        {"place_2", [] { return Place(-9); }, 1, 0.3f},
        {"place_3", [] { return Place(-7); }, 1, 0.3f},
        {"place_4", [] { return Place(-5); }, 1, 0.3f},
        {"clear_1", [] { return Clear(1); }, 1, 0.3f},
        {"clear_2", [] { return Clear(2); }, 1, 0.3f},
        {"clear_3", [] { return Clear(3); }, 1, 0.3f},
        {"clear_4", [] { return Clear(4); }, 1, 0.3f},
        {"turn", [] { return Swoosh(0.35, 500, 2500, 31, 0.5); }, 1, 0.3f},
        {"stage_up", StageUp, 1, 0.3f},
        {"game_over", GameOver, 1, 0.3f},
        {"bomb", Bomb, 1, 0.3f},
        {"highscore", Highscore, 1, 0.3f},
        {"drill_start", [] { return Drill(false); }, 1, 0.3f},
        {"drill_activate", [] { return Drill(true); }, 1, 0.3f},
        {"detonator_start", DetonatorStart, 1, 0.3f},
        {"detonator_activate", DetonatorActivate, 1, 0.3f},
        {"undo", Undo, 1, 0.3f},
        {"click", Click, 1, 0.3f},
    };
    for (const Item& item : items) {
        const std::string path = folder + "/" + item.name + ".ogg";
        if (!WriteOgg(path.c_str(), item.make(), item.channels, item.quality)) return 1;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
