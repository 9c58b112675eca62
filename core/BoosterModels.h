#pragma once
// The booster templates of the bar and the models they show, built from boxes and triangles so that
// they read as a drill, a detonator and an undo arrow in the isometric view. Models are built in the
// booster's local space: x right, y up the screen before the board's tilt, and -z towards the viewer;
// the drill's tip points away from the viewer (+z), into the cell it is dropped on.

namespace engine {
class GameObject;
class Resources;
class Transform;
} // namespace engine

namespace tessara {

// Registers the template of every booster of the table (infra/BoosterKinds.h) under its path. Each
// template builds the booster object (named after its class, with a 2D collider the bar's pointer ray finds),
// its model under a child "Graphics" and its uses per game from the booster table.
void RegisterBoosterTemplates(engine::Resources& resources);

// The models alone, under `parent`. The drill's returns the bit (the part that spins and plunges).
engine::GameObject* BuildDrillModel(engine::Transform& parent);
engine::GameObject* BuildDetonatorModel(engine::Transform& parent);
engine::GameObject* BuildUndoModel(engine::Transform& parent);

} // namespace tessara
