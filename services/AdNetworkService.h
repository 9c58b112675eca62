#pragma once
// What the game's ad adapters ask of an ad network. A network keeps at most one ad per kind; each
// request replaces the kind's ad. Answers (loaded, failed, opened, closed, reward earned...) may come
// from any thread and at any later time, so callers hand them to their main-thread queue.

#include <functional>
#include <string>

namespace tessara {

enum class AdKind { Banner = 0, Mrec = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };

// Where a banner or rectangle sits in the window.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

class AdNetworkService {
public:
    // The outcome of a load: `error` is empty when an ad is ready; `response` describes the answer.
    struct LoadResult {
        bool loaded = false;
        std::string error;
        std::string response;
    };
    using LoadCallback = std::function<void(const LoadResult&)>;

    // The events of one shown ad; unset entries are not called. `paid` carries the revenue in micros.
    struct ShowEvents {
        std::function<void()> opened;
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void()> closed;
        std::function<void()> rewardEarned;
        std::function<void(long long valueMicros)> paid;
        std::function<void(const std::string& error)> failedToShow;
    };

    virtual ~AdNetworkService() = default;

    // The network's name in log lines.
    virtual std::string Name() const = 0;
    // Starts the network; `done` follows once it can serve requests.
    virtual void Initialize(std::function<void()> done) = 0;
    // Requests an ad of `kind` for the ad unit; the previous ad of the kind is dropped.
    virtual void Load(AdKind kind, const std::string& adUnit, LoadCallback done) = 0;
    // An ad of the kind is loaded and not yet shown.
    virtual bool IsReady(AdKind kind) const = 0;
    // Shows the loaded ad of the kind: a full-screen card, or the banner or rectangle view at its
    // position. Without a loaded ad, failedToShow follows.
    virtual void Show(AdKind kind, ShowEvents events) = 0;
    // Banner and rectangle views: hidden views keep their ad and can be shown again.
    virtual void Hide(AdKind kind) = 0;
    virtual bool IsShowing(AdKind kind) const = 0;
    // Where the view of the kind goes: its edge or corner, moved by an offset in canvas units (x to
    // the right, y up) of the 1080 x 1920 reference canvas.
    virtual void SetPosition(AdKind kind, AdPosition position, float offsetX, float offsetY) = 0;
    // Drops the ad of the kind (and its view).
    virtual void Destroy(AdKind kind) = 0;
};

} // namespace tessara
