#include "ui/GameplayLayout.h"

#include <algorithm>

namespace tessara {

namespace {

using engine::UiRect;
using engine::Vec2;

// Windows narrower than this (width / height) are portrait, wider than SquareMax landscape.
constexpr float PortraitMax = 0.8f;
constexpr float SquareMax = 1.25f;
// Room above the board's plates for stacked blocks, and around everything, in world units.
constexpr float StackRise = 0.8f;
constexpr float Margin = 1.0f;
// Landscape: gap between the board and the right column, room over the tray for the stage banner and
// under the board for the rotation arrows, in world units.
constexpr float ColumnGap = 2;
constexpr float BannerRoom = 3.5f;
constexpr float ArrowRoom = 4.5f;
// Tap areas and the banner in canvas units; the gap kept between a HUD spot and the board.
constexpr Vec2 TapSize{170, 220};
constexpr Vec2 BannerSize{700, 170};
constexpr float Clearance = 12;
// The swipe band a portrait window with the authored camera has always had (fractions of the canvas
// height), kept so that the gestures recorded for it stay as they were.
constexpr float AuthoredSwipeBottom = 0.36f;
constexpr float AuthoredSwipeTop = 0.87f;

struct Box {
    float xMin, yMin, xMax, yMax;
};

UiRect Centred(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

UiRect Between(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

} // namespace

Vec2 GameplayLayout::ToCanvas(Vec2 world, const GameplayLayoutInput& in) const {
    const float canvasPerPixel = in.canvas.x / in.screen.x;
    return {(in.screen.x / 2 + (world.x - cameraCentre.x) * pixelsPerUnit) * canvasPerPixel,
            (in.screen.y / 2 + (world.y - cameraCentre.y) * pixelsPerUnit) * canvasPerPixel};
}

GameplayLayout GameplayLayout::Compute(const GameplayLayoutInput& in) {
    GameplayLayout out;
    const float ratio = in.screen.x / in.screen.y;
    out.orientation = ratio < PortraitMax  ? Orientation::Portrait
                      : ratio <= SquareMax ? Orientation::Square
                                           : Orientation::Landscape;
    const Vec2 board = in.boardHalfExtents;
    const Vec2 tray = in.trayHalfExtents;
    const float topBarPixels = in.topBarHeight * in.screen.x / in.canvas.x;

    Box content{};
    if (out.orientation == Orientation::Landscape) {
        const float rightWidth = 2 * std::max(tray.x, in.boosterHalfWidth);
        const float total = 2 * board.x + ColumnGap + rightWidth;
        const float leftHeight = StackRise + 2 * board.y + ArrowRoom;
        const float rightHeight = BannerRoom + 2 * tray.y + 1 + in.boosterRise + in.boosterDrop;
        const float top = std::max(leftHeight, rightHeight) / 2;
        const float rightX = total / 2 - rightWidth / 2;
        out.boardPosition = {-total / 2 + board.x, top - StackRise - board.y};
        out.trayPosition = {rightX, top - BannerRoom - tray.y};
        out.boosterTrayPosition = {rightX, out.trayPosition.y - tray.y - 1 - in.boosterRise};
        content = {-total / 2 - Margin, -top - Margin, total / 2 + Margin, top};
        // The content is symmetric about x = 0, so the mirrored arrangement fits the same camera.
        if (in.leftHanded)
            for (Vec2* position : {&out.boardPosition, &out.trayPosition, &out.boosterTrayPosition})
                position->x = -position->x;
    } else {
        out.boardPosition = in.boardPosition;
        out.trayPosition = in.trayPosition;
        out.boosterTrayPosition = in.boosterTrayPosition;
        content = {std::min({out.boardPosition.x - board.x, out.trayPosition.x - tray.x,
                             out.boosterTrayPosition.x - in.boosterHalfWidth}) -
                       Margin,
                   out.boosterTrayPosition.y - in.boosterDrop - Margin,
                   std::max({out.boardPosition.x + board.x, out.trayPosition.x + tray.x,
                             out.boosterTrayPosition.x + in.boosterHalfWidth}) +
                       Margin,
                   out.boardPosition.y + board.y + StackRise};
    }

    // The authored camera when it shows everything below the top bar; otherwise the camera that fits
    // the content into the space below the bar, centred there.
    bool authored = false;
    if (out.orientation == Orientation::Portrait) {
        const float p = in.screen.y / (2 * in.authoredHalfHeight);
        const float halfWidth = in.screen.x / (2 * p);
        authored = content.xMin >= -halfWidth && content.xMax <= halfWidth &&
                   content.yMin >= -in.authoredHalfHeight &&
                   content.yMax <= in.authoredHalfHeight - topBarPixels / p;
        if (authored) {
            out.pixelsPerUnit = p;
            out.cameraCentre = {0, 0};
        }
    }
    if (!authored) {
        const float usable = std::max(1.0f, in.screen.y - topBarPixels);
        const float p =
            std::min(in.screen.x / (content.xMax - content.xMin), usable / (content.yMax - content.yMin));
        out.pixelsPerUnit = p;
        out.cameraCentre = {(content.xMin + content.xMax) / 2,
                            (content.yMin + content.yMax) / 2 + topBarPixels / (2 * p)};
    }
    out.orthographicSize = in.screen.y / (2 * out.pixelsPerUnit);

    auto canvas = [&](float x, float y) { return out.ToCanvas({x, y}, in); };
    out.board = Between(canvas(out.boardPosition.x - board.x, out.boardPosition.y - board.y),
                        canvas(out.boardPosition.x + board.x, out.boardPosition.y + board.y));
    out.confirmation = Between(canvas(out.trayPosition.x - tray.x, out.trayPosition.y - tray.y),
                               canvas(out.trayPosition.x + tray.x, out.trayPosition.y + tray.y));
    out.gratification = out.board.center();
    const float topBarBottom = in.canvas.y - in.topBarHeight;

    // The arrows sit under the board's left and right corners, the banner between them (portrait and
    // square, in the gap above the tray) or over the tray (landscape).
    float arrowsTop = out.board.yMin() - Clearance;
    float arrowsBottom =
        out.orientation == Orientation::Landscape ? Clearance : out.confirmation.yMax() + Clearance;
    const float arrowHeight = std::max(40.0f, std::min(TapSize.y, arrowsTop - arrowsBottom));
    const float arrowY = std::max(arrowsBottom, arrowsTop - TapSize.y) + arrowHeight / 2;
    const Vec2 tap{std::min(TapSize.x, out.board.width / 4), arrowHeight};
    const float leftX = std::max(tap.x / 2, out.board.xMin() + tap.x / 2);
    const float rightX = std::min(in.canvas.x - tap.x / 2, out.board.xMax() - tap.x / 2);
    out.tapLeft = Centred({leftX, arrowY}, tap);
    out.tapRight = Centred({rightX, arrowY}, tap);

    if (out.orientation == Orientation::Landscape) {
        const float bannerBottom = out.confirmation.yMax() + Clearance;
        const float bannerHeight =
            std::max(40.0f, std::min(BannerSize.y, topBarBottom - Clearance - bannerBottom));
        out.banner = Centred({out.confirmation.center().x, bannerBottom + bannerHeight / 2},
                             {std::min(BannerSize.x, out.confirmation.width), bannerHeight});
        // The swipe area is the board's side of the window, up to the trays' column.
        out.swipe =
            in.leftHanded
                ? Between({out.confirmation.xMax() + Clearance, arrowsBottom}, {in.canvas.x, topBarBottom})
                : Between({0, arrowsBottom}, {out.confirmation.xMin() - Clearance, topBarBottom});
    } else {
        const float gapBottom = out.confirmation.yMax() + Clearance;
        const float bannerHeight = std::max(40.0f, std::min(BannerSize.y, arrowsTop - gapBottom));
        const float bannerWidth = std::max(
            100.0f, std::min(BannerSize.x, out.tapRight.xMin() - out.tapLeft.xMax() - 2 * Clearance));
        out.banner = Centred({out.board.center().x, gapBottom + (arrowsTop - gapBottom) / 2},
                             {bannerWidth, bannerHeight});
        out.swipe = authored ? Between({0, AuthoredSwipeBottom * in.canvas.y},
                                       {in.canvas.x, AuthoredSwipeTop * in.canvas.y})
                             : Between({0, gapBottom}, {in.canvas.x, topBarBottom});
    }
    return out;
}

} // namespace tessara
