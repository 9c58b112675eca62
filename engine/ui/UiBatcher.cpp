#include "engine/ui/UiBatcher.h"

namespace engine {

void UiBatcher::Begin(RenderBackend& backend) {
    backend_ = &backend;
    texture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
}

void UiBatcher::End() {
    Flush();
    if (backend_) backend_->SetClip(0, 0, 0, 0);
    backend_ = nullptr;
}

void UiBatcher::SetClip(int x, int y, int width, int height) {
    Flush();
    backend_->SetClip(x, y, width, height);
}

int UiBatcher::Reserve(const Texture* texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    return static_cast<int>(vertices_.size());
}

void UiBatcher::AddVertex(Vec2 pixel, Color color, Vec2 uv) {
    vertices_.push_back({pixel, color, uv});
}

void UiBatcher::AddTriangle(int i0, int i1, int i2) {
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
}

void UiBatcher::AddQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uvs)[4], const Texture* texture) {
    int base = Reserve(texture);
    for (int i = 0; i < 4; ++i)
        AddVertex(corners[i], color, uvs[i]);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void UiBatcher::Flush() {
    if (!backend_ || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    backend_->DrawGeometry(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), texture_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
