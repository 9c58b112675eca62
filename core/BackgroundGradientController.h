#pragma once
// Paints the background gradient in the selected style's colours and walks it through the style's
// list of gradients as lines are cleared: each line clear blends a step (colorChangeRate) from the
// first gradient of the list towards the second; once fully blended, the next clear rotates the list
// one place and starts on the following pair. Clears that arrive while a step is still blending are
// dropped. The gradient reaches the renderer through its three renderer-wide colours.

#include "progression/BackgroundColorSet.h"

#include "engine/anim/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace tessara {

class Board;
class Style;

class BackgroundGradientController : public engine::Component {
public:
    // The board whose line clears it follows; none in the menu.
    engine::Ref<Board> board;
    // Share of one blend added per line clear (0 to 1).
    float colorChangeRate = 0.05f;
    // Seconds of each blending step.
    float colorTweenDuration = 0.5f;

    // A copy of the style's gradients (the blend is not reset).
    void ChangeStyle(const Style& style);
    // Starts a colour step unless one is under way.
    void OnLineCleared(int amount);
    // Sets the renderer's colours to the blend of two gradients; t is clamped to 0..1.
    static void SetColors(const BackgroundColorSet& colorFrom, const BackgroundColorSet& colorTo,
                          float changePercentage);
    // Rotates the gradient list one place towards the front and restarts the blend at one step.
    void ShiftColors();
    // Adds one step to the blend, at most 1.
    void ChangeColorPercentage();

    const std::vector<BackgroundColorSet>& BackgroundColors() const { return backgroundColors; }
    float ColorChangePercentage() const { return colorChangePercentage; }
    bool IsChangingColor() const { return isChangingColor; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine ColorStep();

    std::vector<BackgroundColorSet> backgroundColors;
    float colorChangePercentage = 0;
    bool isChangingColor = false;
};

} // namespace tessara
