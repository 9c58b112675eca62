/*
 * Starting a routine discards it unrun and returns an empty handle; both stops do nothing.
 */
#include "engine/Routine.h"

#include "engine/Component.h"

namespace engine {
RoutineHandle Component::StartRoutine(Routine) { return {}; }
void Component::StopRoutine(const RoutineHandle&) {}
void Component::StopAllRoutines() {}
} // namespace engine
