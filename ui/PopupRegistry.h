#pragma once
// Every popup template of the game, registered with the resources under its path. Each popup's own
// file holds its path and its builder; this is the one list of them.

namespace engine {
class Resources;
struct UiRect;
} // namespace engine

namespace tessara {

// Registering again replaces the builders.
void RegisterPopups(engine::Resources& resources);
// The end-of-game confirmation again, with its panel over the layout's `spot`.
void RegisterConfirmationEnd(engine::Resources& resources, const engine::UiRect& spot);

} // namespace tessara
