#pragma once
// The audio mixer: named groups that sources play into, each with its own level in decibels and an
// optional parent whose level multiplies in, plus exposed parameters that set a group's level or its
// reverb by name. It is a data asset ("Mixer"):
//     {"groups": [{"name": "Music", "volume": -3}, {"name": "AmbInGame", "parent": "Music",
//                  "volume": -6, "reverb": -10000}, ...],
//      "exposed": [{"name": "musicVol", "group": "Music", "target": "volume"}, ...]}
// Levels of -80 dB and below are silence. A reverb level is in millibels like a room level:
// 0 is the full effect, -10000 none.

#include "engine/platform/JsonRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct JsonAsset;

struct AudioMixerGroup {
    std::string name;
    int parent = -1;         // index into the mixer's groups, -1 for a top group
    float volumeDb = 0;      // the group's own level
    bool hasReverb = false;  // a reverb sits on this group's path
    float reverbMb = -10000; // its level
};

class AudioMixer {
public:
    static constexpr float SilentDb = -80;

    // The mixer described by a "Mixer" asset; nullptr with a log line naming what is wrong.
    static std::shared_ptr<AudioMixer> FromAsset(const JsonAsset& asset);

    // The group named `name`, or nullptr.
    const AudioMixerGroup* FindGroup(const std::string& name) const;
    int IndexOf(const std::string& name) const;
    const std::vector<AudioMixerGroup>& groups() const { return groups_; }

    // An exposed parameter's value; false when no parameter has that name.
    bool GetFloat(const std::string& parameter, float& value) const;
    // Sets an exposed parameter; false when no parameter has that name.
    bool SetFloat(const std::string& parameter, float value);

    // The linear gain of a group: its level times every parent's (0 when any of them is at -80 dB).
    float Gain(int group) const;
    // The linear level of the reverb on a group's path (the nearest group up the chain that has one).
    float ReverbSend(int group) const;

    static float DbToGain(float db);

private:
    struct Exposed {
        std::string name;
        int group = -1;
        bool reverb = false;
    };
    std::vector<AudioMixerGroup> groups_;
    std::vector<Exposed> exposed_;
};

} // namespace engine
