#pragma once
// Draws the world once a frame: it collects the active renderer components, projects them with the
// main camera, orders them back to front and hands the triangles to the backend in as few batches as
// the textures allow. The screen-space overlay (the UI) draws last, then the frame is presented.

#include "engine/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class RendererComponent;

// The backend for a render mode. Window mode throws EngineError when no display can be opened.
std::unique_ptr<RenderBackend> CreateRenderBackend(RenderMode mode, int width, int height,
                                                   const std::string& title);

class Renderer {
public:
    using OverlayDrawer = std::function<void(RenderBackend&)>;

    struct FrameStats {
        int renderers = 0; // renderer components drawn
        int triangles = 0; // triangles handed to the backend
        int drawCalls = 0; // DrawGeometry calls
    };

    // A missing backend is replaced by a null one.
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world);
    RenderBackend* backend() { return backend_.get(); }
    const RenderBackend* backend() const { return backend_.get(); }
    // Puts a backend in front of the current one, handing it the current one (a backend that records
    // or measures what is drawn, for tools and benchmarks). Call it before anything makes textures:
    // textures already made stay with the old backend. A wrapper that returns nothing leaves a null backend.
    void
    WrapBackend(const std::function<std::unique_ptr<RenderBackend>(std::unique_ptr<RenderBackend>)>& wrap);

    // Renderer-wide colour parameters ("ColorTop", "ColorCenter", "ColorBottom" for the background).
    // An unset name reads as white.
    void SetGlobalColor(const std::string& name, Color color);
    Color GetGlobalColor(const std::string& name) const;

    // Called after the world is drawn and before the frame is presented (the UI registers here).
    // An empty function removes the drawer.
    void SetOverlayDrawer(OverlayDrawer drawer);

    // Saves the last presented frame as PNG; false (with a log line) when the backend keeps no pixels
    // or the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    // A PNG file as a texture of this renderer's backend, cached by path. nullptr with a log line
    // when the file cannot be read.
    std::shared_ptr<Texture> LoadTexture(const std::string& path);

    const FrameStats& lastFrame() const { return stats_; }

private:
    struct Item {
        const RendererComponent* renderer;
        int sortingOrder;
        float depth;
        int sequence;
        const Texture* texture;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    void Collect(World& world, bool haveCamera, float nearClip, float farClip);
    void DrawItems();
    // Clears the frame unless something was drawn since Render began or `covered` says the drawing to
    // come paints every pixel.
    void ClearOnce(bool covered);
    void Flush(const Texture* texture);

    std::unique_ptr<RenderBackend> backend_;
    std::map<std::string, Color, std::less<>> globalColors_;
    OverlayDrawer overlay_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    FrameStats stats_;
    Color clearColor_ = Color::Black();
    bool cleared_ = false;

    // Buffers kept between frames so that a steady frame allocates nothing.
    GeometryBuilder builder_;
    std::vector<Item> items_;
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

} // namespace engine
