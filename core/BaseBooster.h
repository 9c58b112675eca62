#pragma once
// One booster of the booster bar (abstract; the drill, detonator and undo boosters derive from it).
// A booster has a number of uses per game; spending the last one starts its cooldown, which is real
// time kept in the player record and outlives the game. Its visible model (graphicsParent) spins
// slowly while the booster has a target, is greyed while it has none, turns see-through while dragged,
// and an overlay with the remaining cooldown ("hh:mm:ss") covers it while the cooldown runs.

#include "core/CollisionLayers.h"
#include "engine/anim/TweenHandle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "infra/BoosterType.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RendererComponent;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class Board;
class BoardTile;

class BaseBooster : public engine::Component {
public:
    // Colour of a greyed model, and the alpha of a dragged one.
    static constexpr engine::Color InactiveColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr float DraggedAlpha = 0.2f;
    // Collision layer of the board cells.
    static constexpr int CellLayer = BoardCellLayer;

    // Uses left in this game.
    int amountOfUses = 1;
    // Period of the idle spin, in seconds.
    int idleRotationDuration = 1;
    // The overlay shown while the cooldown runs, its "hh:mm:ss" label and an optional radial fill
    // showing the part of the cooldown still to go (all set by the bar or the template).
    engine::Ref<engine::GameObject> cooldownObject;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::Image> cooldownFill;
    // The visible model: it is this that is dragged, scaled and spun. A child of the booster's object.
    engine::Transform* graphicsParent = nullptr;

    engine::Event<> OnStartAnimation;
    engine::Event<BaseBooster*> OnBoosterActivated;

    // ---- Virtual operations ----
    virtual BoosterType Type() const;
    // Once: keeps the board and the resting scale, takes the model's colours and rotation, checks
    // the cooldown and shows the look that fits.
    virtual void Init(Board* board, float initialScale);
    // The board cell under the dragged model, or none.
    virtual BoardTile* CheckForBoardTileHit();
    virtual void StartDragging();
    virtual void EndDragging();
    virtual void PreviewEffectOnTile(BoardTile* tile);
    virtual void HidePreview();
    // A tap (boosters that are not dragged), or spending one use.
    virtual void UseBooster();
    // A drop over `tile`. activateCallback runs when a use starts (the bar blocks its input),
    // completeCallback when it has ended (the bar unblocks it).
    virtual void UseBoosterAt(BoardTile* tile, std::function<void()> activateCallback,
                              std::function<void()> completeCallback);
    virtual bool HasTarget();
    virtual void ActivateEffectAt(BoardTile* tile);
    virtual void EndAnimation();
    // Stops the spin and puts the model back to its resting rotation.
    virtual void ResetRotation();

    // ---- Non-virtual operations ----
    // Refreshes the cooldown state and whether there is a target; changes the look when the answer
    // changed. A booster on cooldown that has a target answers true (the bar checks IsOnCooldown).
    bool CanActivate();
    // Ends the cooldown now (the reward video, a tutorial step, the developer panel).
    void ForceResetCooldown();
    void SetBoosterAmount(int amount) { amountOfUses = amount; }
    void RaiseStartAnimation() { OnStartAnimation.Invoke(); }
    void RaiseActivateEffect() { OnBoosterActivated.Invoke(this); }

    int AmountOfUses() const { return amountOfUses; }
    bool IsActivating() const { return isActivating; }
    bool IsOnCooldown() const { return isOnCooldown; }
    bool IsDraggable() const { return isDraggable; }
    bool IsInit() const { return isInit; }
    // Whether the look currently says "has a target" (what the last check found).
    bool ShowsActive() const { return canActivate; }
    float InitialScale() const { return initialScale; }
    Board* GetBoard() const { return board.Get(); }
    engine::Transform* GraphicsParent() const { return graphicsParent; }
    const std::vector<engine::RendererComponent*>& GraphicRenderers() const { return graphicRenderers; }
    bool IsSpinning() const;

    // The remaining time as hours ":" minutes ":" seconds, two digits each; the hours are the hours
    // component (0-23), whole days are not shown.
    static std::string FormatCooldown(std::chrono::seconds remaining);

protected:
    void Update() override;

    // Shared looks.
    void StartIdleAnimation();
    // Turns the model about its local depth axis by `degrees` every `period` seconds, linearly and
    // forever, each turn adding to the last; replaces a running spin.
    void StartSpin(float degrees, float period);
    void MakeTransparent();
    void MakeOpaque();
    void MakeActive();
    void MakeInactive();
    // Shows the model's parts in their brightness only (unusable) or in their colours.
    void SetGreyscale(bool grey);
    void CheckCooldown();
    void SetupInitialColors();
    void ToggleActive();
    // Shows or hides the cooldown overlay and its label.
    void ShowCooldown(bool show);
    // Puts the model back under the booster, keeping where it is on screen.
    void ParentModelToBooster();
    // After a use: with no use left the booster disappears, otherwise the model flies back to its slot
    // in `returnDuration` seconds.
    void ReturnOrHide(float returnDuration);
    // The first cell (or the cell of the first stacked block) met by a ray from the model along the
    // world depth axis, against the given layers.
    BoardTile* TileAlongDepth(int layerMask, bool acceptBlocks) const;

    float initialScale = 1;
    engine::Ref<Board> board;
    std::vector<engine::Color> initialColors;
    std::vector<engine::RendererComponent*> graphicRenderers;
    bool isActivating = false;
    engine::TweenHandle rotatingAnimation;
    bool canActivate = false;
    engine::Vec3 initialRotation{};
    bool isOnCooldown = false;
    bool isDraggable = true;
    bool isInit = false;
};

} // namespace tessara
