#include "core/BlastPictures.h"

#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tessara {

namespace {

using Shader = float (*)(float radius, float angle, float& heat);

// Straight-alpha RGBA pixels of a round picture. `shade` gives the opacity at a distance (0 at the
// centre, 1 at the edge) and angle, and a heat from 0 (deep red) to 1 (white-yellow).
std::vector<std::uint8_t> Paint(Shader shade) {
    const int n = BlastPictures::Side;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float heat = 0;
            const float alpha =
                std::clamp(shade(std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx), heat), 0.0f, 1.0f);
            heat = std::clamp(heat, 0.0f, 1.0f);
            const std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
            rgba[i] = 255;
            rgba[i + 1] = static_cast<std::uint8_t>(60 + 195 * heat);
            rgba[i + 2] = static_cast<std::uint8_t>(20 + 200 * heat * heat);
            rgba[i + 3] = static_cast<std::uint8_t>(255 * alpha);
        }
    return rgba;
}

// A hot core fading outwards, with eight flame rays reaching the edge.
float BurstShade(float r, float angle, float& heat) {
    const float rays = 0.5f + 0.5f * std::cos(angle * 8);
    const float reach = 0.55f + 0.45f * rays * rays;
    heat = 1 - r / 0.7f;
    return r >= reach ? 0 : 1 - std::pow(r / reach, 3.0f);
}

// A bright ring around a faint centre.
float RingShade(float r, float, float& heat) {
    const float d = std::abs(r - 0.78f) / 0.16f;
    heat = 1 - d * 0.5f;
    return r > 1 ? 0 : std::max(1 - d * d, 0.25f * (1 - r));
}

} // namespace

void BlastPictures::Make(engine::RenderBackend* backend) {
    if (backend == backend_ && burst_) return;
    backend_ = backend;
    burst_.reset();
    ring_.reset();
    if (!backend) return;
    const std::vector<std::uint8_t> burst = Paint(BurstShade);
    const std::vector<std::uint8_t> ring = Paint(RingShade);
    burst_ = backend->CreateTexture(burst.data(), Side, Side);
    ring_ = backend->CreateTexture(ring.data(), Side, Side);
}

std::shared_ptr<engine::Texture> BlastPictures::Burst(engine::RenderBackend* backend) {
    Make(backend);
    return burst_;
}

std::shared_ptr<engine::Texture> BlastPictures::Ring(engine::RenderBackend* backend) {
    Make(backend);
    return ring_;
}

} // namespace tessara
