#pragma once
// The collision layers of the gameplay scene, each written once. The board cells' colliders are on
// BoardCellLayer: the tray's drop and preview rays and the boosters' rays look only for it. The tray's
// pick-up ray ignores PickUpIgnoredLayer.

namespace tessara {

inline constexpr int BoardCellLayer = 8;
inline constexpr int PickUpIgnoredLayer = 9;

} // namespace tessara
