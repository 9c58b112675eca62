/*
 * Turns a style's JSON into a StyleData, or into null plus one reason. FromJson passes every
 * member through a single StrictReader, which remembers the first fault; reading mostly carries on
 * after it, and the result is dropped at the end if anything failed. FromAsset wraps this and logs
 * the reason with the asset's path.
 */
#include "progression/StyleData.h"

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <utility>

namespace tessara {

namespace {

using engine::Color;
using engine::Json;

// Reads the definition's members strictly: a member that is present with an unusable value is a fault
// of the asset and is reported by name, rather than silently left at its default.
class StrictReader {
public:
    explicit StrictReader(std::string* error) : error_(error) {}

    bool Failed() const { return failed_; }
    // Keeps the first reason only, so later faults, often consequences of the first, cannot
    // overwrite it. The caller may pass no error text; the failure is still remembered.
    void Fail(const std::string& reason) {
        if (failed_) return;
        failed_ = true;
        if (error_) *error_ = reason;
    }

    // An absent or null member leaves the field at its default; any other value must convert to
    // the field's type.
    template <class T>
    void Optional(const Json& object, const char* name, T& field) {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return;
        if (!engine::FromJsonValue(*it, field)) Fail(std::string("\"") + name + "\" has the wrong type");
    }

    // Writes `out` only when the whole colour is usable. `where` names the member in the error
    // text, for example "colorsByLayer"[2] for the third layer colour.
    void ReadColor(const Json& value, Color& out, const std::string& where) {
        if (value.is_string()) {
            if (!Color::FromHex(value.get<std::string>().c_str(), out))
                Fail(where + " is not a \"#RRGGBB\" or \"#RRGGBBAA\" colour");
            return;
        }
        if (value.is_object()) {
            // Alpha starts at 1, so an object without "a" is opaque.
            Color c(0, 0, 0, 1);
            bool ok = true;
            for (auto [key, component] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}) {
                auto it = value.find(key);
                if (it == value.end()) {
                    // Only "a" may be missing: {"r":1,"g":0.5,"b":0} is read as opaque, while
                    // {"r":1,"g":0.5} fails for want of "b".
                    ok = ok && std::string(key) == "a";
                    continue;
                }
                ok = ok && it->is_number() && engine::FromJsonValue(*it, *component);
            }
            if (ok)
                out = c;
            else
                Fail(where + " needs numbers \"r\", \"g\", \"b\" (and optionally \"a\")");
            return;
        }
        Fail(where + " is not a colour");
    }

    void RequiredColor(const Json& object, const char* name, Color& out) {
        auto it = object.find(name);
        if (it == object.end()) return Fail(std::string("\"") + name + "\" is missing");
        ReadColor(*it, out, std::string("\"") + name + "\"");
    }

    // An array member; each element goes through `readElement(element, where)`.
    template <class Fn>
    void Array(const Json& object, const char* name, Fn readElement) {
        auto it = object.find(name);
        if (it == object.end()) return Fail(std::string("\"") + name + "\" is missing");
        if (!it->is_array()) return Fail(std::string("\"") + name + "\" is not an array");
        // Stops at the first fault, and reads no element at all when an earlier member has already
        // failed.
        for (std::size_t i = 0; i < it->size() && !failed_; ++i)
            readElement((*it)[i], std::string("\"") + name + "\"[" + std::to_string(i) + "]");
    }

private:
    // Not owned and may be null; it has to outlive the reader.
    std::string* error_;
    bool failed_ = false;
};

// An empty result stands for both "no unlock data" and "not an object"; only the reader's failed
// state tells them apart.
std::optional<StyleUnlockData> ReadUnlockData(const Json& object, StrictReader& reader) {
    auto it = object.find("styleUnlockData");
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_object()) {
        reader.Fail("\"styleUnlockData\" is not an object");
        return std::nullopt;
    }
    StyleUnlockData unlock;
    reader.Optional(*it, "kind", unlock.kind);
    // A "kind" of the wrong type also arrives here empty, but its type fault was reported first
    // and is the one kept.
    if (unlock.kind.empty()) reader.Fail("\"styleUnlockData\" needs a \"kind\"");
    reader.Optional(*it, "unlockDescription", unlock.unlockDescription);
    reader.Optional(*it, "targetClearRowCount", unlock.targetClearRowCount);
    reader.Optional(*it, "targetScore", unlock.targetScore);
    reader.Optional(*it, "canUseItems", unlock.canUseItems);
    reader.Optional(*it, "targetFriendCount", unlock.targetFriendCount);
    return unlock;
}

} // namespace

std::shared_ptr<StyleData> StyleData::FromJson(const Json& json, std::string* error) {
    StrictReader reader(error);
    if (!json.is_object()) {
        reader.Fail("a style definition must be a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<StyleData>();
    reader.Optional(json, "index", data->index);
    reader.Optional(json, "id", data->id);
    reader.Optional(json, "styleName", data->styleName);
    reader.Optional(json, "description", data->description);
    reader.Optional(json, "styleIcon", data->styleIcon);
    reader.Optional(json, "styleBackground", data->styleBackground);
    if (!reader.Failed() && data->id.empty()) reader.Fail("\"id\" is missing or empty");

    reader.Array(json, "colorsByLayer", [&](const Json& element, const std::string& where) {
        Color c;
        reader.ReadColor(element, c, where);
        // Pushed even when the colour was unusable, which does no harm because the failed reader
        // makes FromJson return null.
        data->colorsByLayer.push_back(c);
    });
    // An empty array passes the reader without a fault, so the minimum is checked separately.
    if (!reader.Failed() && data->colorsByLayer.empty())
        reader.Fail("\"colorsByLayer\" needs at least one colour");

    reader.Array(json, "backgroundColors", [&](const Json& element, const std::string& where) {
        if (!element.is_object()) return reader.Fail(where + " is not a gradient object");
        BackgroundColorSet set;
        reader.RequiredColor(element, "topColor", set.topColor);
        reader.RequiredColor(element, "middleColor", set.middleColor);
        reader.RequiredColor(element, "bottomColor", set.bottomColor);
        data->backgroundColors.push_back(set);
    });
    // The background always blends between two neighbouring gradients.
    if (!reader.Failed() && data->backgroundColors.size() < 2)
        reader.Fail("\"backgroundColors\" needs at least two gradients");

    reader.RequiredColor(json, "boardTileColor1", data->boardTileColor1);
    reader.RequiredColor(json, "boardTileColor2", data->boardTileColor2);
    data->styleUnlockData = ReadUnlockData(json, reader);
    // A fault anywhere discards the whole definition; a half-read style never reaches the caller.
    return reader.Failed() ? nullptr : data;
}

std::shared_ptr<StyleData> StyleData::FromAsset(const engine::JsonAsset& asset) {
    std::string error;
    std::shared_ptr<StyleData> data = FromJson(asset.data, &error);
    if (!data) engine::Log::Error("Style asset \"" + asset.path + "\" is not usable: " + error);
    return data;
}

// Takes the lists by value and moves them in. The minimums FromJson enforces, one layer colour and
// two gradients, are not checked again here, so the caller has to keep them.
void StyleData::OverrideData(std::vector<Color> newColorsByLayer,
                             std::vector<BackgroundColorSet> newBackgroundColors, Color newBoardTileColor1,
                             Color newBoardTileColor2) {
    colorsByLayer = std::move(newColorsByLayer);
    backgroundColors = std::move(newBackgroundColors);
    boardTileColor1 = newBoardTileColor1;
    boardTileColor2 = newBoardTileColor2;
}

} // namespace tessara
