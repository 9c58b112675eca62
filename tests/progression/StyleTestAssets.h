#pragma once
// A throw-away assets folder holding style definitions, for tests that need their own set of styles.

#include "engine/PlatformTempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessara::testing {

class StyleTestAssets {
public:
    // The folder is made by mkdtemp, so test processes running side by side can never share one
    // (a name made from a clock reading could: one test then loaded or deleted another's styles).
    StyleTestAssets() : root_(folder_.path()) {
        std::filesystem::create_directories(root_ / "Resources" / "Styles");
    }
    StyleTestAssets(const StyleTestAssets&) = delete;
    StyleTestAssets& operator=(const StyleTestAssets&) = delete;

    std::string Root() const { return root_.string(); }

    // A minimal usable definition with the given index and id.
    static nlohmann::json Definition(int index, const std::string& id) {
        auto gradient =
            nlohmann::json{{"topColor", "#FFFFFF"}, {"middleColor", "#808080"}, {"bottomColor", "#000000"}};
        return {{"index", index},
                {"id", id},
                {"styleName", "Style " + id},
                {"description", "About " + id},
                {"colorsByLayer", {"#FF0000", "#00FF00"}},
                {"backgroundColors", {gradient, gradient}},
                {"boardTileColor1", "#202020"},
                {"boardTileColor2", "#282828"}};
    }

    // Writes Resources/Styles/<fileName>.json; files load in name order.
    void Write(const std::string& fileName, const nlohmann::json& definition) const {
        WriteText(fileName, definition.dump(2));
    }
    void WriteText(const std::string& fileName, const std::string& text) const {
        std::ofstream(root_ / "Resources" / "Styles" / (fileName + ".json")) << text;
    }

private:
    engine::testing::TempFolder folder_;
    std::filesystem::path root_;
};

} // namespace tessara::testing
