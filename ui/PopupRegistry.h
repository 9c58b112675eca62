#pragma once
// Every popup template of the game, registered with the resources under its path. Each popup's own
// file holds its path and its builder; this is the one list of them.

namespace engine {
class Resources;
}

namespace tessara {

// Registering again replaces the builders.
void RegisterPopups(engine::Resources& resources);

} // namespace tessara
