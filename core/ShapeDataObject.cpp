/*
 * Turns a parsed JSON asset into a shape definition, rejecting one that fails validation, and
 * keeps the definition's name tied to the asset's.
 */
#include "core/ShapeDataObject.h"

#include "engine/platform/Log.h"

namespace tessara {

// A null definition is replaced by a default one, so Data() can dereference data_ unchecked.
ShapeDataObject::ShapeDataObject(std::string assetName, ShapeDataPtr data)
    : assetName_(std::move(assetName)), data_(data ? std::move(data) : std::make_shared<ShapeData>()) {}

const ShapeDataPtr& ShapeDataObject::Data() {
    // Written again on each call, so a name changed through the shared pointer does not last.
    data_->name = assetName_;
    return data_;
}

std::shared_ptr<ShapeDataObject> ShapeDataObject::FromAsset(const engine::JsonAsset& asset) {
    const engine::Json* member =
        asset.data.is_object() && asset.data.contains("data") ? &asset.data["data"] : nullptr;
    if (!member || !member->is_object()) {
        engine::Log::Error("Shape asset " + asset.path + " needs a \"data\" object with the definition");
        return nullptr;
    }
    auto data = std::make_shared<ShapeData>();
    engine::FromJsonValue(*member, *data);
    data->name = asset.name;
    std::string error;
    if (!data->Validate(&error)) {
        engine::Log::Error("Shape asset " + asset.path + " is not usable: " + error);
        return nullptr;
    }
    return std::make_shared<ShapeDataObject>(asset.name, std::move(data));
}

} // namespace tessara
