#include "ui/KeyboardPlay.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/BoosterTray.h"
#include "core/ShapeTray.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/KeyboardNavigation.h"

#include <iterator>
#include <optional>

namespace tessara {

namespace {

// The cursor's frame: four strips along the cell's edges, in cell units, drawn above the board.
constexpr float FrameThickness = 0.1f;
constexpr int FrameSortingOrder = 1;
const engine::Color FrameColor{1, 1, 1, 0.95f};
// The boosters' keys, in bar order: the row under W A S D.
constexpr char BoosterKeys[] = {'z', 'x', 'c'};

engine::GameObject* BuildFrame() {
    engine::GameObject* frame = engine::GameObject::Create("KeyboardCursor");
    const float edge = 0.5f - FrameThickness / 2;
    const struct {
        engine::Vec2 at, size;
    } strips[] = {{{0, edge}, {1, FrameThickness}},
                  {{0, -edge}, {1, FrameThickness}},
                  {{edge, 0}, {FrameThickness, 1}},
                  {{-edge, 0}, {FrameThickness, 1}}};
    for (const auto& strip : strips) {
        engine::GameObject* part = engine::GameObject::Create("Edge", &frame->transform());
        part->transform().SetLocalPosition({strip.at.x, strip.at.y, 0});
        auto* sprite = part->AddComponent<engine::SpriteRenderer>();
        sprite->size = strip.size;
        sprite->color = FrameColor;
        sprite->sortingOrder = FrameSortingOrder;
    }
    return frame;
}

std::optional<engine::Vec2> ScreenPointOf(const BoardTile* tile) {
    const engine::Camera* camera = engine::Camera::main();
    if (!tile || !camera) return std::nullopt;
    return camera->WorldToScreenPoint(tile->transform().position()).xy();
}

} // namespace

void KeyboardPlay::Update() {
    ShapeTray* tray = shapeTray.Get();
    Board* b = board.Get();
    if (!tray || !b || !tray->IsInit() || !b->IsInit()) return;
    if (cursor_.x < 0 || !b->IsInside(cursor_.x, cursor_.y)) cursor_ = {b->Size / 2, b->Size / 2};
    const engine::Input& keys = engine::Engine::Instance().input();

    // The pointer takes over: the cursor steps aside until the next play key.
    if (keys.GetMouseButtonDown(0) || keys.touchCount() > 0) {
        shown_ = false;
        HideMarker();
    }
    if (UpdateHeldBooster()) return;
    if (tray->IsDraggingShape()) return;

    // The boosters answer also while the end-of-game offer holds the tray, as they do to the pointer.
    bool played = false;
    BoosterTray* bar = boosters.Get();
    for (int i = 0; bar && i < static_cast<int>(std::size(BoosterKeys)); ++i)
        if (keys.GetKeyDown(engine::KeyFromChar(BoosterKeys[i]))) {
            tray->DeselectShape();
            played = true;
            // The keys go left to right on screen, also when the bar is mirrored.
            const int count = static_cast<int>(bar->BoosterInstances().size());
            if (bar->PressBoosterKey(bar->IsMirrored() ? count - 1 - i : i)) {
                heldBooster_ = i;
                break;
            }
        }
    if (!tray->IsInputBlocked()) {
        for (char digit = '1'; digit <= '9'; ++digit)
            if (keys.GetKeyDown(engine::KeyFromChar(digit))) {
                // The slots count from the left on screen, also when the left-handed layout mirrors them.
                const int index = tray->ShapeIndexInSlotFromLeft(digit - '1');
                if (index >= 0)
                    tray->SelectShape(index);
                else
                    tray->DeselectShape();
                played = true;
            }
        if (heldBooster_ < 0 && MoveCursorByKeys()) played = true;
    }
    if (played) {
        shown_ = true;
        if (KeyboardNavigation* nav = navigation.Get()) nav->ClearFocus();
    }
    if (!shown_) return;
    if (heldBooster_ >= 0) {
        // Picked up: it hangs over the cursor from this frame on.
        if (BoardTile* tile = b->GetTileAt(cursor_.x, cursor_.y)) bar->HoldKeyBoosterOver(*tile);
        PlaceMarker();
        return;
    }
    if (tray->IsInputBlocked()) {
        HideMarker();
        return;
    }

    const bool place = keys.GetKeyDown(engine::Key::Return) || keys.GetKeyDown(engine::Key::Space);
    if (place && !buttonFocused_ && tray->SelectedShape()) tray->PlaceSelectedAt(cursor_);
    // The chosen shape is previewed under the cursor, also again once a turn of the board has ended.
    if (tray->SelectedShape() && !b->IsRotating() && tray->PreviewedCell() != cursor_)
        tray->PreviewSelectedAt(cursor_);
    PlaceMarker();
}

bool KeyboardPlay::MoveCursorByKeys() {
    const engine::Input& keys = engine::Engine::Instance().input();
    const struct {
        char key;
        float x, y;
    } moves[] = {{'w', 0, 1}, {'a', -1, 0}, {'s', 0, -1}, {'d', 1, 0}};
    bool moved = false;
    for (const auto& move : moves)
        if (keys.GetKeyDown(engine::KeyFromChar(move.key))) {
            MoveCursor(move.x, move.y);
            moved = true;
        }
    return moved;
}

bool KeyboardPlay::UpdateHeldBooster() {
    BoosterTray* bar = boosters.Get();
    if (heldBooster_ < 0 || !bar || !bar->KeyHeldBooster()) {
        heldBooster_ = -1;
        return false;
    }
    const engine::Input& keys = engine::Engine::Instance().input();
    MoveCursorByKeys();
    BoardTile* tile = board->GetTileAt(cursor_.x, cursor_.y);
    if (tile) bar->HoldKeyBoosterOver(*tile);
    PlaceMarker();
    if (keys.GetKeyDown(engine::KeyFromChar(BoosterKeys[heldBooster_]))) {
        // The same key again puts it back.
        bar->PutBackKeyBooster();
        heldBooster_ = -1;
    } else if (!buttonFocused_ &&
               (keys.GetKeyDown(engine::Key::Return) || keys.GetKeyDown(engine::Key::Space))) {
        bar->DropKeyBooster();
        heldBooster_ = -1;
    }
    return true;
}

void KeyboardPlay::LateUpdate() {
    const KeyboardNavigation* nav = navigation.Get();
    buttonFocused_ = nav && nav->focused();
}

void KeyboardPlay::MoveCursor(float keyX, float keyY) {
    // The board stands on a corner, so its rows and columns run diagonally on screen: each key's
    // direction is turned an eighth clockwise, W going up and to the right along one edge, D down and
    // to the right along the other.
    constexpr float Eighth = 0.70710678f;
    const float screenX = (keyX + keyY) * Eighth;
    const float screenY = (keyY - keyX) * Eighth;
    Board* b = board.Get();
    const std::optional<engine::Vec2> from = ScreenPointOf(b->GetTileAt(cursor_.x, cursor_.y));
    const GridCoord steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::optional<GridCoord> best;
    // Only a cell within 60 degrees of the key's direction: at the board's edge the cursor stays
    // rather than slide off sideways.
    float bestScore = 0.5f;
    for (GridCoord step : steps) {
        // The next existing cell that way (holes are skipped).
        GridCoord next{cursor_.x + step.x, cursor_.y + step.y};
        while (b->IsInside(next.x, next.y) && !b->GetTileAt(next.x, next.y))
            next = {next.x + step.x, next.y + step.y};
        if (!b->IsInside(next.x, next.y)) continue;
        const std::optional<engine::Vec2> to = ScreenPointOf(b->GetTileAt(next.x, next.y));
        if (!from || !to) continue;
        const engine::Vec2 delta = *to - *from;
        const float length = delta.Length();
        if (length <= 0) continue;
        // The cell whose direction on screen is closest to the key's.
        const float score = (delta.x * screenX + delta.y * screenY) / length;
        if (score > bestScore + 1e-3f) {
            bestScore = score;
            best = next;
        }
    }
    if (best) cursor_ = *best;
}

void KeyboardPlay::PlaceMarker() {
    Board* b = board.Get();
    BoardTile* tile = b ? b->GetTileAt(cursor_.x, cursor_.y) : nullptr;
    if (!tile) {
        HideMarker();
        return;
    }
    if (!marker_) marker_ = BuildFrame();
    engine::GameObject* marker = marker_.Get();
    engine::Transform& t = marker->transform();
    if (t.parent() != &tile->transform()) t.SetParent(&tile->transform(), false);
    // On top of the cell's stack, facing the viewer like the blocks' tops.
    const float top = -tile->TileHeight() * (static_cast<float>(tile->StackSize()) - 0.5f) - 0.02f;
    t.SetLocalPosition({0, 0, top});
    t.SetLocalRotation(engine::Quat::Identity());
    t.SetLocalScale(engine::Vec3::One());
    marker->SetActive(true);
}

void KeyboardPlay::HideMarker() {
    if (engine::GameObject* marker = marker_.Get()) marker->SetActive(false);
}

void KeyboardPlay::OnDisable() {
    // A booster held when the game is hidden (the settings) or the keys are switched off goes back.
    if (BoosterTray* bar = boosters.Get(); bar && heldBooster_ >= 0) bar->PutBackKeyBooster();
    heldBooster_ = -1;
    HideMarker();
}

void KeyboardPlay::OnDestroy() {
    if (engine::GameObject* marker = marker_.Get()) engine::GameObject::Destroy(marker);
}

} // namespace tessara
