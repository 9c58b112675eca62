// Shows a screenshot the way a player with a colour-vision deficiency sees it:
//
//     tessara_colorsim IN.png OUT.png [protanopia|deuteranopia|tritanopia]
//
// Every pixel goes through the same simulation the style tests use (deuteranopia when none is named).

#include "progression/ColorVisionSimulation.h"

#include "engine/render/Png.h"

#include <array>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using tessara::ColorDeficiency;
using tessara::ColorVisionSimulation;

// Returns 2 for a wrong command line, 1 when a file cannot be read or written, and 0 once the
// picture is saved.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: tessara_colorsim IN.png OUT.png [protanopia|deuteranopia|tritanopia]\n";
        return 2;
    }
    ColorDeficiency deficiency = ColorDeficiency::Deuteranopia;
    // The name is looked up only when one was given; otherwise the default set above stays.
    if (argc == 4 && !ColorVisionSimulation::FromName(argv[3], deficiency)) {
        std::cerr << "unknown deficiency \"" << argv[3] << "\": use protanopia, deuteranopia or tritanopia\n";
        return 2;
    }
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    if (!engine::LoadPng(argv[1], rgba, width, height, &error)) {
        std::cerr << "cannot read " << argv[1] << ": " << error << "\n";
        return 1;
    }
    // Screenshots hold few distinct colours; each is simulated once.
    std::map<std::uint32_t, std::array<std::uint8_t, 3>> seen;
    // Four bytes make a pixel, and the bound keeps all four inside the buffer. The fourth is never
    // written, so transparency passes through unchanged.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Packs the colour into one number: 255, 128, 0 becomes 0xFF8000. The fourth byte is left
        // out, so pixels that differ only there share an entry.
        const std::uint32_t key =
            (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
        auto it = seen.find(key);
        if (it == seen.end()) {
            const engine::Color c{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
            const engine::Color s = ColorVisionSimulation::Simulate(c, deficiency);
            // Adding a half rounds to the nearest step: 0.25 gives 63.75, stored as 64, where
            // plain truncation would give 63. The value must lie between 0 and 1 to fit a byte.
            auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
            it = seen.emplace(key, std::array<std::uint8_t, 3>{byte(s.r), byte(s.g), byte(s.b)}).first;
        }
        rgba[i] = it->second[0];
        rgba[i + 1] = it->second[1];
        rgba[i + 2] = it->second[2];
    }
    if (!engine::SavePng(argv[2], rgba, width, height, &error)) {
        std::cerr << "cannot write " << argv[2] << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << argv[2] << " as seen with " << ColorVisionSimulation::Name(deficiency) << "\n";
    return 0;
}
