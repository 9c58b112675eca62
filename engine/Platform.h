#pragma once
// Placeholder: platform facts.
namespace engine {
class Platform {};
} // namespace engine
