/*
 * Passes render calls on to the wrapped backend and, once armed, copies one frame's drawing calls
 * into a list. The first drawing call after arming starts the recording through Begin, and Present
 * ends it. Texture pixels are kept whether armed or not, since a recorded frame may use textures
 * made long before it.
 */
#include "FrameRecorder.h"

namespace tessara::bench {

const FrameRecorder::Pixels* FrameRecorder::PixelsOf(const engine::Texture* texture) const {
    auto it = pixels_.find(texture);
    return it == pixels_.end() ? nullptr : &it->second;
}

void FrameRecorder::Begin() {
    if (!armed_) return;
    // Disarming here keeps the later calls of the same frame from emptying the list again.
    armed_ = false;
    recording_ = true;
    frame_.clear();
}

void FrameRecorder::Clear(engine::Color color) {
    Begin();
    if (recording_) frame_.push_back(Op{Op::Kind::Clear, color});
    inner_->Clear(color);
}

void FrameRecorder::DrawGeometry(const engine::Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, const engine::Texture* texture) {
    Begin();
    if (recording_ && vertexCount > 0 && indexCount > 0) {
        Op op{Op::Kind::Geometry};
        // Copied, because the caller's arrays need not outlive this call, while the recorded frame
        // is read later.
        op.vertices.assign(vertices, vertices + vertexCount);
        op.indices.assign(indices, indices + indexCount);
        op.texture = texture;
        frame_.push_back(std::move(op));
    }
    inner_->DrawGeometry(vertices, vertexCount, indices, indexCount, texture);
}

void FrameRecorder::FillRect(int x, int y, int width, int height, engine::Color color) {
    Begin();
    if (recording_) frame_.push_back(Op{Op::Kind::Fill, color, x, y, width, height});
    inner_->FillRect(x, y, width, height, color);
}

std::shared_ptr<engine::Texture> FrameRecorder::CreateTexture(const std::uint8_t* rgba, int width,
                                                              int height) {
    std::shared_ptr<engine::Texture> texture = inner_->CreateTexture(rgba, width, height);
    // A texture made later at the address of a freed one replaces its pixels.
    if (texture)
        pixels_[texture.get()] = Pixels{
            width, height, {rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4}};
    return texture;
}

void FrameRecorder::SetClip(int x, int y, int width, int height) {
    Begin();
    if (recording_) frame_.push_back(Op{Op::Kind::Clip, {}, x, y, width, height});
    inner_->SetClip(x, y, width, height);
}

void FrameRecorder::Present() {
    // A Present with no drawing call before it leaves armed_ set, so the recording waits for a
    // frame that draws.
    recording_ = false;
    inner_->Present();
}

} // namespace tessara::bench
