#include "core/BoosterModels.h"

#include "core/DetonatorBooster.h"
#include "core/DrillBooster.h"
#include "core/UndoBooster.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "infra/BoosterKinds.h"
#include "persistence/BoosterDataController.h"

#include <array>
#include <cmath>
#include <string>

namespace tessara {

namespace {

using engine::Color;
using engine::MeshBox;
using engine::MeshTriangle;
using engine::Vec3;

// Booster models draw above the board and the trays, whose renderers keep order 0.
constexpr int ModelSortingOrder = 2;

engine::MeshRenderer* AddMesh(engine::GameObject& object) {
    auto* mesh = object.AddComponent<engine::MeshRenderer>();
    mesh->sortingOrder = ModelSortingOrder;
    return mesh;
}

engine::GameObject* Part(const char* name, engine::Transform& parent) {
    return engine::GameObject::Create(name, &parent);
}

// A four-sided pyramid: its square base of half-edge `half` at depth `baseZ`, its apex at `apexZ`.
void AddPyramid(engine::MeshRenderer& mesh, float half, float baseZ, float apexZ, Color color) {
    const Vec3 apex{0, 0, apexZ};
    const std::array<Vec3, 4> corners{Vec3{-half, -half, baseZ}, Vec3{half, -half, baseZ},
                                      Vec3{half, half, baseZ}, Vec3{-half, half, baseZ}};
    for (std::size_t i = 0; i < corners.size(); ++i)
        mesh.triangles.push_back(MeshTriangle{corners[i], corners[(i + 1) % corners.size()], apex, color});
}

// The booster object as every template makes it: the component, the collider the bar's pointer ray
// finds (in booster units, a little larger than the model at rest) and the model's root "Graphics".
template <class TBooster>
TBooster* BuildBooster(const BoosterKind& kind, engine::Transform* parent) {
    const BoosterType type = kind.type;
    engine::GameObject* object = engine::GameObject::Create(std::string(kind.name) + "Booster", parent);
    auto* booster = object->AddComponent<TBooster>();
    object->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 2.4f};
    booster->graphicsParent = &Part("Graphics", object->transform())->transform();
    booster->amountOfUses = BoosterDataController::GetAmountOfUses(type);
    return booster;
}

} // namespace

engine::GameObject* BuildDrillModel(engine::Transform& parent) {
    // The housing of a power drill: a yellow body behind (towards the viewer) a dark chuck.
    engine::GameObject* housing = Part("Housing", parent);
    engine::MeshRenderer* body = AddMesh(*housing);
    const Color yellow{0.98f, 0.74f, 0.12f, 1};
    const Color dark{0.2f, 0.2f, 0.24f, 1};
    body->boxes.push_back(MeshBox{{0, 0, -1.05f}, {0.62f, 0.62f, 0.7f}, yellow});
    body->boxes.push_back(MeshBox{{0, 0, -1.45f}, {0.4f, 0.4f, 0.12f}, dark});
    body->boxes.push_back(MeshBox{{0, 0, -0.6f}, {0.36f, 0.36f, 0.22f}, dark});

    // The bit: a steel shaft with twisted flutes and a point, away from the viewer.
    engine::GameObject* bit = Part("Drill", parent);
    engine::MeshRenderer* shaft = AddMesh(*bit);
    const Color steel{0.78f, 0.8f, 0.86f, 1};
    const Color shade{0.55f, 0.58f, 0.66f, 1};
    shaft->boxes.push_back(MeshBox{{0, 0, -0.42f}, {0.12f, 0.12f, 0.2f}, steel});
    constexpr int flutes = 5;
    for (int i = 0; i < flutes; ++i) {
        engine::GameObject* flute = Part("Flute", bit->transform());
        flute->transform().SetLocalEulerAngles({0, 0, 18.0f * static_cast<float>(i)});
        engine::MeshRenderer* mesh = AddMesh(*flute);
        const float z = -0.28f + 0.14f * static_cast<float>(i);
        mesh->boxes.push_back(MeshBox{{0, 0, z}, {0.3f, 0.1f, 0.12f}, i % 2 == 0 ? steel : shade});
        mesh->boxes.push_back(MeshBox{{0, 0, z}, {0.1f, 0.3f, 0.12f}, i % 2 == 0 ? shade : steel});
    }
    engine::MeshRenderer* point = AddMesh(*Part("Point", bit->transform()));
    AddPyramid(*point, 0.14f, 0.42f, 0.78f, steel);
    return bit;
}

engine::GameObject* BuildDetonatorModel(engine::Transform& parent) {
    // A plunger box: a red crate with two terminals, and a T-handle raised towards the viewer.
    engine::GameObject* crate = Part("Crate", parent);
    engine::MeshRenderer* box = AddMesh(*crate);
    const Color red{0.82f, 0.16f, 0.12f, 1};
    const Color darkRed{0.52f, 0.08f, 0.06f, 1};
    const Color metal{0.72f, 0.74f, 0.78f, 1};
    const Color black{0.12f, 0.12f, 0.14f, 1};
    box->boxes.push_back(MeshBox{{0, 0, 0.1f}, {0.95f, 0.7f, 0.6f}, red});
    box->boxes.push_back(MeshBox{{0, 0, -0.23f}, {0.99f, 0.74f, 0.06f}, darkRed});
    box->boxes.push_back(MeshBox{{-0.3f, -0.22f, -0.3f}, {0.1f, 0.1f, 0.1f}, metal});
    box->boxes.push_back(MeshBox{{0.3f, -0.22f, -0.3f}, {0.1f, 0.1f, 0.1f}, metal});

    engine::GameObject* plunger = Part("Plunger", parent);
    engine::MeshRenderer* handle = AddMesh(*plunger);
    handle->boxes.push_back(MeshBox{{0, 0, -0.6f}, {0.1f, 0.1f, 0.7f}, metal});
    handle->boxes.push_back(MeshBox{{0, 0, -1.0f}, {0.85f, 0.16f, 0.16f}, black});
    // A yellow warning stripe across the crate's face.
    engine::MeshRenderer* stripe = AddMesh(*Part("Stripe", parent));
    stripe->boxes.push_back(MeshBox{{0, 0.22f, -0.21f}, {0.9f, 0.1f, 0.04f}, {0.98f, 0.84f, 0.1f, 1}});
    return plunger;
}

engine::GameObject* BuildUndoModel(engine::Transform& parent) {
    // A thick arrow bending back on itself: an arc of segments and a head pointing left.
    engine::GameObject* arrow = Part("Arrow", parent);
    engine::MeshRenderer* mesh = AddMesh(*arrow);
    const Color blue{0.2f, 0.62f, 0.98f, 1};
    const Color deep{0.1f, 0.38f, 0.78f, 1};
    constexpr int segments = 9;
    constexpr float radius = 0.45f;
    constexpr float pi = 3.14159265f;
    for (int i = 0; i <= segments; ++i) {
        // From the top (90 degrees) clockwise round to the bottom (-90 degrees) on the right side.
        const float angle = pi / 2 - pi * static_cast<float>(i) / segments;
        mesh->boxes.push_back(MeshBox{{radius * std::cos(angle), radius * std::sin(angle), -0.2f},
                                      {0.2f, 0.2f, 0.24f},
                                      i % 2 == 0 ? blue : deep});
    }
    mesh->boxes.push_back(MeshBox{{-0.15f, -radius, -0.2f}, {0.3f, 0.2f, 0.24f}, blue});
    // The head at the top end, pointing left, drawn on both faces of the arrow.
    for (float z : {-0.33f, -0.07f}) {
        mesh->triangles.push_back(
            MeshTriangle{{0.05f, radius + 0.26f, z}, {0.05f, radius - 0.26f, z}, {-0.35f, radius, z}, blue});
        mesh->triangles.push_back(
            MeshTriangle{{0.05f, radius - 0.26f, z}, {0.05f, radius + 0.26f, z}, {-0.35f, radius, z}, blue});
    }
    return arrow;
}

namespace {

// The behaviour and the model of each booster of the table.
engine::GameObject* BuildOfKind(const BoosterKind& kind, engine::Transform* parent) {
    switch (kind.type) {
    case BoosterType::Drill: {
        auto* drill = BuildBooster<DrillBooster>(kind, parent);
        drill->drillModel = &BuildDrillModel(*drill->graphicsParent)->transform();
        return &drill->gameObject();
    }
    case BoosterType::Detonator: {
        auto* detonator = BuildBooster<DetonatorBooster>(kind, parent);
        BuildDetonatorModel(*detonator->graphicsParent);
        return &detonator->gameObject();
    }
    case BoosterType::Undo: {
        auto* undo = BuildBooster<UndoBooster>(kind, parent);
        BuildUndoModel(*undo->graphicsParent);
        return &undo->gameObject();
    }
    }
    return nullptr;
}

} // namespace

void RegisterBoosterTemplates(engine::Resources& resources) {
    for (const BoosterKind& kind : BoosterKinds)
        resources.RegisterTemplate(kind.templatePath,
                                   [&kind](engine::Transform* parent) { return BuildOfKind(kind, parent); });
}

} // namespace tessara
