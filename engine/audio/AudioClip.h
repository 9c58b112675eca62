#pragma once
// A sound file of the assets (Ogg Vorbis), known by its path and length. The decoded samples belong to
// the audio backend; without a device a clip still knows its length, so everything timed by clips
// (a one-shot ending, a click sound outliving its button) runs the same with or without sound.

#include <string>

namespace engine {

struct AudioClip {
    std::string name;  // the file name without its folder and extension ("click")
    std::string path;  // the asset path ("audio/click.ogg")
    double length = 0; // seconds
    int sound = -1;    // the backend's decoded copy, -1 when none
};

// The length in seconds of an Ogg Vorbis stream held in `bytes`: the last page's sample position over
// the sample rate of the identification header. 0 when the bytes are not a readable Ogg Vorbis stream.
double OggVorbisLength(const std::string& bytes);

} // namespace engine
