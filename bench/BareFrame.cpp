/*
 * Builds a fixed gameplay-like picture once and redraws it with plain SDL calls. The constructor
 * fills the vertex, index, panel and label lists, and Draw reads them from back to front:
 * gradient, slabs, panels, texts. Slabs have no depth test, so the order in which they are added
 * decides what covers what. StackBoard puts the same pattern of stacks on the real board and does
 * nothing when the world has none. The renderer is borrowed and must outlive the BareFrame, whose
 * textures belong to it.
 */
#include "BareFrame.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessara::bench {

namespace {
// A machine without this font gets no labels, and glyphs() then returns 0.
constexpr const char* BoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Adding a half after the clamp rounds to the nearest value: 0.5 gives 128, and 1.2 gives 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color Shade(SDL_Color c, float k) {
    return {Byte(c.r / 255.0f * k), Byte(c.g / 255.0f * k), Byte(c.b / 255.0f * k), 255};
}
} // namespace

void StackBoard(engine::Engine& engine) {
    Board* board = engine.world().FindObjectOfType<Board>();
    if (!board) return;
    // The formula gives 0 to 3 blocks and is repeated in the BareFrame constructor; change both
    // together. Cell (1, 0) gets 7 % 4 = 3, and cells whose x + y is a multiple of 4 stay empty.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int layer = 0; layer < (x * 7 + y * 3) % 4; ++layer)
                board->AddTileContentAt(
                    x, y, engine.resources().Instantiate(TilePaths::Regular)->GetComponent<TileContent>());
}

BareFrame::BareFrame(SDL_Renderer* renderer, int width, int height, int triangles)
    : renderer_(renderer), width_(width), height_(height) {
    // The layout is written for a width of 1080 and scaled by width alone: 540 pixels wide gives
    // 0.5.
    const float s = static_cast<float>(width) / 1080.0f;
    // The board: 8 x 8 plates and stacks of one to three blocks on a diamond, as the game lays it out.
    const SDL_Color plate{70, 62, 72, 255}, block{214, 60, 70, 255};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Cells run from the back corner to the front, with cy at 369 for (0, 0) and 831 for
            // (7, 7) before scaling, so nearer stacks are added later and cover those behind.
            float cx = 540 * s + static_cast<float>(x - y) * 53 * s;
            float cy = 600 * s + static_cast<float>(x + y - 7) * 33 * s;
            AddSlab(cx, cy, 50 * s, 10 * s, plate);
            int height = (x * 7 + y * 3) % 4;
            // A block rises 20 and its sides are 20 deep, so it rests exactly on the one below.
            for (int layer = 0; layer < height; ++layer)
                AddSlab(cx, cy - 20 * s * static_cast<float>(layer + 1), 50 * s, 20 * s, block);
        }
    // The tray's shapes and the booster models: small slabs in groups, up to the game's count.
    while (static_cast<int>(indices_.size() / 3) < triangles) {
        // Three faces of two triangles make 18 indices a slab, so k is the number of slabs so far.
        // The board has 64 plates and 96 blocks, hence 960 triangles; a target of 1500 adds 90
        // slabs. Whole slabs are added, so this loop can pass the target by up to five.
        int k = static_cast<int>(indices_.size() / 18);
        float cx = (180 + static_cast<float>(k % 3) * 360 + static_cast<float>(k % 5) * 25) * s;
        float cy = (1330 + static_cast<float>(k % 2) * 430 + static_cast<float>(k % 7) * 12) * s;
        AddSlab(cx, cy, 26 * s, 12 * s, block);
    }
    // Tray slots, booster slots, the pause button and the energy pill.
    auto rect = [s](float x, float y, float w, float h) {
        return SDL_Rect{static_cast<int>(x * s), static_cast<int>(y * s), static_cast<int>(w * s),
                        static_cast<int>(h * s)};
    };
    for (int i = 0; i < 3; ++i) {
        panels_.push_back(rect(35 + static_cast<float>(i) * 355, 1190, 300, 300));
        panels_.push_back(rect(215 + static_cast<float>(i) * 225, 1645, 195, 195));
    }
    panels_.push_back(rect(40, 40, 120, 120));
    panels_.push_back(rect(760, 50, 270, 100));
    // The HUD's texts.
    if (TTF_WasInit() == 0) TTF_Init();
    AddLabel("SCORE", static_cast<int>(34 * s), static_cast<int>(540 * s), static_cast<int>(40 * s));
    AddLabel("0", static_cast<int>(110 * s), static_cast<int>(540 * s), static_cast<int>(115 * s));
    AddLabel("BEST 0", static_cast<int>(40 * s), static_cast<int>(520 * s), static_cast<int>(195 * s));
    AddLabel("STAGE", static_cast<int>(34 * s), static_cast<int>(90 * s), static_cast<int>(205 * s));
    AddLabel("1", static_cast<int>(40 * s), static_cast<int>(245 * s), static_cast<int>(205 * s));
    AddLabel("TILES", static_cast<int>(34 * s), static_cast<int>(900 * s), static_cast<int>(205 * s));
    AddLabel("0", static_cast<int>(40 * s), static_cast<int>(985 * s), static_cast<int>(205 * s));
    AddLabel("ENERGY", static_cast<int>(28 * s), static_cast<int>(850 * s), static_cast<int>(72 * s));
    AddLabel("0", static_cast<int>(44 * s), static_cast<int>(850 * s), static_cast<int>(110 * s));
    AddLabel("+", static_cast<int>(90 * s), static_cast<int>(980 * s), static_cast<int>(100 * s));
    AddLabel("ROTATE", static_cast<int>(26 * s), static_cast<int>(85 * s), static_cast<int>(640 * s));
    AddLabel("ROTATE", static_cast<int>(26 * s), static_cast<int>(995 * s), static_cast<int>(640 * s));
}

BareFrame::~BareFrame() {
    for (Label& l : labels_)
        SDL_DestroyTexture(l.texture);
}

void BareFrame::AddSlab(float cx, float cy, float size, float depth, SDL_Color color) {
    // Top, left and right faces, each shaded by how it faces the light.
    const float hw = size, hh = size * 0.62f, side = depth;
    const SDL_FPoint top{cx, cy - hh}, right{cx + hw, cy}, bottom{cx, cy + hh}, left{cx - hw, cy};
    const SDL_FPoint leftLow{left.x, left.y + side}, bottomLow{bottom.x, bottom.y + side},
        rightLow{right.x, right.y + side};
    auto face = [&](SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, float light) {
        // Taken before the corners are added. They must go around the outline, since the two
        // triangles share the diagonal from a to c.
        int base = static_cast<int>(vertices_.size());
        SDL_Color shaded = Shade(color, light);
        for (SDL_FPoint p : {a, b, c, d})
            vertices_.push_back(SDL_Vertex{p, shaded, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + i);
    };
    face(top, right, bottom, left, 1.0f);
    face(left, bottom, bottomLow, leftLow, 0.7f);
    face(bottom, right, rightLow, bottomLow, 0.55f);
}

void BareFrame::AddLabel(const char* text, int pointSize, int centreX, int centreY) {
    TTF_Font* font = TTF_OpenFont(BoldFont, std::max(1, pointSize));
    if (!font) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_Rect where{centreX - surface->w / 2, centreY - surface->h / 2, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    labels_.push_back({texture, where});
    // Bytes equal glyphs here because the labels are plain ASCII; a label that failed earlier is
    // not counted.
    glyphs_ += static_cast<int>(std::strlen(text));
}

void BareFrame::Draw() {
    // The gradient: one plain fill per band of rows that share an 8-bit colour.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int bandStart = 0;
    auto colorAt = [&](int row) {
        float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(height_);
        return SDL_Color{Byte(1.0f - 0.6f * t), Byte(0.7f - 0.5f * t), Byte(0.5f - 0.2f * t), 255};
    };
    SDL_Color band = colorAt(0);
    // The loop runs one row past the end to fill the last band; the colour made for that row is
    // never drawn.
    for (int row = 1; row <= height_; ++row) {
        SDL_Color c = row < height_ ? colorAt(row) : SDL_Color{};
        if (row < height_ && std::memcmp(&c, &band, sizeof c) == 0) continue;
        SDL_SetRenderDrawColor(renderer_, band.r, band.g, band.b, 255);
        SDL_Rect r{0, bandStart, width_, row - bandStart};
        SDL_RenderFillRect(renderer_, &r);
        bandStart = row;
        band = c;
    }
    // Without a texture the triangles use the renderer's blend mode, still none here, so they
    // overwrite what is behind them.
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // White at 50 of 255 lifts a channel of 100 to about 130.
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 50);
    SDL_RenderFillRects(renderer_, panels_.data(), static_cast<int>(panels_.size()));
    for (const Label& l : labels_)
        SDL_RenderCopy(renderer_, l.texture, nullptr, &l.where);
}

} // namespace tessara::bench
