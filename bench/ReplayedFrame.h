#pragma once
// A recorded game frame drawn again by SDL alone, as a hand-written SDL program would draw the same
// picture: its textures made once from the same pixels, the triangles in one geometry call per run
// that shares a texture and blending (opaque plain triangles without blending), and a clear left out
// when fills cover the whole surface after it. On the software renderer, which draws rectangles far
// faster than triangles, every axis-aligned one-colour quad is a rectangle fill or a texture copy
// instead; a GPU renderer draws a run of quads fastest as the one geometry call.

#include "FrameRecorder.h"

#include <SDL.h>

#include <vector>

namespace tessara::bench {

class ReplayedFrame {
public:
    ReplayedFrame(SDL_Renderer* renderer, const FrameRecorder& recorder, int width, int height);
    ~ReplayedFrame();
    ReplayedFrame(const ReplayedFrame&) = delete;
    ReplayedFrame& operator=(const ReplayedFrame&) = delete;

    // Draws the frame (without presenting it).
    void Draw();

    int triangles() const { return triangles_; }   // drawn as triangles
    int rectangles() const { return rectangles_; } // fills and copies
    int calls() const { return static_cast<int>(commands_.size()); }

private:
    struct Command {
        enum class Kind { Clear, Fill, Copy, Clip, Geometry } kind;
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        std::vector<SDL_FRect> rects{}; // Fill: every rectangle of one colour; Copy: the destination
        SDL_Rect source{}, clip{};      // Copy: texture pixels; Clip: a zero width removes the clip
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices{}; // Geometry
        std::vector<int> indices{};
        int op = -1; // Geometry: the recorded call its vertices come from
    };
    void AddGeometry(const FrameRecorder& recorder, const FrameRecorder::Op& op);
    SDL_Texture* TextureFor(const FrameRecorder& recorder, const engine::Texture* texture);
    Command& Fill(SDL_Color color, SDL_BlendMode blend);

    SDL_Renderer* renderer_;
    std::vector<Command> commands_;
    std::vector<std::pair<const engine::Texture*, SDL_Texture*>> textures_;
    bool software_ = false;
    int triangles_ = 0, rectangles_ = 0;
};

} // namespace tessara::bench
