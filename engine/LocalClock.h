#pragma once
// Placeholder: the injectable local clock.
namespace engine {
class LocalClock {};
} // namespace engine
