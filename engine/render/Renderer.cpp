#include "engine/render/Renderer.h"

#include "engine/backends/NullBackend.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Direction towards the light in the camera's own axes: from above, slightly right and in front, so
// that faces turned up on screen are the brightest and the two visible sides differ.
constexpr Vec3 LightInView{0.3f, 0.6f, -1.0f};
} // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullBackend>(0, 0);
}

Renderer::~Renderer() {
    // Textures go before the backend that made them.
    textures_.clear();
}

void Renderer::WrapBackend(
    const std::function<std::unique_ptr<RenderBackend>(std::unique_ptr<RenderBackend>)>& wrap) {
    if (!wrap) return;
    std::unique_ptr<RenderBackend> wrapped = wrap(std::move(backend_));
    backend_ = wrapped ? std::move(wrapped) : std::make_unique<NullBackend>(0, 0);
}

void Renderer::SetGlobalColor(const std::string& name, Color color) {
    globalColors_[name] = color;
}

Color Renderer::GetGlobalColor(const std::string& name) const {
    auto it = globalColors_.find(name);
    return it == globalColors_.end() ? Color::White() : it->second;
}

void Renderer::SetOverlayDrawer(OverlayDrawer drawer) {
    overlay_ = std::move(drawer);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    return backend_->SavePNG(path);
}

std::shared_ptr<Texture> Renderer::LoadTexture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    if (!LoadPng(path, rgba, width, height, &error)) {
        Log::Warning("Could not load the picture " + path + ": " + error);
        return nullptr;
    }
    std::shared_ptr<Texture> texture = backend_->CreateTexture(rgba.data(), width, height);
    if (texture) textures_[path] = texture;
    return texture;
}

void Renderer::Render(World& world) {
    stats_ = {};
    RenderBackend& out = *backend_;
    // Nothing would be kept: projecting, sorting and laying out text would be work for nothing.
    if (out.DrawsNothing()) return;
    const int width = out.Width(), height = out.Height();
    // A surface of no size (a null renderer made without one) has nothing to project onto.
    Camera* camera = width > 0 && height > 0 ? Camera::FindMain(world) : nullptr;
    if (camera) {
        Quat q = camera->transform().rotation();
        builder_.BeginFrame(camera->WorldToPixelMatrix(width, height), q * Vec3::Forward(), q * LightInView,
                            width, height, this);
    } else {
        builder_.BeginFrame(Mat4::Identity(), Vec3::Forward(), LightInView, width, height, this);
    }
    out.SetClip(0, 0, 0, 0);
    clearColor_ = camera ? camera->backgroundColor : Color::Black();
    cleared_ = false;
    Collect(world, camera != nullptr, camera ? camera->nearClipPlane : 0, camera ? camera->farClipPlane : 0);
    ClearOnce(false);
    DrawItems();
    if (overlay_) {
        try {
            overlay_(out);
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "Renderer.OverlayDrawer");
        }
        out.SetClip(0, 0, 0, 0);
    }
    out.Present();
}

void Renderer::Collect(World& world, bool haveCamera, float nearClip, float farClip) {
    items_.clear();
    const ComponentList& renderers = world.Tracked<RendererComponent>();
    for (size_t i = 0; i < renderers.size(); ++i) {
        const auto* renderer = static_cast<const RendererComponent*>(renderers[i]);
        if (!renderer) continue;
        const GameObject& object = renderer->gameObject();
        if (object.IsDestroyPending() || !object.activeInHierarchy()) continue;
        if (renderer->IsDestroyPending() || !renderer->enabled()) continue;
        if (renderer->queue() == RenderQueue::Background) {
            // Backgrounds draw at once, before anything of the world. The first one decides whether
            // the frame needs clearing under it: a full-screen fill of its own costs as much as a
            // background.
            ClearOnce(renderer->CoversFrame());
            try {
                renderer->DrawBackground(*backend_, builder_);
            } catch (const std::exception& e) {
                Log::Exception(e.what(), renderer->TypeName() + ".DrawBackground");
            }
            stats_.renderers += 1;
            continue;
        }
        if (!haveCamera) continue;
        float depth = builder_.Depth(renderer->SortPoint());
        if (depth < nearClip || depth > farClip) continue;
        int firstVertex = static_cast<int>(builder_.vertices().size());
        int firstIndex = static_cast<int>(builder_.indices().size());
        try {
            renderer->BuildGeometry(builder_);
        } catch (const std::exception& e) {
            // A renderer that fails draws nothing this frame; the rest of the frame goes on.
            builder_.vertices().resize(static_cast<size_t>(firstVertex));
            builder_.indices().resize(static_cast<size_t>(firstIndex));
            Log::Exception(e.what(), renderer->TypeName() + ".BuildGeometry");
            continue;
        }
        items_.push_back(Item{renderer, renderer->sortingOrder, depth, static_cast<int>(items_.size()),
                              renderer->texture(), firstVertex,
                              static_cast<int>(builder_.vertices().size()) - firstVertex, firstIndex,
                              static_cast<int>(builder_.indices().size()) - firstIndex});
    }
}

void Renderer::ClearOnce(bool covered) {
    if (cleared_) return;
    cleared_ = true;
    if (!covered) backend_->Clear(clearColor_);
}

void Renderer::DrawItems() {
    // Back to front: sorting order, then farthest first; creation order breaks ties so
    // that a frame is drawn the same way every time.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    batchVertices_.clear();
    batchIndices_.clear();
    const Texture* batchTexture = nullptr;
    const std::vector<Vertex>& vertices = builder_.vertices();
    const std::vector<int>& indices = builder_.indices();
    for (const Item& item : items_) {
        if (item.indexCount == 0) continue;
        if (item.texture != batchTexture) {
            Flush(batchTexture);
            batchTexture = item.texture;
        }
        int base = static_cast<int>(batchVertices_.size()) - item.firstVertex;
        batchVertices_.insert(batchVertices_.end(), vertices.begin() + item.firstVertex,
                              vertices.begin() + item.firstVertex + item.vertexCount);
        for (int k = item.firstIndex; k < item.firstIndex + item.indexCount; ++k)
            batchIndices_.push_back(indices[static_cast<size_t>(k)] + base);
        stats_.renderers += 1;
    }
    Flush(batchTexture);
}

void Renderer::Flush(const Texture* texture) {
    if (batchIndices_.empty()) return;
    backend_->DrawGeometry(batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()), texture);
    stats_.drawCalls += 1;
    stats_.triangles += static_cast<int>(batchIndices_.size()) / 3;
    batchVertices_.clear();
    batchIndices_.clear();
}

} // namespace engine
