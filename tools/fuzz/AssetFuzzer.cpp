// libFuzzer target for the data assets: style, base shape, booster and stage definitions and the
// gameplay configuration. The first byte of an input picks the reader, the rest is the file's text.
// A definition that is accepted must be usable: its values lie in their stated ranges.

#include "core/ShapeDataObject.h"
#include "core/StageData.h"
#include "core/data/BoosterData.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "progression/StyleData.h"
#include "scenes/GameplayConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace tessara;

engine::JsonAsset AssetOf(const char* folder, engine::Json json) {
    return engine::JsonAsset{"Fuzzed", std::string(folder) + "/Fuzzed", std::move(json)};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoLevel(engine::LogLevel::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::Json json = engine::Json::parse(data + 1, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    switch (data[0] % 5) {
    case 0:
        (void)StyleData::FromJson(json, nullptr);
        break;
    case 1:
        if (auto shape = ShapeDataObject::FromAsset(AssetOf(ShapeDataObject::Folder, std::move(json))))
            (void)shape->Data();
        break;
    case 2:
        if (auto boosters = BoosterData::FromAsset(AssetOf(BoosterData::ResourcePath, std::move(json))))
            for (BoosterType type : {BoosterType::Drill, BoosterType::Detonator, BoosterType::Undo})
                (void)boosters->AmountOfUses(type);
        break;
    case 3:
        (void)StageData::FromJson(json, nullptr);
        break;
    default: {
        std::vector<std::string> errors;
        (void)GameplayConfig::FromJson(json, errors);
        break;
    }
    }
    return 0;
}
