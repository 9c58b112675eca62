#pragma once
// Placeholder: resumable routines (C++20 coroutines) owned by components.
namespace engine {
class Routine {};
struct RoutineHandle {};
class RoutineScheduler {
public:
    void Tick() {}
    void TickEndOfFrame() {}
};
} // namespace engine
