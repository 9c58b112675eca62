/*
 * Builds a mixer from parsed JSON and works out the levels of its groups. FromAsset first reads
 * the groups, then turns parent names into indices, and returns the mixer only after the exposed
 * parameters check out too. Gain and ReverbSend walk those indices upwards at each call, so a
 * level changed through SetFloat counts from the next call on.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <cmath>

namespace engine {

namespace {

std::shared_ptr<AudioMixer> Refuse(const JsonAsset& asset, const std::string& why) {
    Log::Error("Audio mixer \"" + asset.path + "\" is unusable: " + why);
    return nullptr;
}

} // namespace

std::shared_ptr<AudioMixer> AudioMixer::FromAsset(const JsonAsset& asset) {
    const auto& data = asset.data;
    if (!data.is_object() || !data.contains("groups") || !data["groups"].is_array())
        return Refuse(asset, "it needs a \"groups\" list");
    auto mixer = std::make_shared<AudioMixer>();
    // Parent names by group index: parents[i] belongs to groups_[i], so both must grow together in
    // this loop.
    std::vector<std::string> parents;
    for (const auto& entry : data["groups"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            return Refuse(asset, "every group needs a \"name\"");
        AudioMixerGroup group;
        group.name = entry["name"].get<std::string>();
        // IndexOf returns the first match, so a second group of the same name could not be reached
        // by name.
        if (mixer->IndexOf(group.name) >= 0)
            return Refuse(asset, "the group \"" + group.name + "\" is named twice");
        if (entry.contains("volume")) {
            if (!entry["volume"].is_number())
                return Refuse(asset, "\"volume\" of " + group.name + " is not a number");
            group.volumeDb = entry["volume"].get<float>();
        }
        if (entry.contains("reverb")) {
            if (!entry["reverb"].is_number())
                return Refuse(asset, "\"reverb\" of " + group.name + " is not a number");
            // Set even for a level of -10000: the group then counts as having a reverb and hides a
            // parent's in ReverbSend.
            group.hasReverb = true;
            group.reverbMb = entry["reverb"].get<float>();
        }
        // A missing parent, or one that is not a string, leaves an empty name and so a top group.
        parents.push_back(entry.contains("parent") && entry["parent"].is_string()
                              ? entry["parent"].get<std::string>()
                              : std::string());
        mixer->groups_.push_back(group);
    }
    for (std::size_t i = 0; i < parents.size(); ++i) {
        if (parents[i].empty()) continue;
        // With Music at index 0 and AmbInGame at 1, AmbInGame may name Music (0 < 1), but Music
        // naming AmbInGame (1 >= 0) is refused.
        const int parent = mixer->IndexOf(parents[i]);
        // Parents come before their children, which also rules out loops.
        if (parent < 0 || parent >= static_cast<int>(i))
            return Refuse(asset, "the parent \"" + parents[i] + "\" of " + mixer->groups_[i].name +
                                     " must be a group listed before it");
        mixer->groups_[i].parent = parent;
    }
    if (data.contains("exposed") && data["exposed"].is_array()) {
        for (const auto& entry : data["exposed"]) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                !entry.contains("group") || !entry["group"].is_string())
                return Refuse(asset, "every exposed parameter needs a \"name\" and a \"group\"");
            Exposed exposed;
            exposed.name = entry["name"].get<std::string>();
            exposed.group = mixer->IndexOf(entry["group"].get<std::string>());
            exposed.reverb = entry.value("target", std::string("volume")) == "reverb";
            if (exposed.group < 0)
                return Refuse(asset, "the parameter " + exposed.name + " names no known group");
            // ReverbSend skips groups without a reverb, so such a parameter would change nothing.
            if (exposed.reverb && !mixer->groups_[static_cast<std::size_t>(exposed.group)].hasReverb)
                return Refuse(asset,
                              "the parameter " + exposed.name + " sets a reverb its group does not have");
            mixer->exposed_.push_back(exposed);
        }
    }
    return mixer;
}

int AudioMixer::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &groups_[static_cast<std::size_t>(index)];
}

// Leaves value untouched when no parameter matches; among equal names the first listed wins, as in
// SetFloat.
bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    for (const Exposed& e : exposed_) {
        if (e.name != parameter) continue;
        const AudioMixerGroup& group = groups_[static_cast<std::size_t>(e.group)];
        value = e.reverb ? group.reverbMb : group.volumeDb;
        return true;
    }
    return false;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    for (const Exposed& e : exposed_) {
        if (e.name != parameter) continue;
        AudioMixerGroup& group = groups_[static_cast<std::size_t>(e.group)];
        (e.reverb ? group.reverbMb : group.volumeDb) = value;
        return true;
    }
    return false;
}

// 20 dB is a factor of ten in amplitude: 0 dB gives 1, -6 dB about 0.501. At SilentDb the result
// is exactly 0, where the formula would still give 0.0001.
float AudioMixer::DbToGain(float db) {
    return db <= SilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// A group at -6 dB under a parent at -3 dB gives 0.501 * 0.708, about 0.355. An index of -1 gives
// 1; a non-negative one must lie inside groups_. The walk ends because a parent's index is smaller
// than its child's.
float AudioMixer::Gain(int group) const {
    float gain = 1;
    for (int g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent)
        gain *= DbToGain(groups_[static_cast<std::size_t>(g)].volumeDb);
    return gain;
}

float AudioMixer::ReverbSend(int group) const {
    for (int g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent) {
        const AudioMixerGroup& entry = groups_[static_cast<std::size_t>(g)];
        if (!entry.hasReverb) continue;
        // Millibels are hundredths of a decibel, hence 2000 where DbToGain has 20: -2000 gives
        // 0.1. The search ends at this group, so reverbs further up do not add in.
        return entry.reverbMb <= -10000 ? 0.0f : std::pow(10.0f, entry.reverbMb / 2000.0f);
    }
    return 0;
}

} // namespace engine
