#pragma once
// The data asset that holds one base shape definition (a JSON file of the "BaseShapeData" resource
// folder, {"data": {...ShapeData members...}}). The asset's file name is the definition's name.

#include "core/data/ShapeData.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <string>

namespace tessara {

class ShapeDataObject {
public:
    // Resource folder of the base definitions.
    static constexpr const char* Folder = "BaseShapeData";

    ShapeDataObject(std::string assetName, ShapeDataPtr data);

    // The definition, named after the asset; the same object every time.
    const ShapeDataPtr& Data();
    const std::string& AssetName() const { return assetName_; }

    // Loader for engine::Resources. A definition that cannot be built into a shape is logged with the
    // reason and gives nullptr, so the folder loads without it.
    static std::shared_ptr<ShapeDataObject> FromAsset(const engine::JsonAsset& asset);

private:
    std::string assetName_;
    ShapeDataPtr data_;
};

} // namespace tessara
