/*
 * Keeps the state that boosters share: uses left, cooldown, looks while dragged or unusable, and
 * the idle spin. Init has to run first, as it records the model's resting rotation and colours
 * that later calls restore. CanActivate then refreshes the cooldown and the target test, and
 * ToggleActive shows the result through MakeActive or MakeInactive. While isActivating is set the
 * look is left alone, until EndAnimation clears it and ends the drag.
 */
#include "core/BaseBooster.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/ReducedMotion.h"
#include "core/TileContent.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/BoosterDataController.h"
#include "persistence/PlayerDataManager.h"

#include <cstdio>

namespace tessara {

BoosterType BaseBooster::Type() const {
    // A derived booster is expected to override this. The error is logged and a valid type still
    // returned, so callers need no special case.
    engine::Log::Error("BoosterType shouldn't be called from the base class");
    return BoosterType::Drill;
}

void BaseBooster::Init(Board* boardToUse, float scale) {
    // A repeated call is ignored; otherwise the colours recorded below could be those of a dragged
    // or greyed model.
    if (isInit) return;
    board = boardToUse;
    initialScale = scale;
    if (graphicsParent) {
        graphicsParent->SetLocalScale(engine::Vec3::One() * initialScale);
        graphicRenderers.clear();
        graphicsParent->gameObject().GetComponentsInChildren(graphicRenderers, true);
        initialRotation = graphicsParent->localEulerAngles();
    }
    // Must come before ToggleActive, which may tint the renderers; MakeOpaque would then restore
    // the tint as if it were the original colour.
    SetupInitialColors();
    CheckCooldown();
    // Set directly and followed by ToggleActive, because CanActivate repaints only on a change and
    // could leave the first look unset.
    canActivate = HasTarget();
    ToggleActive();
    isInit = true;
}

// Casts a ray forward from the model's position, so the tile found is the one behind the model,
// not behind the pointer. With `acceptBlocks` a block that is hit answers with the tile it stands
// on. Null when there is no model, no hit, or an object of neither kind.
BoardTile* BaseBooster::TileAlongDepth(int layerMask, bool acceptBlocks) const {
    if (!graphicsParent) return nullptr;
    engine::Ray ray{graphicsParent->position(), engine::Vec3::Forward()};
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(ray, engine::Physics2D::Infinity, layerMask);
    if (!hit) return nullptr;
    engine::GameObject* object = hit.gameObject();
    if (acceptBlocks)
        if (auto* block = object->GetComponent<TileContent>()) return block->ParentTile();
    return object->GetComponent<BoardTile>();
}

BoardTile* BaseBooster::CheckForBoardTileHit() {
    // The mask is a single bit, so the ray meets the cell layer alone.
    return TileAlongDepth(1 << CellLayer, false);
}

void BaseBooster::StartDragging() {
    // Asks CanActivate rather than reading the stored flag, so a drag starts from the current
    // cooldown and uses.
    if (!CanActivate() || !graphicsParent) return;
    MakeTransparent();
    graphicsParent->SetLocalScale(engine::Vec3::One());
}

void BaseBooster::EndDragging() {
    // During an effect the model keeps its look and size; EndAnimation calls this again once the
    // effect is over.
    if (isActivating) return;
    HidePreview();
    ToggleActive();
    if (graphicsParent) graphicsParent->SetLocalScale(engine::Vec3::One() * initialScale);
}

void BaseBooster::PreviewEffectOnTile(BoardTile*) {}

void BaseBooster::HidePreview() {}

void BaseBooster::UseBooster() {
    const int before = amountOfUses;
    amountOfUses -= 1;
    // Only spending the last use records the time: going from 2 to 1 saves nothing, going from 1
    // to 0 does.
    if (before == 1) PlayerDataManager::SaveBoosterUsedTime(Type());
}

void BaseBooster::UseBoosterAt(BoardTile*, std::function<void()>, std::function<void()>) {
    UseBooster();
}

bool BaseBooster::HasTarget() {
    return amountOfUses > 0;
}

void BaseBooster::ActivateEffectAt(BoardTile*) {
    RaiseActivateEffect();
}

void BaseBooster::EndAnimation() {
    // The flag has to fall first, since EndDragging and ToggleActive both return early while it is
    // set.
    isActivating = false;
    EndDragging();
}

void BaseBooster::ResetRotation() {
    // The spin is stopped before the rotation is restored; a running tween would turn the model
    // away again.
    rotatingAnimation.Kill();
    if (graphicsParent) graphicsParent->SetLocalEulerAngles(initialRotation);
}

bool BaseBooster::CanActivate() {
    CheckCooldown();
    const bool hasTarget = HasTarget();
    // Repaints only on a change. MakeActive resets and restarts the spin, so doing it at each call
    // would make the model jump back to its resting rotation.
    if (hasTarget != canActivate) {
        canActivate = hasTarget;
        ToggleActive();
    }
    return canActivate;
}

void BaseBooster::ForceResetCooldown() {
    PlayerDataManager::ResetBoosterCooldown(Type(), true);
    CanActivate();
}

bool BaseBooster::IsSpinning() const {
    return rotatingAnimation.IsActive();
}

std::string BaseBooster::FormatCooldown(std::chrono::seconds remaining) {
    long long total = remaining.count();
    if (total < 0) total = 0;
    char text[16];
    // 3725 seconds give 01:02:05, and a negative time shows as zero. The remainders keep each
    // field to two digits, so the text takes 8 characters and its terminator.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60,
                  total % 60);
    return text;
}

void BaseBooster::Update() {
    if (!isInit || !isOnCooldown) return;
    const std::chrono::seconds remaining = PlayerDataManager::GetBoosterCooldown(Type());
    if (remaining.count() <= 0) {
        // When the time has run out, CanActivate reads the readiness again and, with uses left,
        // takes the overlay away.
        CanActivate();
        return;
    }
    if (engine::Text* label = cooldownText.Get()) label->SetText(FormatCooldown(remaining));
    if (engine::Image* fill = cooldownFill.Get()) {
        const float length = BoosterDataController::GetBaseCooldown(Type());
        // The fill is the share still to wait: 1800 of 3600 seconds gives 0.5. It is capped at 1,
        // and a cooldown without length gives 0 instead of a division by zero.
        fill->fillAmount = length > 0 ? std::min(1.0f, static_cast<float>(remaining.count()) / length) : 0;
    }
}

void BaseBooster::StartIdleAnimation() {
    StartSpin(360, static_cast<float>(idleRotationDuration));
}

void BaseBooster::StartSpin(float degrees, float period) {
    // Ends an earlier spin first, so that two never add up on the same model. This also stops the
    // model when the checks below refuse a new spin.
    rotatingAnimation.Kill();
    // Reduced motion: the model rests instead of spinning.
    if (!graphicsParent || period <= 0 || ReducedMotion::On()) return;
    // Each loop adds its turn to where the last one ended, and -1 repeats it until the tween is
    // killed.
    rotatingAnimation = engine::Tweens::LocalRotate(*graphicsParent, {0, 0, degrees}, period,
                                                    engine::RotateMode::LocalAxisAdd)
                            .SetEase(engine::Ease::Linear)
                            .SetLoops(-1, engine::LoopType::Incremental);
}

void BaseBooster::MakeTransparent() {
    for (engine::RendererComponent* renderer : graphicRenderers)
        renderer->color.a = DraggedAlpha;
}

void BaseBooster::MakeOpaque() {
    // Colours are matched to renderers by index, so both lists must keep the order in which
    // SetupInitialColors filled them; the double bound covers lists of different length.
    for (std::size_t i = 0; i < graphicRenderers.size() && i < initialColors.size(); ++i)
        graphicRenderers[i]->color = initialColors[i];
    SetGreyscale(false);
}

void BaseBooster::SetGreyscale(bool grey) {
    for (engine::RendererComponent* renderer : graphicRenderers)
        if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(renderer)) mesh->greyscale = grey;
}

void BaseBooster::MakeActive() {
    // The spin adds to the current rotation, so the model is put back to rest before it starts.
    ResetRotation();
    StartIdleAnimation();
    MakeOpaque();
    if (graphicsParent) graphicsParent->gameObject().SetActive(true);
}

void BaseBooster::MakeInactive() {
    ResetRotation();
    for (engine::RendererComponent* renderer : graphicRenderers)
        renderer->color = InactiveColor;
    // Grey multiplied into a dark model (the detonator's red crate) stays dark red: the model loses
    // its colours too, so an unusable booster reads as such at a glance.
    SetGreyscale(true);
}

void BaseBooster::CheckCooldown() {
    const bool ready = PlayerDataManager::IsBoosterReady(Type());
    // With no uses left, the overlay and isOnCooldown stay as they were.
    if (amountOfUses <= 0) return;
    ShowCooldown(!ready);
    isOnCooldown = !ready;
}

void BaseBooster::ShowCooldown(bool show) {
    if (engine::GameObject* overlay = cooldownObject.Get()) overlay->SetActive(show);
    if (engine::Text* label = cooldownText.Get()) {
        label->gameObject().SetActive(show);
        // The label shows the right time from the first frame of the overlay, not "00:00:00".
        if (show) label->SetText(FormatCooldown(PlayerDataManager::GetBoosterCooldown(Type())));
    }
}

void BaseBooster::SetupInitialColors() {
    initialColors.clear();
    for (engine::RendererComponent* renderer : graphicRenderers)
        initialColors.push_back(renderer->color);
}

void BaseBooster::ToggleActive() {
    // Keeps a change of cooldown or uses from repainting the model in the middle of its effect.
    if (isActivating) return;
    if (canActivate)
        MakeActive();
    else
        MakeInactive();
}

void BaseBooster::ParentModelToBooster() {
    if (graphicsParent && graphicsParent->parent() != &transform())
        graphicsParent->SetParent(&transform(), true);
}

void BaseBooster::ReturnOrHide(float returnDuration) {
    if (!graphicsParent) return;
    if (amountOfUses <= 0) {
        // Resting in its slot, so the booster shows right when a later undo gives the use back.
        graphicsParent->SetLocalPosition(engine::Vec3::Zero());
        gameObject().SetActive(false);
        return;
    }
    // The goal is zero in local space, so where the model comes to rest depends on its parent at
    // that moment; ParentModelToBooster makes that the booster itself.
    engine::Tweens::LocalMove(*graphicsParent, engine::Vec3::Zero(), ReducedMotion::MoveTime(returnDuration));
}

} // namespace tessara
