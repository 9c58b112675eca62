/*
 * Gathers triangles that share one texture and clip, and draws them as one run when either changes
 * or the frame ends. Begin has to come first, since SetClip and backend() use the stored backend
 * pointer. For custom shapes, call Reserve, then add vertices and build triangle indices from the
 * value it returned.
 */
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
    // Pending triangles were added under the old clip, so they are drawn before it changes.
    Flush();
    backend_->SetClip(x, y, width, height);
}

int UiBatcher::Reserve(const Texture* texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    // Read after the possible flush: a texture change empties the buffer, so indices restart at 0
    // for the new run.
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
    int order[4] = {0, 1, 2, 3};
    if (int first = TopLeftOfRectangle(corners); first >= 0) {
        // Top-left, top-right, bottom-right, bottom-left on screen: both triangles share the
        // top-left to bottom-right diagonal, the one layout SDL's software renderer turns back into
        // a rectangle fill or a blit instead of filling two triangles.
        const Vec2& tl = corners[first];
        // Tells which way round the corners were given. For bottom-left, bottom-right, top-right,
        // top-left, first is 3 and the next corner lies below it, so the walk goes backwards: 3,
        // 2, 1, 0.
        bool nextIsRight = corners[(first + 1) % 4].y == tl.y;
        for (int i = 0; i < 4; ++i)
            order[i] = nextIsRight ? (first + i) % 4 : (first + 4 - i) % 4;
    }
    for (int i : order)
        AddVertex(corners[i], color, uvs[i]);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

int UiBatcher::TopLeftOfRectangle(const Vec2 (&c)[4]) {
    // Axis-aligned when every edge is either horizontal or vertical, alternately.
    bool firstHorizontal = c[0].y == c[1].y;
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = c[i];
        const Vec2& b = c[(i + 1) % 4];
        bool horizontal = (i % 2 == 0) == firstHorizontal;
        // The comparison is exact, so a corner off by a fraction of a pixel makes the quad count
        // as rotated.
        if (horizontal ? a.y != b.y : a.x != b.x) return -1;
    }
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (c[i].x <= c[best].x && c[i].y <= c[best].y) best = i;
    return best;
}

void UiBatcher::Flush() {
    // Vertices that no triangle uses are dropped without a draw call.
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
