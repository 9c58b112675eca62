#pragma once
// The pictures of a style in the style picker, drawn by the game from the style's own colours: the
// background is the style's first gradient with a small checkerboard of its board colours, and the
// icon a few isometric towers of blocks in its layer colours standing on that board. A style whose
// definition names image files shows those instead. Pictures are made once per style id.

#include <memory>

namespace engine {
class Sprite;
}

namespace tessara {

class StyleData;

class StylePictures {
public:
    // Side of both square pictures, in pixels.
    static constexpr int Side = 200;

    static std::shared_ptr<engine::Sprite> Icon(const StyleData& style);
    static std::shared_ptr<engine::Sprite> Background(const StyleData& style);
};

} // namespace tessara
