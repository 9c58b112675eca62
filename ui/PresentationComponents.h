#pragma once
// Small presentation components that run by themselves once placed: a camera that scales with the
// screen height, an image that takes a random colour, an object that spins, and the mouse-look camera
// of the developer views.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace tessara {

// Multiplies the camera's orthographic size by screen height / targetHeight when created, so that
// world objects keep their size in pixels on any screen.
class CameraScreenScaler : public engine::Component {
public:
    float targetHeight = 1920;

protected:
    void Start() override;
};

// Gives the image on its object one of `materials` (colours), drawn uniformly, when it starts.
class RandomMaterial : public engine::Component {
public:
    std::vector<engine::Color> materials;

protected:
    void Start() override;
};

// Turns its object by rotSpeed degrees a frame about the world's vertical axis.
class ObjectSpinner : public engine::Component {
public:
    float rotSpeed = 1;

protected:
    void Update() override;
};

// Mouse look: vertical mouse movement tilts the object (clamped to +-90 degrees), horizontal movement
// turns it about its own vertical axis.
class CameraMovement : public engine::Component {
public:
    float rotationOnX = 0;
    float MouseSenstivity = 60;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec2 lastMouse_{};
};

} // namespace tessara
