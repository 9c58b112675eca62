#pragma once
// The booster bar under the board. It creates the boosters from their templates, spreads them over
// its width with a backdrop behind each, and turns the pointer into booster actions: a press on a
// draggable booster picks its model up, the model follows the finger above it while the board
// previews the effect, and releasing it over a cell uses the booster there (otherwise the model slides
// back and keeps its use); a press on a tap booster uses it at once; a press on a booster whose
// cooldown runs reports the tap (the session offers a reset). A booster may be limited to one cell
// (the tutorial). Each booster's cooldown overlay is a screen-space element kept over its model.

#include "engine/anim/TweenHandle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "infra/BoosterType.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Texture;
class Transform;
} // namespace engine

namespace tessara {

class BaseBooster;
class BaseInput;
class Board;
class BoardTile;

class BoosterTray : public engine::Component {
public:
    // Depth in front of the camera, in world units, of the point under the pointer a dragged model follows.
    static constexpr float DragDepth = 8;
    // Name prefix of the backdrops; booster i (from 0) has "BoosterBackground" + (i + 1).
    static constexpr const char* BackgroundName = "BoosterBackground";
    // Name of the canvas the tray makes for the cooldown overlays when none is given.
    static constexpr const char* OverlayCanvasName = "BoosterCooldownCanvas";

    // How far above the finger (world y) a dragged model floats.
    float boosterDraggingUpOffset = 3;
    // Highest speed of a dragged model, in world units per second.
    float boosterDragSpeed = 10;
    // Time for a dropped model to slide back to its slot, in seconds.
    float boosterSnapbackDuration = 0.1f;
    // Width over which the boosters are spread, in tray units.
    float trayLength = 30;
    // Backdrop picture behind each booster (plain colour when absent), its size in its own units and tint.
    std::shared_ptr<engine::Texture> boosterBackgroundSprite;
    engine::Vec2 boosterBackgroundSize{2.6f, 2.6f};
    engine::Color boosterBackgroundColor{1, 1, 1, 0.15f};
    // Resting scale of each booster's model, and the scale of each backdrop.
    float boosterScale = 1.5f;
    float boosterEntryScale = 1.5f;
    // Resource paths of the booster templates, in bar order.
    std::vector<std::string> availableBoosters;
    // The camera the pointer is read through (the scene's main camera when empty).
    engine::Ref<engine::Camera> camera;
    // Where the cooldown overlays go: an element of a screen-space canvas. When empty the tray makes
    // its own canvas. Set by the scene builder to an element of the scene's own canvas, which is
    // destroyed with the scene after the bar.
    engine::Transform* overlayParent = nullptr;
    // Size of a cooldown overlay in canvas units, and its label's font size.
    engine::Vec2 cooldownOverlaySize{220, 220};
    float cooldownFontSize = 46;
    // How far above the booster's pivot the overlay is centred, in canvas units: the models rise from
    // their pivot towards the top of the screen.
    float cooldownOverlayRaise = 20;

    engine::Event<> OnBoosterStartDragging;
    engine::Event<> OnBoosterStopDragging;
    engine::Event<BaseBooster*> OnBoosterStartUsing;
    engine::Event<BaseBooster*> OnBoosterUsed;
    engine::Event<BaseBooster*> OnBoosterCooldownTapped;

    BoosterTray();
    ~BoosterTray() override;

    // Once: takes the pointer, follows the board's placements and special clears, creates the boosters.
    void Init(Board* board);
    bool IsInit() const { return isInit_; }

    // Some booster has a target now (cooldown or not); boosters are asked in bar order.
    bool HasActiveBooster();
    // Some booster is on cooldown and would have a target.
    bool HasUsableBoosterOnCooldown();
    // Some booster object is hidden (its last use was spent, or the tutorial hid it).
    bool HasUsedBooster() const;

    // Uses left per booster, in bar order.
    std::vector<std::pair<BoosterType, int>> GetBoosterAmounts() const;
    // Sets the uses of every booster of that type; a booster with none left is hidden, others shown.
    void OverrideBoosterAmount(BoosterType boosterType, int amount);

    void BlockInput() { inputBlocked_ = true; }
    void UnblockInput() { inputBlocked_ = false; }
    bool IsInputBlocked() const { return inputBlocked_; }

    void ResetBoosterCooldown(BoosterType type);
    void ResetAllBoosterCooldowns();

    // Tutorial helpers.
    void DeactivateBoosters();
    void ReactivateBooster(BoosterType kind);
    void LimitBoosterToTile(BoosterType kind, BoardTile* tile);
    // The transform of the first booster of that kind, or none (logged).
    engine::Transform* GetBoosterTransform(BoosterType kind) const;

    // Refreshes every booster's look.
    void CheckBoosterActive();

    // Mirrors the bar left to right (the left-handed layout): each booster, its backdrop and its
    // pick-up area move to the mirrored place at once.
    void SetMirrored(bool value);
    bool IsMirrored() const { return mirrored_; }

    // The live boosters in bar order.
    std::vector<BaseBooster*> BoosterInstances() const;
    // The first booster of that kind, or none (logged like GetBoosterTransform).
    BaseBooster* GetBooster(BoosterType kind) const;
    BaseBooster* DraggingBooster() const { return draggingBooster_.Get(); }

    // The pointer source (set by Init; a test or the bot may replace it before or after).
    void SetInput(std::unique_ptr<BaseInput> input);
    BaseInput* Input() const { return input_.get(); }

    // For tests and the bot, which play through the real pointer path: the screen point (pixels,
    // origin bottom-left) where pressing picks up the booster, and the point the pointer must rest on
    // so that a dragged model that has caught up with it hangs over `tile`.
    std::optional<engine::Vec2> BoosterScreenPosition(BoosterType kind) const;
    std::optional<engine::Vec2> PointerPositionForTile(const BoardTile& tile) const;
    // Whether the dragged model has caught up with the pointer (false when nothing is dragged).
    bool HasDraggedBoosterArrived() const { return draggingBooster_ && dragArrived_; }

    // The keyboard's way to the bar (BoosterTrayKeys.cpp), which the pointer ignores meanwhile. Presses
    // the booster at `index` (bar order) as a press on it would: a tap booster is used at once, one on
    // cooldown offers its reset, and a draggable one is picked up and held until it is dropped or put
    // back. True when a booster is held now.
    bool PressBoosterKey(int index);
    BaseBooster* KeyHeldBooster() const { return keyHeld_ ? draggingBooster_.Get() : nullptr; }
    // Holds the picked-up model over `tile` as a drag that has arrived there would, with its preview.
    void HoldKeyBoosterOver(const BoardTile& tile);
    // Lets go where it is held (used when the cell allows it, otherwise it slides back), or puts it back.
    void DropKeyBooster();
    void PutBackKeyBooster();

protected:
    void Update() override;
    void LateUpdate() override;

private:
    struct Overlay {
        engine::Ref<BaseBooster> booster;
        engine::Ref<engine::GameObject> holder;
    };

    void CreateBoosters();
    void CreateBackground(int index, float x);
    void CreateCooldownOverlay(BaseBooster& booster);
    engine::Transform& OverlayParent();
    void RaiseBoosterUsed(BaseBooster* booster);
    void TryPickUp(bool pressedThisFrame);
    void Drag(BaseBooster& booster);
    void Release(BaseBooster& booster);
    // A dropped model that was not used slides back to its slot.
    void SendBack(BaseBooster& booster);
    bool IsAllowed(BaseBooster& booster, BoardTile* tile) const;
    engine::Camera* ActiveCamera() const;

    std::unique_ptr<BaseInput> input_;
    engine::Ref<Board> board_;
    bool isInit_ = false;
    bool inputBlocked_ = false;
    bool dragArrived_ = false;
    // The dragged booster is held by the keyboard, not by the pointer.
    bool keyHeld_ = false;
    engine::Ref<BaseBooster> draggingBooster_;
    std::vector<engine::Ref<BaseBooster>> boosterInstances_;
    std::vector<engine::Ref<engine::GameObject>> backgrounds_;
    bool mirrored_ = false;
    std::unique_ptr<std::map<const BaseBooster*, engine::Ref<BoardTile>>> allowedTiles_;
    std::vector<Overlay> overlays_;
    engine::Ref<engine::GameObject> ownCanvas_;
    // The slide back of the last dropped model, stopped when that booster is picked up again.
    engine::TweenHandle snapbackTween_;
    engine::Ref<BaseBooster> snapbackBooster_;
};

} // namespace tessara
