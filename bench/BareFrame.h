#pragma once
// The gameplay frame as a bare SDL program would draw it, for the frame benchmarks to measure the
// game against: a background gradient in bands of plain fill, the board's stacks and the tray's
// shapes as ~1,500 shaded triangles in one geometry call, blended panels for the tray and booster
// slots and the buttons, and the HUD's ~40 glyphs as text textures made once and copied every frame.

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace engine {
class Engine;
}

namespace tessara::bench {

// Puts stacks of one to three blocks on the loaded gameplay scene's board, in the pattern the bare
// frame draws, so that both frames show a board in play.
void StackBoard(engine::Engine& engine);

class BareFrame {
public:
    // Prepares everything that a program would make once (vertices, text textures) for a frame of
    // width x height pixels on the renderer, with as many triangles as the game's frame has.
    BareFrame(SDL_Renderer* renderer, int width, int height, int triangles);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // Draws one frame (without presenting it).
    void Draw();

    int triangles() const { return static_cast<int>(indices_.size() / 3); }
    int glyphs() const { return glyphs_; }

private:
    struct Label {
        SDL_Texture* texture;
        SDL_Rect where;
    };
    // An isometric slab: its top face (half-width `size`) and two sides `depth` pixels deep.
    void AddSlab(float cx, float cy, float size, float depth, SDL_Color color);
    void AddLabel(const char* text, int pointSize, int centreX, int centreY);

    SDL_Renderer* renderer_;
    int width_, height_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> panels_;
    std::vector<Label> labels_;
    int glyphs_ = 0;
};

// The counters every game-against-bare benchmark prints: both frame times and their ratio.
inline void ReportAgainstBare(benchmark::State& state, double gameSeconds, double bareSeconds) {
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = gameSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio_to_bare"] = gameSeconds / bareSeconds;
}

} // namespace tessara::bench
