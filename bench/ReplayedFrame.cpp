/*
 * Turns a recorded frame into a short list of SDL commands once, in the constructor, so that Draw
 * only has to walk that list. Neighbouring fills of one colour and neighbouring triangles of one
 * recorded call are merged, and on a software renderer triangle pairs that form plain rectangles
 * become fills or copies. Commands keep the recorded order, since later drawing covers earlier
 * drawing. Textures are rebuilt from the recorder's pixels on first use and belong to this object.
 */
#include "ReplayedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tessara::bench {

namespace {
// Clamps first, then adds a half so that the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128,
// and 1.0 gives 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color ToSdl(engine::Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
bool Same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

ReplayedFrame::ReplayedFrame(SDL_Renderer* renderer, const FrameRecorder& recorder, int width, int height)
    : renderer_(renderer) {
    SDL_RendererInfo info{};
    // Decides whether AddGeometry looks for rectangles; if the query fails, the renderer counts as
    // not software and triangles stay triangles.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    for (const FrameRecorder::Op& op : recorder.frame()) {
        switch (op.kind) {
        case FrameRecorder::Op::Kind::Clear: {
            Command c{Command::Kind::Clear};
            c.color = ToSdl(op.color);
            commands_.push_back(std::move(c));
            break;
        }
        case FrameRecorder::Op::Kind::Fill:
            if (op.width > 0 && op.height > 0) {
                // A recorded fill overwrites what is below it, so its alpha is forced to 1 and
                // blending is off. That also lets it share a command with opaque rectangles found
                // in geometry.
                SDL_Color color = ToSdl(op.color.WithAlpha(1));
                Fill(color, SDL_BLENDMODE_NONE)
                    .rects.push_back(SDL_FRect{static_cast<float>(op.x), static_cast<float>(op.y),
                                               static_cast<float>(op.width), static_cast<float>(op.height)});
                ++rectangles_;
            }
            break;
        case FrameRecorder::Op::Kind::Clip: {
            Command c{Command::Kind::Clip};
            c.clip = SDL_Rect{op.x, op.y, op.width, op.height};
            commands_.push_back(std::move(c));
            break;
        }
        case FrameRecorder::Op::Kind::Geometry:
            AddGeometry(recorder, op);
            break;
        }
    }
    // A clear that the following plain fills paint over entirely is work a program would not do.
    for (size_t i = 0; i < commands_.size(); ++i) {
        // Commands that only switch clipping off may stand before the clear. Anything else there,
        // a real clip included, ends the search.
        if (commands_[i].kind == Command::Kind::Clip && commands_[i].clip.w <= 0) continue;
        if (commands_[i].kind != Command::Kind::Clear) break;
        // Top and bottom of each fill that spans the full width. Narrower fills are ignored, even
        // where several side by side would cover a row.
        std::vector<std::pair<float, float>> rows;
        for (size_t j = i + 1; j < commands_.size(); ++j) {
            const Command& f = commands_[j];
            // A clip, a copy, triangles or a blended fill ends the scan, so only opaque fills
            // drawn directly after the clear count.
            if (f.kind != Command::Kind::Fill || f.blend != SDL_BLENDMODE_NONE) break;
            for (const SDL_FRect& r : f.rects)
                if (r.x <= 0 && r.x + r.w >= static_cast<float>(width)) rows.emplace_back(r.y, r.y + r.h);
        }
        // Sorted by top edge, the spans can be joined in one sweep. For a height of 720, spans
        // 0-100 and 100-720 reach 720 and the clear goes; with 0-100 and 120-720 the sweep stops
        // at 100 and the clear stays.
        std::sort(rows.begin(), rows.end());
        float covered = 0;
        for (const auto& [top, bottom] : rows)
            if (top <= covered) covered = std::max(covered, bottom);
        // Erasing shifts the later commands down, which is harmless here because the loop ends
        // right after.
        if (covered >= static_cast<float>(height)) commands_.erase(commands_.begin() + static_cast<long>(i));
        break;
    }
}

// The renderer must still exist at this point, because SDL_DestroyRenderer frees its textures too.
ReplayedFrame::~ReplayedFrame() {
    for (auto& [mine, texture] : textures_)
        SDL_DestroyTexture(texture);
}

// Returns the command to add a rectangle to. Only the last command is a candidate for merging, as
// joining an earlier one would move the rectangle below whatever was drawn between. The reference
// points into commands_, so use it before the next command is pushed.
ReplayedFrame::Command& ReplayedFrame::Fill(SDL_Color color, SDL_BlendMode blend) {
    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.kind == Command::Kind::Fill && last.blend == blend && Same(last.color, color)) return last;
    }
    Command c{Command::Kind::Fill};
    c.color = color;
    c.blend = blend;
    commands_.push_back(std::move(c));
    return commands_.back();
}

// Answers the SDL copy of a recorded texture, made on first use and then found again by the engine
// texture's address. It is null for untextured geometry, for a texture the recorder does not know,
// and when SDL cannot create one.
SDL_Texture* ReplayedFrame::TextureFor(const FrameRecorder& recorder, const engine::Texture* texture) {
    if (!texture) return nullptr;
    for (auto& [mine, made] : textures_)
        if (mine == texture) return made;
    const FrameRecorder::Pixels* pixels = recorder.PixelsOf(texture);
    if (!pixels) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          pixels->width, pixels->height);
    if (!made) return nullptr;
    std::vector<std::uint8_t> argb(pixels->rgba.size());
    // RGBA32 names the byte order r, g, b, a on any machine, whereas ARGB8888 is a packed 32-bit
    // value, so the bytes need reordering. Both use four bytes a pixel, hence the same row length.
    SDL_ConvertPixels(pixels->width, pixels->height, SDL_PIXELFORMAT_RGBA32, pixels->rgba.data(),
                      pixels->width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), pixels->width * 4);
    SDL_UpdateTexture(made, nullptr, argb.data(), pixels->width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    textures_.emplace_back(texture, made);
    return made;
}

// Walks the index list three at a time, or six when a rectangle is found, and appends fills,
// copies or triangle runs to commands_.
void ReplayedFrame::AddGeometry(const FrameRecorder& recorder, const FrameRecorder::Op& op) {
    SDL_Texture* texture = TextureFor(recorder, op.texture);
    int texWidth = 0, texHeight = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texWidth, &texHeight);
    std::vector<SDL_Vertex> v(op.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const engine::Vertex& e = op.vertices[i];
        v[i] = SDL_Vertex{{e.position.x, e.position.y}, ToSdl(e.color), {e.uv.x, e.uv.y}};
    }
    // Pointer subtraction gives the call's position in the frame, so op must be an element of
    // recorder.frame() and not a copy.
    const int opIndex = static_cast<int>(&op - recorder.frame().data());
    const std::vector<int>& ix = op.indices;
    const int count = static_cast<int>(ix.size());
    // Maps a vertex of this call to its place in the current triangle run, with -1 for not yet
    // added, so that shared vertices are stored once.
    std::vector<int> remap(v.size(), -1);
    auto valid = [&](int k) { return ix[k] >= 0 && ix[k] < static_cast<int>(v.size()); };
    // An axis-aligned rectangle of one colour as two triangles (a, b, c) and (a, c, d), its texture
    // mapped the right way round: a fill or a copy.
    auto rectangle = [&](int k) -> bool {
        if (k + 6 > count) return false;
        for (int j = k; j < k + 6; ++j)
            if (!valid(j)) return false;
        // The six indices must follow the pattern a, b, c, a, c, d, for example 0, 1, 2, 0, 2, 3.
        // The corners are then the entries at 0, 1, 2 and 5.
        if (ix[k + 3] != ix[k] || ix[k + 4] != ix[k + 2]) return false;
        const SDL_Vertex* q[4] = {&v[ix[k]], &v[ix[k + 1]], &v[ix[k + 2]], &v[ix[k + 5]]};
        for (int j = 1; j < 4; ++j)
            if (!Same(q[j]->color, q[0]->color)) return false;
        // The first edge a-b may run horizontally (across) or vertically (down); the other three
        // edges must then alternate. The comparison is exact, so a slightly turned rectangle stays
        // two triangles.
        const bool across = q[0]->position.y == q[1]->position.y && q[1]->position.x == q[2]->position.x &&
                            q[2]->position.y == q[3]->position.y && q[3]->position.x == q[0]->position.x;
        const bool down = q[0]->position.x == q[1]->position.x && q[1]->position.y == q[2]->position.y &&
                          q[2]->position.x == q[3]->position.x && q[3]->position.y == q[0]->position.y;
        if (!across && !down) return false;
        const SDL_Vertex *tl = q[0], *br = q[0];
        // Finds the top left and bottom right corners whichever corner the list starts from and
        // whichever way it winds.
        for (const SDL_Vertex* p : q) {
            if (p->position.x <= tl->position.x && p->position.y <= tl->position.y) tl = p;
            if (p->position.x >= br->position.x && p->position.y >= br->position.y) br = p;
        }
        SDL_FRect dst{tl->position.x, tl->position.y, br->position.x - tl->position.x,
                      br->position.y - tl->position.y};
        if (dst.w <= 0 || dst.h <= 0) return false;
        if (texture) {
            // A mirrored or empty texture range cannot be given as a source rectangle, so it stays
            // geometry.
            if (tl->tex_coord.x >= br->tex_coord.x || tl->tex_coord.y >= br->tex_coord.y) return false;
            Command c{Command::Kind::Copy};
            c.texture = texture;
            c.color = q[0]->color;
            c.rects.push_back(dst);
            // Texture coordinates are fractions of the texture's size: 0.25 to 0.5 on a width of
            // 64 becomes x 16 and width 16, rounded to whole pixels.
            c.source =
                SDL_Rect{static_cast<int>(std::lround(tl->tex_coord.x * static_cast<float>(texWidth))),
                         static_cast<int>(std::lround(tl->tex_coord.y * static_cast<float>(texHeight))),
                         static_cast<int>(
                             std::lround((br->tex_coord.x - tl->tex_coord.x) * static_cast<float>(texWidth))),
                         static_cast<int>(std::lround((br->tex_coord.y - tl->tex_coord.y) *
                                                      static_cast<float>(texHeight)))};
            commands_.push_back(std::move(c));
        } else {
            Fill(q[0]->color, q[0]->color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND)
                .rects.push_back(dst);
        }
        ++rectangles_;
        return true;
    };
    for (int k = 0; k + 3 <= count;) {
        if (software_ && rectangle(k)) {
            k += 6;
            continue;
        }
        // A triangle with an index outside the vertex list is skipped, which keeps the lookups
        // below within bounds.
        if (!valid(k) || !valid(k + 1) || !valid(k + 2)) {
            k += 3;
            continue;
        }
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // Three opaque corners without a texture look the same unblended, so blending is left off
        // for them.
        if (!texture && v[ix[k]].color.a == 255 && v[ix[k + 1]].color.a == 255 && v[ix[k + 2]].color.a == 255)
            blend = SDL_BLENDMODE_NONE;
        Command* run = commands_.empty() ? nullptr : &commands_.back();
        // A run goes on only while texture, blend mode and recorded call all match and no other
        // command came between.
        if (!run || run->kind != Command::Kind::Geometry || run->texture != texture || run->blend != blend ||
            run->op != opIndex) {
            Command c{Command::Kind::Geometry};
            c.texture = texture;
            c.blend = blend;
            c.op = opIndex;
            commands_.push_back(std::move(c));
            run = &commands_.back();
            // The old entries point into the previous run's vertices, so a new run has to start
            // with an empty map.
            std::fill(remap.begin(), remap.end(), -1);
        }
        for (int j = k; j < k + 3; ++j) {
            int& to = remap[static_cast<size_t>(ix[j])];
            if (to < 0) {
                to = static_cast<int>(run->vertices.size());
                run->vertices.push_back(v[static_cast<size_t>(ix[j])]);
            }
            run->indices.push_back(to);
        }
        ++triangles_;
        k += 3;
    }
}

void ReplayedFrame::Draw() {
    // No real mode equals this start value, so the first setBlend reaches SDL; after that only
    // changes do.
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    auto setBlend = [&](SDL_BlendMode mode) {
        if (mode != blend) SDL_SetRenderDrawBlendMode(renderer_, mode);
        blend = mode;
    };
    for (const Command& c : commands_) {
        switch (c.kind) {
        case Command::Kind::Clear:
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(renderer_);
            break;
        case Command::Kind::Fill:
            setBlend(c.blend);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectsF(renderer_, c.rects.data(), static_cast<int>(c.rects.size()));
            break;
        case Command::Kind::Copy:
            // Set before each copy, because copies with different tints can share one texture.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(renderer_, c.texture, &c.source, c.rects.data());
            break;
        case Command::Kind::Clip:
            // A null rectangle switches clipping off, matching the recorded width of zero or less.
            SDL_RenderSetClipRect(renderer_, c.clip.w > 0 ? &c.clip : nullptr);
            break;
        case Command::Kind::Geometry:
            // Textured triangles blend by the texture's own mode, set in TextureFor; the draw
            // blend mode matters only without a texture.
            if (!c.texture) setBlend(c.blend);
            SDL_RenderGeometry(renderer_, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                               c.indices.data(), static_cast<int>(c.indices.size()));
            break;
        }
    }
}

} // namespace tessara::bench
