#pragma once
// The two pictures a bomb shows when it goes off, drawn in code: a fiery burst with rays and a bright
// shock ring. Made once per backend and shared by every bomb built from the same template.

#include <memory>

namespace engine {
class RenderBackend;
class Texture;
} // namespace engine

namespace tessara {

class BlastPictures {
public:
    // Side of both square pictures, in pixels.
    static constexpr int Side = 64;

    // The burst (first picture) and the ring (second picture); nullptr without a backend.
    std::shared_ptr<engine::Texture> Burst(engine::RenderBackend* backend);
    std::shared_ptr<engine::Texture> Ring(engine::RenderBackend* backend);

private:
    void Make(engine::RenderBackend* backend);

    // The backend the textures were made for; compared, never called, so a replaced backend only
    // means the pictures are made again.
    engine::RenderBackend* backend_ = nullptr;
    std::shared_ptr<engine::Texture> burst_;
    std::shared_ptr<engine::Texture> ring_;
};

} // namespace tessara
