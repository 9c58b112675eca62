/*
 * Draws for the backends built on an SDL_Renderer: vertices and colours are converted to SDL's
 * types, drawn, and can be read back as RGBA8 rows. Nothing here can draw until the derived class
 * has called Attach. Attach also creates the owner token that each texture watches, and Detach
 * drops it, so a texture can tell whether its renderer is still the current one. Between calls the
 * renderer's blend mode is kept at SDL_BLENDMODE_BLEND, and code that switches it off must switch
 * it back on.
 */
#include "engine/backends/SdlRendererBackend.h"

#include "engine/platform/Log.h"
#include "engine/render/Png.h"

#include <SDL.h>

namespace engine {

namespace {
Uint8 ToByte(float v) {
    // Adding 0.5 rounds to the nearest step instead of cutting down: 0.5 becomes 127.5 + 0.5 =
    // 128, and 1.0 becomes 255.5, cut to 255.
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

// The kind every SdlTexture carries.
constexpr char SdlTextureKind = 0;

// Holds an SDL texture together with a weak reference to its renderer's owner token. The
// destructor frees the SDL texture only while that token lives, because SDL_DestroyRenderer frees
// the renderer's textures itself and a second free would touch dead memory.
class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<SDL_Renderer*> owner)
        : Texture(&SdlTextureKind), texture_(texture), width_(width), height_(height),
          owner_(std::move(owner)) {}
    ~SdlTexture() override {
        // A texture that outlives its renderer was already freed with it.
        if (owner_.lock()) SDL_DestroyTexture(texture_);
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Gives the SDL texture only to the renderer it was made for. After a new Attach the old token
    // has expired, so an older texture yields null.
    SDL_Texture* Get(const std::shared_ptr<SDL_Renderer*>& renderer) const {
        return owner_.lock() == renderer ? texture_ : nullptr;
    }

private:
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::weak_ptr<SDL_Renderer*> owner_;
};
} // namespace

SdlRendererBackend::SdlRendererBackend() = default;

SdlRendererBackend::~SdlRendererBackend() {
    // Only the token is dropped here; destroying the SDL renderer is left to the derived class,
    // which has to fetch the pointer before it calls Detach.
    Detach();
}

void SdlRendererBackend::Attach(SDL_Renderer* renderer, int width, int height) {
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    // A fresh token for each renderer: replacing the old one expires it for the textures made
    // earlier.
    owner_ = std::make_shared<SDL_Renderer*>(renderer);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererBackend::Detach() {
    owner_.reset();
    renderer_ = nullptr;
}

void SdlRendererBackend::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer_);
}

void SdlRendererBackend::DrawGeometry(const Vertex* vertices, int vertexCount, const int* indices,
                                      int indexCount, const Texture* texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // converted_ is a member so that its memory is reused from one draw to the next.
    converted_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        converted_[static_cast<size_t>(i)] =
            SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                       SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       SDL_FPoint{v.uv.x, v.uv.y}};
    }
    SDL_Texture* sdlTexture = nullptr;
    // The kind's address identifies the class, which makes the static_cast valid without RTTI. A
    // texture of another kind, or of an earlier renderer, leaves sdlTexture null and the triangles
    // are drawn in plain vertex colours.
    if (texture && texture->kind() == &SdlTextureKind)
        sdlTexture = static_cast<const SdlTexture*>(texture)->Get(owner_);
    auto draw = [&](int first, int count) {
        if (SDL_RenderGeometry(renderer_, sdlTexture, converted_.data(), vertexCount, indices + first,
                               count) != 0)
            Log::Warning(std::string("Drawing triangles failed: ") + SDL_GetError());
    };
    // With a texture SDL uses the texture's own blend mode, set in CreateTexture, so splitting by
    // the renderer's mode would change nothing.
    if (sdlTexture) {
        draw(0, indexCount);
        return;
    }
    // Opaque plain colour needs no blending, and the software renderer fills such triangles far
    // faster: runs of opaque triangles are drawn without it, the translucent ones in between with it,
    // in their order.
    auto opaque = [&](int k) {
        for (int j = k; j < k + 3 && j < indexCount; ++j) {
            int v = indices[j];
            // One translucent corner makes the whole triangle translucent. An index outside the
            // vertices is passed over so that converted_ is not read out of bounds;
            // SDL_RenderGeometry checks the indices itself.
            if (v >= 0 && v < vertexCount && converted_[static_cast<size_t>(v)].color.a != 255) return false;
        }
        return true;
    };
    int runStart = 0;
    bool runOpaque = opaque(0);
    // A run ends where the opacity changes or the indices end. With 9 indices for two opaque
    // triangles and a translucent one, k = 3 continues the run, k = 6 draws indices 0 to 5
    // unblended, and k = 9 draws 6 to 8 blended.
    for (int k = 3; k <= indexCount; k += 3) {
        bool next = k < indexCount && opaque(k);
        if (k < indexCount && next == runOpaque) continue;
        if (runOpaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        draw(runStart, k - runStart);
        if (runOpaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        runStart = k;
        runOpaque = next;
    }
}

void SdlRendererBackend::FillRect(int x, int y, int width, int height, Color color) {
    if (width <= 0 || height <= 0) return;
    SDL_Rect rect{x, y, width, height};
    // The rectangle replaces what is under it: blending is off and the colour's alpha is ignored
    // in favour of 255.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::shared_ptr<Texture> SdlRendererBackend::CreateTexture(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        Log::Warning("Cannot make a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels.");
        return nullptr;
    }
    // Kept in the drawing surface's own pixel order, so that copying it needs no reordering per pixel
    // (the software renderer then blits it with its fastest path).
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Warning(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // RGBA32 names the byte order R, G, B, A on every machine, while ARGB8888 is a packed 32-bit
    // value, so the conversion holds for either endianness. Rows are tightly packed, width * 4
    // bytes each.
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), width * 4);
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(texture, width, height, owner_);
}

void SdlRendererBackend::SetClip(int x, int y, int width, int height) {
    // A width of zero or less means no clipping at all, not an empty clip.
    if (width <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{x, y, width, height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRendererBackend::ReadRows(int firstRow, int rows, std::uint8_t* rgba) {
    // Reading covers the whole surface, whatever clip the last drawer left.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Row 0 is the top one. The buffer must hold rows * width_ * 4 bytes.
    const SDL_Rect area{0, firstRow, width_, rows};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba, width_ * 4) != 0) {
        Log::Warning(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRendererBackend::ReadPixels(std::vector<std::uint8_t>& rgba) {
    rgba.clear();
    if (!FrameReadable()) return false;
    rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    if (!ReadRows(0, height_, rgba.data())) {
        // A failed read leaves the vector empty, never filled with partial pixels.
        rgba.clear();
        return false;
    }
    return true;
}

bool SdlRendererBackend::SavePNG(const std::string& path) {
    if (!FrameReadable()) return false;
    // Read a strip at a time: a second copy of the whole frame would double the frame's memory.
    std::string error;
    if (!SavePngRows(
            path, width_, height_,
            [this](int firstRow, int rows, std::uint8_t* out) { return ReadRows(firstRow, rows, out); },
            &error)) {
        Log::Warning("Cannot save the picture " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace engine
