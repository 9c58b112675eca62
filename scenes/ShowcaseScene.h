#pragma once
// A still scene that shows what the board can draw: a board with holes and stacks of several heights,
// a bomb, and one generated shape of each base definition. Used for screenshots and the frame benchmark.

namespace tessara {

inline constexpr const char* ShowcaseSceneName = "Showcase";

void BuildShowcaseScene();

} // namespace tessara
