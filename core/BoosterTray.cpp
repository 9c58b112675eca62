/*
 * Builds the row of boosters at the bar and runs the pointer drag that carries one onto the board.
 * Init stores the board, picks an input source and has CreateBoosters make the boosters, their
 * backgrounds and their cooldown overlays; until that is done Update does nothing. Update then
 * moves one drag through TryPickUp, Drag and Release, with draggingBooster_ holding the booster
 * between frames. LateUpdate keeps the overlays, which live on a UI canvas, over the boosters in
 * the world. The remaining methods query the boosters or switch them from outside, going through
 * BoosterInstances so that destroyed ones drop out.
 */
#include "core/BoosterTray.h"

#include "core/BaseBooster.h"
#include "core/BaseInput.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/BoosterModels.h"
#include "core/ReducedMotion.h"
#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "infra/BoosterKinds.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "persistence/PlayerData.h"

#include <chrono>

namespace tessara {

// The table's order becomes the order of places along the bar, since CreateBoosters derives each x
// from the index in this list.
BoosterTray::BoosterTray() {
    for (const BoosterKind& kind : BoosterKinds)
        availableBoosters.emplace_back(kind.templatePath);
}

BoosterTray::~BoosterTray() = default;

// Takes effect once. A null board is logged and leaves isInit_ false, so a later call with a real
// board still works.
void BoosterTray::Init(Board* board) {
    if (isInit_) return;
    if (!board) {
        engine::Log::Error("BoosterTray.Init needs the board; pass the scene's board");
        return;
    }
    board_ = board;
    // An input handed over through SetInput before Init is kept; the default source is fetched
    // only when there is none.
    if (!input_) input_ = BaseInput::GetInput();
    // Both events can change what a booster may do, so the boosters are asked again after each
    // placed shape and each special clearing.
    board->OnShapePlaced.Add(*this, [this](Shape*) { CheckBoosterActive(); });
    board->OnSpecialCleared.Add(*this, [this](int) { CheckBoosterActive(); });
    CreateBoosters();
    isInit_ = true;
}

// The tray takes ownership, and the previous input, if there was one, is destroyed here.
void BoosterTray::SetInput(std::unique_ptr<BaseInput> input) {
    input_ = std::move(input);
}

void BoosterTray::CreateBoosters() {
    Board& board = *board_;
    engine::Resources& resources = engine::Engine::Instance().resources();
    const float n = static_cast<float>(availableBoosters.size());
    for (std::size_t i = 0; i < availableBoosters.size(); ++i) {
        // Splits the bar into n + 1 equal gaps and centres the result on zero. With three boosters
        // and a trayLength of 8 the gap is 2, so the places are -2, 0 and 2. Because n counts
        // templates and not finished boosters, one that fails to build leaves its place empty and
        // the others do not shift.
        const float spread = trayLength / (n + 1) * static_cast<float>(i + 1) - trayLength * 0.5f;
        const float x = mirrored_ ? -spread : spread;
        engine::GameObject* object = resources.Instantiate(availableBoosters[i], &transform());
        if (!object) continue;
        auto* booster = object->GetComponent<BaseBooster>();
        if (!booster) {
            engine::Log::Error("The template " + availableBoosters[i] +
                               " has no booster; a booster template must carry a booster component");
            engine::GameObject::Destroy(object);
            continue;
        }
        object->transform().SetLocalPosition({x, 0, 0});
        // Only the model takes the board's rotation; the booster object itself stays unrotated in
        // the bar.
        if (booster->graphicsParent)
            booster->graphicsParent->SetLocalEulerAngles(board.transform().localEulerAngles());
        // The overlay exists before the booster checks its cooldown, so a running one shows at once.
        CreateCooldownOverlay(*booster);
        booster->Init(&board, boosterScale);
        // Booster models are built in cell units, so scaling by the cell size makes them match the
        // board's cells.
        object->transform().SetLocalScale(engine::Vec3::One() * board.TileSize);
        booster->OnBoosterActivated.Add(*this, [this](BaseBooster* used) { RaiseBoosterUsed(used); });
        boosterInstances_.emplace_back(booster);
        // Passing i rather than the number of boosters built so far keeps a background's number
        // tied to its place, even after a skipped template.
        CreateBackground(static_cast<int>(i), x);
    }
}

void BoosterTray::CreateBackground(int index, float x) {
    engine::GameObject* object =
        engine::GameObject::Create(BackgroundName + std::to_string(index + 1), &transform());
    object->transform().SetLocalPosition({x, 0, 0});
    object->transform().SetLocalScale({boosterEntryScale, boosterEntryScale, 2});
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = boosterBackgroundSprite;
    sprite->size = boosterBackgroundSize;
    sprite->color = boosterBackgroundColor;
    // Behind the booster models, which share its depth.
    sprite->sortingOrder = -1;
    backgrounds_.emplace_back(object);
}

// Before Init the lists are empty and just the flag is stored, which CreateBoosters reads later.
// An unchanged value must return early, because negating x a second time would undo the mirroring.
// The overlays need no step here: LateUpdate places them from the boosters' positions.
void BoosterTray::SetMirrored(bool value) {
    if (value == mirrored_) return;
    mirrored_ = value;
    // The places lie evenly about the bar's centre, so mirroring one's x gives the mirrored place.
    auto mirror = [](engine::Transform& t) {
        engine::Vec3 p = t.localPosition();
        p.x = -p.x;
        t.SetLocalPosition(p);
    };
    for (const engine::Ref<BaseBooster>& ref : boosterInstances_)
        if (BaseBooster* booster = ref.Get()) mirror(booster->transform());
    for (const engine::Ref<engine::GameObject>& ref : backgrounds_)
        if (engine::GameObject* background = ref.Get()) mirror(background->transform());
}

// A configured overlayParent wins; otherwise the tray makes one canvas of its own on first use and
// shares it among the overlays.
engine::Transform& BoosterTray::OverlayParent() {
    if (overlayParent) return *overlayParent;
    if (!ownCanvas_) {
        engine::GameObject* object = engine::GameObject::Create(OverlayCanvasName, &transform());
        // Below the scene's own canvases, so popups cover the overlays.
        object->AddComponent<engine::Canvas>()->sortOrder = -1;
        object->AddComponent<engine::RectTransform>()->Stretch();
        ownCanvas_ = object;
    }
    return ownCanvas_->transform();
}

namespace {
// A fixed-size element whose centre sits at `anchor` (0..1) of its parent.
engine::RectTransform* MakeOverlayElement(const char* name, engine::Transform& parent, engine::Vec2 anchor,
                                          engine::Vec2 size) {
    engine::RectTransform* element = engine::ui::CreateElement(name, &parent);
    element->anchorMin = element->anchorMax = anchor;
    element->sizeDelta = size;
    return element;
}
} // namespace

// Builds two nested levels on purpose. The tray switches and moves the outer holder, while the
// inner overlay is handed to the booster as its cooldownObject. Visibility of the booster and
// state of its cooldown therefore never overwrite each other's active flag.
void BoosterTray::CreateCooldownOverlay(BaseBooster& booster) {
    engine::RectTransform* holder =
        engine::ui::CreateElement(booster.gameObject().name + "Cooldown", &OverlayParent());
    holder->SetFixed({0, 0}, cooldownOverlaySize);

    engine::RectTransform* overlay = engine::ui::CreateElement("CooldownOverlay", &holder->transform());
    overlay->Stretch();
    auto* disc = overlay->gameObject().AddComponent<engine::Image>();
    disc->color = {0.05f, 0.07f, 0.12f, 0.6f};
    // Half the width as corner radius turns the image into a full disc as long as the overlay size
    // is square.
    disc->cornerRadius = cooldownOverlaySize.x * 0.5f;
    // The overlays only show; presses go through them to the booster underneath.
    disc->raycastTarget = false;

    // A thin bar under the time that shrinks as the cooldown runs out.
    engine::RectTransform* fillElement =
        MakeOverlayElement("CooldownFill", overlay->transform(), {0.5f, 0.24f},
                           {cooldownOverlaySize.x * 0.6f, cooldownOverlaySize.y * 0.05f});
    auto* fill = fillElement->gameObject().AddComponent<engine::Image>();
    fill->color = {1, 1, 1, 0.7f};
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->raycastTarget = false;

    engine::RectTransform* labelElement = engine::ui::CreateElement("CooldownText", &overlay->transform());
    labelElement->Stretch();
    auto* label = labelElement->gameObject().AddComponent<engine::Text>();
    label->SetText(BaseBooster::FormatCooldown(std::chrono::seconds(0)));
    label->SetFontSize(cooldownFontSize);
    label->SetBold(true);
    label->SetWrap(false);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetOutlineWidth(3);
    label->color = engine::Color::White();

    booster.cooldownObject = &overlay->gameObject();
    booster.cooldownText = label;
    booster.cooldownFill = fill;
    overlay->gameObject().SetActive(false);
    overlays_.push_back({&booster, &holder->gameObject()});
}

// Follows the booster object, not its graphicsParent, so an overlay stays at the booster's place
// in the bar even while the model is away from it.
void BoosterTray::LateUpdate() {
    engine::Camera* cam = ActiveCamera();
    for (const Overlay& entry : overlays_) {
        engine::GameObject* holder = entry.holder.Get();
        if (!holder) continue;
        BaseBooster* booster = entry.booster.Get();
        // A destroyed or hidden booster, or the lack of a camera, hides the holder; it comes back
        // by itself once the condition holds again.
        const bool shown = booster && booster->gameObject().activeInHierarchy() && cam;
        if (holder->activeSelf() != shown) holder->SetActive(shown);
        if (!shown) continue;
        auto* rect = holder->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!canvas) continue;
        const float scale = canvas->scaleFactor();
        const engine::Vec3 screen = cam->WorldToScreenPoint(booster->transform().position());
        // Screen pixels are divided by the canvas scale to get canvas units: at scale 2, a screen
        // x of 540 becomes 270. The raise is added after the division, so it is in canvas units
        // and looks the same relative to the UI at any resolution.
        if (scale > 0) rect->anchoredPosition = {screen.x / scale, screen.y / scale + cooldownOverlayRaise};
    }
}

// Direct listeners receive the booster itself and run first; the published message then carries
// just its type.
void BoosterTray::RaiseBoosterUsed(BaseBooster* booster) {
    OnBoosterUsed.Invoke(booster);
    Events::BoosterUsedMessage message;
    message.type = booster->Type();
    Events::EventAggregator::Publish(message);
}

// Returns a fresh list in bar order without the destroyed boosters, so callers need no null checks
// and may change boosterInstances_ while looping.
std::vector<BaseBooster*> BoosterTray::BoosterInstances() const {
    std::vector<BaseBooster*> live;
    for (const engine::Ref<BaseBooster>& ref : boosterInstances_)
        if (BaseBooster* booster = ref.Get()) live.push_back(booster);
    return live;
}

bool BoosterTray::HasActiveBooster() {
    for (BaseBooster* booster : BoosterInstances())
        if (booster->CanActivate()) return true;
    return false;
}

// Finds a booster that has somewhere to be used and is held back by its cooldown.
bool BoosterTray::HasUsableBoosterOnCooldown() {
    for (BaseBooster* booster : BoosterInstances())
        if (booster->IsOnCooldown() && booster->HasTarget()) return true;
    return false;
}

// Being switched off is what counts as used here, so a booster hidden by DeactivateBoosters or by
// an amount of 0 makes this true as well.
bool BoosterTray::HasUsedBooster() const {
    for (BaseBooster* booster : BoosterInstances())
        if (!booster->gameObject().activeSelf()) return true;
    return false;
}

std::vector<std::pair<BoosterType, int>> BoosterTray::GetBoosterAmounts() const {
    std::vector<std::pair<BoosterType, int>> amounts;
    for (BaseBooster* booster : BoosterInstances())
        amounts.emplace_back(booster->Type(), booster->AmountOfUses());
    return amounts;
}

// An amount of 0 hides the booster; any other value shows it, also when it had been hidden before.
void BoosterTray::OverrideBoosterAmount(BoosterType boosterType, int amount) {
    for (BaseBooster* booster : BoosterInstances()) {
        if (booster->Type() != boosterType) continue;
        booster->SetBoosterAmount(amount);
        booster->gameObject().SetActive(amount != 0);
    }
}

void BoosterTray::ResetBoosterCooldown(BoosterType type) {
    for (BaseBooster* booster : BoosterInstances())
        if (booster->Type() == type) booster->ForceResetCooldown();
}

void BoosterTray::ResetAllBoosterCooldowns() {
    for (BaseBooster* booster : BoosterInstances())
        booster->ForceResetCooldown();
}

// Hides the boosters without touching their amounts, so ReactivateBooster can bring back one kind
// as it was.
void BoosterTray::DeactivateBoosters() {
    for (BaseBooster* booster : BoosterInstances())
        booster->gameObject().SetActive(false);
}

void BoosterTray::ReactivateBooster(BoosterType kind) {
    for (BaseBooster* booster : BoosterInstances())
        if (booster->Type() == kind) booster->gameObject().SetActive(true);
}

// The map is created by the first limit, so without one IsAllowed answers at once. Limiting the
// same booster again replaces its cell.
void BoosterTray::LimitBoosterToTile(BoosterType kind, BoardTile* tile) {
    if (!allowedTiles_)
        allowedTiles_ = std::make_unique<std::map<const BaseBooster*, engine::Ref<BoardTile>>>();
    for (BaseBooster* booster : BoosterInstances())
        if (booster->Type() == kind) (*allowedTiles_)[booster] = tile;
}

// A booster without an entry may go anywhere. If the cell it was limited to has been destroyed,
// the reference yields null, which matches no existing cell, so every drop is refused.
bool BoosterTray::IsAllowed(BaseBooster& booster, BoardTile* tile) const {
    if (!allowedTiles_) return true;
    auto found = allowedTiles_->find(&booster);
    return found == allowedTiles_->end() || found->second.Get() == tile;
}

// A missing kind is logged as an error, so this suits callers that expect the booster to be there;
// they must still handle null.
BaseBooster* BoosterTray::GetBooster(BoosterType kind) const {
    for (BaseBooster* booster : BoosterInstances())
        if (booster->Type() == kind) return booster;
    engine::Log::Error("Couldn't find booster of type " + BoosterTypeName(kind));
    return nullptr;
}

engine::Transform* BoosterTray::GetBoosterTransform(BoosterType kind) const {
    BaseBooster* booster = GetBooster(kind);
    return booster ? &booster->transform() : nullptr;
}

// The answers are dropped on purpose of the call: each booster just gets to re-evaluate itself
// against the changed board.
void BoosterTray::CheckBoosterActive() {
    for (BaseBooster* booster : BoosterInstances())
        booster->CanActivate();
}

// One step of the drag per frame. The early return leaves draggingBooster_ alone, so a drag under
// way is neither moved nor released by this method while input is blocked.
void BoosterTray::Update() {
    if (!isInit_ || inputBlocked_ || !input_ || keyHeld_) return;
    BaseBooster* dragging = draggingBooster_.Get();
    if (input_->IsPressing()) {
        // Pick-up is tried on every pressed frame without a booster in hand, so a finger that
        // slides onto a booster takes it too.
        if (!dragging)
            TryPickUp(input_->IsPressingDown());
        else if (dragging->IsDraggable())
            Drag(*dragging);
        return;
    }
    // Release works on the reference and the handle is cleared afterwards whatever the outcome, so
    // the next press starts afresh.
    if (dragging) Release(*dragging);
    draggingBooster_.Reset();
}

void BoosterTray::TryPickUp(bool pressedThisFrame) {
    // A press on a button or another UI element is not meant for the bar.
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && events->IsPointerOverUI())
        return;
    engine::Camera* cam = ActiveCamera();
    if (!cam) return;
    const engine::Vec2 pointer = input_->GetPointerPosition();
    BaseBooster* booster = nullptr;
    // Takes the first hit that is a direct child of this tray; other colliders under the pointer,
    // including boosters of another parent, are passed over.
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(cam->ScreenPointToRay({pointer.x, pointer.y, 0}))) {
        auto* found = hit.gameObject()->GetComponent<BaseBooster>();
        if (found && found->transform().parent() == &transform()) {
            booster = found;
            break;
        }
    }
    if (!booster) return;
    if (booster->IsOnCooldown()) {
        // Only the press itself offers the reset; a finger held on the booster does not repeat it.
        if (pressedThisFrame) OnBoosterCooldownTapped.Invoke(booster);
        return;
    }
    if (!booster->CanActivate()) return;
    // Set for tapped boosters as well: while the finger stays down Update then sees a booster in
    // hand, so UseBooster is not called again each frame.
    draggingBooster_ = booster;
    if (!booster->IsDraggable()) {
        booster->UseBooster();
        return;
    }
    // A snap-back still running on this booster would keep pulling the model home against the
    // finger. Another booster's snap-back is left to finish.
    if (snapbackBooster_ == booster) snapbackTween_.Kill();
    dragArrived_ = false;
    booster->StartDragging();
    OnBoosterStartDragging.Invoke();
}

void BoosterTray::Drag(BaseBooster& booster) {
    engine::Camera* cam = ActiveCamera();
    if (cam && booster.graphicsParent) {
        const engine::Vec2 pointer = input_->GetPointerPosition();
        // The model floats above the finger by the up offset so that the finger does not cover it.
        // PointerPositionForTile subtracts the same offset, so the two must change together.
        const engine::Vec3 target = cam->ScreenToWorldPoint({pointer.x, pointer.y, DragDepth}) +
                                    engine::Vec3::Up() * boosterDraggingUpOffset;
        engine::Transform& model = *booster.graphicsParent;
        // The speed limit applies across the screen. The depth is taken at once: the camera is
        // orthographic, so depth changes nothing on screen but the drawing order, and counting it in
        // the speed would make the model lag far behind the finger.
        const engine::Vec3 from = model.position();
        const engine::Vec2 toTarget = target.xy() - from.xy();
        const float distance = toTarget.Length();
        const float step = boosterDragSpeed * engine::Time::deltaTime();
        dragArrived_ = distance <= step;
        // Moves by at most one step. With a step of 0.4 and a distance of 2 the model covers a
        // fifth of the way this frame. The division is reached only when distance exceeds step, so
        // distance cannot be zero there.
        const engine::Vec2 next = dragArrived_ ? target.xy() : from.xy() + toTarget * (step / distance);
        model.SetPosition({next.x, next.y, target.z});
    }
    BoardTile* tile = booster.CheckForBoardTileHit();
    // A cell the booster is not limited to is treated like no cell, so a preview left from the
    // previous frame is taken away.
    if (tile && IsAllowed(booster, tile))
        booster.PreviewEffectOnTile(tile);
    else
        booster.HidePreview();
}

// Decides between use and return for a dragged booster. A tapped one was already used in
// TryPickUp, so nothing is left to do for it.
void BoosterTray::Release(BaseBooster& booster) {
    if (booster.IsDraggable()) {
        BoardTile* tile = booster.CheckForBoardTileHit();
        if (tile && IsAllowed(booster, tile)) {
            // The callbacks may run after the tray is gone, so they hold a checked reference
            // instead of a bare this.
            engine::Ref<BoosterTray> self(this);
            booster.UseBoosterAt(
                tile,
                [self] {
                    if (self) self->BlockInput();
                },
                [self] {
                    if (self) self->UnblockInput();
                });
        }
        // Asks the booster whether it started rather than whether a cell was found. No cell, a
        // refused cell and a use that did not start thus all end in SendBack.
        if (booster.IsActivating()) {
            OnBoosterStartUsing.Invoke(&booster);
            booster.HidePreview();
            // Only a drag that began (OnBoosterStartDragging) ends; a tapped booster never started one.
            OnBoosterStopDragging.Invoke();
        } else {
            SendBack(booster);
        }
    }
}

// Slides the model back to the booster's own origin and ends the drag at once, without waiting for
// the tween.
void BoosterTray::SendBack(BaseBooster& booster) {
    if (booster.graphicsParent) {
        snapbackTween_ = engine::Tweens::LocalMove(*booster.graphicsParent, engine::Vec3::Zero(),
                                                   ReducedMotion::MoveTime(boosterSnapbackDuration));
        // Remembered so that TryPickUp can stop this tween if the same booster is grabbed again
        // before it is home.
        snapbackBooster_ = &booster;
    }
    booster.EndDragging();
    OnBoosterStopDragging.Invoke();
}

// The configured camera comes first, then the main one; the result can be null, which callers
// check.
engine::Camera* BoosterTray::ActiveCamera() const {
    if (engine::Camera* configured = camera.Get()) return configured;
    return engine::Camera::main();
}

std::optional<engine::Vec2> BoosterTray::BoosterScreenPosition(BoosterType kind) const {
    engine::Camera* cam = ActiveCamera();
    BaseBooster* booster = GetBooster(kind);
    if (!cam || !booster) return std::nullopt;
    return cam->WorldToScreenPoint(booster->transform().position()).xy();
}

// The inverse of the target in Drag: where the pointer must be for the dragged model to sit over
// the cell. With an offset of 1.5 and a cell at y = 2, the point at y = 0.5 is projected, and Drag
// adds the 1.5 back.
std::optional<engine::Vec2> BoosterTray::PointerPositionForTile(const BoardTile& tile) const {
    engine::Camera* cam = ActiveCamera();
    if (!cam) return std::nullopt;
    // A camera looking along +z maps the point to the same screen point at any depth.
    return cam->WorldToScreenPoint(tile.transform().position() - engine::Vec3::Up() * boosterDraggingUpOffset)
        .xy();
}

} // namespace tessara
