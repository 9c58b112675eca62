#pragma once
// One style definition: a complete colour theme of the game, read from a JSON asset in the resource
// folder "Styles" (one file per style). The members are named as the fields:
//
//     { "index": 0, "id": "sunrise", "styleName": "Sunrise", "description": "...",
//       "colorsByLayer": ["#E8553B", ...],
//       "backgroundColors": [ { "topColor": "#...", "middleColor": "#...", "bottomColor": "#..." }, ... ],
//       "boardTileColor1": "#...", "boardTileColor2": "#...",
//       "styleIcon": "images/styles/sunrise_icon.png", "styleBackground": "...",
//       "styleUnlockData": { ... } }
//
// Colours are either "#RRGGBB" / "#RRGGBBAA" texts (the form our assets use) or {"r","g","b","a"} objects
// of numbers 0..1 in which "a" may be left out (opaque). A usable
// definition has a non-empty id, at least one layer colour, at least two background gradients and both
// board colours; "styleUnlockData" is optional (absent or null: the style is always available).
// The images are paths relative to the assets folder and may be empty.

#include "progression/BackgroundColorSet.h"
#include "progression/StyleUnlockData.h"

#include "engine/math/Math.h"
#include "engine/platform/JsonRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct JsonAsset;
}

namespace tessara {

class StyleData {
public:
    StyleData() = default;

    // The definition in a style asset; null, with an error log naming the asset and the fault, when the
    // asset is not a usable definition. Used by engine::Resources::LoadAll<StyleData>.
    static std::shared_ptr<StyleData> FromAsset(const engine::JsonAsset& asset);
    // The definition in JSON; null with the reason in `error` when it is not usable.
    static std::shared_ptr<StyleData> FromJson(const engine::Json& json, std::string* error = nullptr);

    // Position in the style list, which is sorted by it.
    int Index() const { return index; }
    // Unique id; this is the text stored in the player record.
    const std::string& ID() const { return id; }
    const std::string& StyleName() const { return styleName; }
    // Shown for an unlocked style.
    const std::string& Description() const { return description; }
    // Block colour for each stack layer, bottom layer first (a copy).
    std::vector<engine::Color> ColorsByLayer() const { return colorsByLayer; }
    // The background gradients in the order they follow each other (a copy).
    std::vector<BackgroundColorSet> BackgroundColors() const { return backgroundColors; }
    // The two alternating colours of empty board cells.
    engine::Color BoardTileColor1() const { return boardTileColor1; }
    engine::Color BoardTileColor2() const { return boardTileColor2; }
    // Picker images: paths relative to the assets folder, empty when the style has none.
    const std::string& StyleIcon() const { return styleIcon; }
    const std::string& StyleBackground() const { return styleBackground; }
    // How the style is unlocked; null when it is always available.
    const tessara::StyleUnlockData* StyleUnlockData() const {
        return styleUnlockData ? &*styleUnlockData : nullptr;
    }

    // Replaces the colours (for authoring tools; the game itself never calls it).
    void OverrideData(std::vector<engine::Color> newColorsByLayer,
                      std::vector<BackgroundColorSet> newBackgroundColors, engine::Color newBoardTileColor1,
                      engine::Color newBoardTileColor2);

private:
    int index = 0;
    std::string id;
    std::string styleName;
    std::string description;
    std::vector<engine::Color> colorsByLayer;
    std::vector<BackgroundColorSet> backgroundColors;
    engine::Color boardTileColor1 = engine::Color::White();
    engine::Color boardTileColor2 = engine::Color::White();
    std::string styleIcon;
    std::string styleBackground;
    std::optional<tessara::StyleUnlockData> styleUnlockData;
};

} // namespace tessara
