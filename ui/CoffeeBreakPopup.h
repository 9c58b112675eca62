#pragma once
// The notice the coffee break shows for two seconds before its interstitial: a small panel over the
// top of the game, hidden until the break comes.

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

engine::GameObject* BuildCoffeeBreakPopup(engine::Transform& parent);

} // namespace tessara
