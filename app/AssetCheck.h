#pragma once
// Checks the game's assets before anything is built from them: the folder must hold the assets at all,
// and every configuration value and data asset must lie in its stated range. The game does not start
// on assets that fail (exit code 2), so a damaged or mistyped file never reaches the game as a value
// it cannot handle; each problem is one line naming the file, the field and the allowed range.

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace tessara {

class AssetCheck {
public:
    // Every problem found, one line each; empty when the assets are usable.
    static std::vector<std::string> Run(const engine::Resources& resources);
};

} // namespace tessara
