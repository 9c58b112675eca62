/*
 * Checks how a mixer asset turns into linear gains and reverb sends per group, and how a playing
 * time in seconds is read from Ogg Vorbis bytes. The mixer tests parse JSON text into an asset,
 * build a mixer from it, move levels through the exposed parameters and read the effect back by
 * group index. An asset that breaks a rule of the format must give a null mixer, not a partly
 * built one.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

engine::JsonAsset Asset(const char* text) {
    return engine::JsonAsset{"Mixer", "Mixer", nlohmann::ordered_json::parse(text)};
}

const char* Mixer = R"({"groups": [{"name": "Music", "volume": -6},
                                   {"name": "AmbInGame", "parent": "Music", "volume": -6, "reverb": -10000},
                                   {"name": "SndFx"}],
                        "exposed": [{"name": "musicVol", "group": "Music"},
                                    {"name": "room", "group": "AmbInGame", "target": "reverb"}]})";

TEST(AudioMixerTest, GroupLevelsMultiplyDownTheChainAndMinusEightyIsSilence) {
    auto mixer = engine::AudioMixer::FromAsset(Asset(Mixer));
    ASSERT_NE(mixer, nullptr);
    const int inGame = mixer->IndexOf("AmbInGame");
    // Decibels add up along the parents: -6 of Music and -6 of its own make -12, a gain of about
    // 0.251.
    EXPECT_NEAR(mixer->Gain(inGame), std::pow(10.0f, -12.0f / 20), 1e-5);
    EXPECT_FLOAT_EQ(mixer->Gain(mixer->IndexOf("SndFx")), 1.0f);
    ASSERT_TRUE(mixer->SetFloat("musicVol", -80));
    // Exactly zero is expected. Plain conversion of -80 - 6 = -86 dB would still leave about
    // 0.00005.
    EXPECT_EQ(mixer->Gain(inGame), 0.0f);
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("musicVol", value));
    EXPECT_EQ(value, -80);
    EXPECT_FALSE(mixer->SetFloat("nothing", 1));
}

TEST(AudioMixerTest, TheReverbLevelIsInMillibelsAndReachesTheGroupsBelowIt) {
    auto mixer = engine::AudioMixer::FromAsset(Asset(Mixer));
    ASSERT_NE(mixer, nullptr);
    const int inGame = mixer->IndexOf("AmbInGame");
    EXPECT_EQ(mixer->ReverbSend(inGame), 0.0f);
    mixer->SetFloat("room", 0);
    EXPECT_FLOAT_EQ(mixer->ReverbSend(inGame), 1.0f);
    mixer->SetFloat("room", -2000);
    // A millibel is a hundredth of a decibel, so -2000 is -20 dB and 10^(-20/20) gives 0.1.
    EXPECT_NEAR(mixer->ReverbSend(inGame), 0.1f, 1e-6);
    EXPECT_EQ(mixer->ReverbSend(mixer->IndexOf("SndFx")), 0.0f);
}

TEST(AudioMixerTest, UnusableMixersAreRefused) {
    // In order: no groups, a group without a name, a name used twice, a parent listed after its
    // child, a volume that is no number, a parameter for an unknown group, and a reverb parameter
    // on a group without a reverb level.
    const char* cases[] = {
        R"({})",
        R"({"groups": [{"volume": 0}]})",
        R"({"groups": [{"name": "A"}, {"name": "A"}]})",
        R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
        R"({"groups": [{"name": "A", "volume": "loud"}]})",
        R"({"groups": [{"name": "A"}], "exposed": [{"name": "v", "group": "B"}]})",
        R"({"groups": [{"name": "A"}], "exposed": [{"name": "v", "group": "A", "target": "reverb"}]})",
    };
    for (const char* text : cases)
        EXPECT_EQ(engine::AudioMixer::FromAsset(Asset(text)), nullptr) << text;
}

TEST(AudioClipTest, TheLengthComesFromTheOggStreamItself) {
    std::ifstream in(std::string(TESSARA_SOURCE_ASSETS) + "/audio/music_game.ogg", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_NEAR(engine::OggVorbisLength(bytes.str()), 64.0, 0.01);
    // An Ogg page header alone takes 27 bytes, so 20 bytes cannot hold even one page.
    EXPECT_EQ(engine::OggVorbisLength(bytes.str().substr(0, 20)), 0);
    EXPECT_EQ(engine::OggVorbisLength("OggS but nothing else of a vorbis stream at all"), 0);
    EXPECT_EQ(engine::OggVorbisLength(""), 0);
}

} // namespace
