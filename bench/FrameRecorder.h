#pragma once
// A render backend in front of the game's own that passes every call on and, for the frame it is asked
// to, keeps what was drawn: clears, fills, clips and triangles with their vertices, plus the pixels of
// every texture made through it. The frame benchmarks replay that frame with SDL alone.

#include "engine/render/RenderBackend.h"

#include <map>
#include <memory>
#include <vector>

namespace tessara::bench {

class FrameRecorder : public engine::RenderBackend {
public:
    struct Op {
        enum class Kind { Clear, Fill, Clip, Geometry } kind;
        engine::Color color{};
        int x = 0, y = 0, width = 0, height = 0; // Fill and Clip (a width of zero or less: no clip)
        std::vector<engine::Vertex> vertices{};  // Geometry
        std::vector<int> indices{};
        const engine::Texture* texture = nullptr;
    };
    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };

    explicit FrameRecorder(std::unique_ptr<engine::RenderBackend> inner) : inner_(std::move(inner)) {}

    // Keeps the calls of the next frame: from the next drawing call up to the next Present.
    void RecordNextFrame() { armed_ = true; }
    const std::vector<Op>& frame() const { return frame_; }
    // The pixels a texture was made from; nullptr for a texture not made through this backend.
    const Pixels* PixelsOf(const engine::Texture* texture) const;

    int Width() const override { return inner_->Width(); }
    int Height() const override { return inner_->Height(); }
    void Clear(engine::Color color) override;
    void DrawGeometry(const engine::Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                      const engine::Texture* texture = nullptr) override;
    void FillRect(int x, int y, int width, int height, engine::Color color) override;
    std::shared_ptr<engine::Texture> CreateTexture(const std::uint8_t* rgba, int width, int height) override;
    void SetClip(int x, int y, int width, int height) override;
    void Present() override;
    void KeepFrames(bool keep) override { inner_->KeepFrames(keep); }
    bool ReadPixels(std::vector<std::uint8_t>& rgba) override { return inner_->ReadPixels(rgba); }
    bool SavePNG(const std::string& path) override { return inner_->SavePNG(path); }
    void Resize(int width, int height) override { inner_->Resize(width, height); }
    std::string Name() const override { return inner_->Name(); }
    bool DrawsNothing() const override { return inner_->DrawsNothing(); }

private:
    void Begin();

    std::unique_ptr<engine::RenderBackend> inner_;
    bool armed_ = false, recording_ = false;
    std::vector<Op> frame_;
    std::map<const engine::Texture*, Pixels> pixels_;
};

} // namespace tessara::bench
