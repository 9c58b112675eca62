#pragma once
// A full-screen kaleidoscope over the background: the target image (three colours, centre to edge) is
// mirrored into `segments` wedges around the screen's centre and turns slowly. Its material (the
// wedge count and the turning) is made when it is first drawn. Drawn by the interface, it sits behind
// everything else of its canvas and takes no pointer.

#include "engine/ui/Graphic.h"

#include <array>
#include <optional>

namespace tessara {

class KaleidoscopeBlit : public engine::Graphic {
public:
    struct Material {
        int segments = 12;
        float degreesPerSecond = 6;
    };
    // Centre, middle and edge colours of the image that is mirrored.
    std::array<engine::Color, 3> TargetImage{
        {{1, 0.8f, 0.45f, 0.35f}, {0.9f, 0.35f, 0.45f, 0.25f}, {0.25f, 0.2f, 0.45f, 0.3f}}};
    int segments = 12;

    KaleidoscopeBlit() { raycastTarget = false; }
    const std::optional<Material>& kaleidoscopeMaterial() const { return kaleidoscopeMaterial_; }

    void Populate(engine::UiDrawContext& ctx) override;

private:
    std::optional<Material> kaleidoscopeMaterial_;
};

} // namespace tessara
