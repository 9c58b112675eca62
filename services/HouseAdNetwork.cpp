/*
 * Simulates an ad network with one slot per ad kind. A slot goes from Empty to Loading in Load, to
 * Ready or back to Empty in Answer, and to Shown in Show. Update drives all waiting, so callbacks
 * of Initialize and Load arrive from there and not from inside the call itself. Banners and
 * rectangles keep their view in their slot and can be hidden and shown again, while full-screen
 * kinds share a single card and are used up by one showing.
 */
#include "services/HouseAdNetwork.h"

#include "services/HouseAdArt.h"
#include "services/HouseAdCard.h"

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tessara {

namespace {

bool IsView(AdKind kind) {
    return kind == AdKind::Banner || kind == AdKind::Mrec;
}

const char* KindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Mrec:
        return "rectangle";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::AppOpen:
        return "app open";
    }
    return "ad";
}

} // namespace

HouseAdNetwork* HouseAdNetwork::Create(const std::string& role) {
    engine::GameObject* object = engine::GameObject::Create("HouseAdNetwork-" + role);
    object->DontDestroyOnLoad();
    auto* network = object->AddComponent<HouseAdNetwork>();
    // The role is stored only after the component has been added, so Awake must not depend on it
    // or on Name().
    network->role_ = role;
    return network;
}

void HouseAdNetwork::Awake() {
    // This is a copy: later changes to HouseAdSettings::Current() do not reach this network, and
    // changes to this member stay local to it.
    settings = HouseAdSettings::Current();
    engine::GameObject* canvasObject = engine::GameObject::Create("HouseAdCanvas", &transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortOrder = canvasSortOrder;
    canvas_ = canvasObject;
}

// Only starts the timer. A second call before the answer restarts the wait and replaces the
// earlier callback, which is then not called.
void HouseAdNetwork::Initialize(std::function<void()> done) {
    initializing_ = true;
    initWait_ = settings.initializeSeconds;
    initDone_ = std::move(done);
}

// Returns true with the given probability. Rates of 0 and 1 are settled without using a random
// number, so with a fixed seed only fractional rates advance the sequence.
bool HouseAdNetwork::Draw(float rate) {
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    return std::uniform_real_distribution<float>(0, 1)(random_) < rate;
}

void HouseAdNetwork::Load(AdKind kind, const std::string& adUnit, LoadCallback done) {
    // Clears what the kind had before: its view or card goes, and the callback of a load still
    // under way is dropped without an answer. The position and offset survive.
    Destroy(kind);
    Slot& slot = SlotOf(kind);
    slot.state = SlotState::Loading;
    slot.adUnit = adUnit;
    slot.wait = settings.loadDelaySeconds;
    slot.done = std::move(done);
}

void HouseAdNetwork::Answer(AdKind kind, Slot& slot) {
    LoadResult result;
    // Failure is drawn first and fill only among the rest: with a failure rate of 0.2 and a fill
    // rate of 0.5, about 20% fail, 40% get no fill and 40% load.
    if (Draw(settings.loadFailureRate)) {
        result.error = "Network error: the house ad server did not answer.";
    } else if (!Draw(settings.fillRate)) {
        result.error = "No fill.";
    } else {
        result.loaded = true;
        // Only filled requests advance the counter, which all kinds share, so successive ads
        // rotate through the creatives.
        slot.creative = nextCreative_++ % HouseAdArt::CreativeCount();
        result.response = Name() + " " + KindName(kind) + " for " + slot.adUnit + ": \"" +
                          HouseAdArt::CreativeAt(slot.creative).title + "\"";
    }
    slot.state = result.loaded ? SlotState::Ready : SlotState::Empty;
    // The slot's state is final and its callback cleared before the call, so the callback may show
    // the ad or start a new Load of the same kind without having it overwritten afterwards.
    LoadCallback done = std::move(slot.done);
    slot.done = nullptr;
    if (done) done(result);
}

void HouseAdNetwork::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (initializing_) {
        initWait_ -= dt;
        if (initWait_ <= 0) {
            initializing_ = false;
            // Moved out first, so the callback may call Initialize again without losing its new
            // callback.
            auto done = std::move(initDone_);
            initDone_ = nullptr;
            if (done) done();
        }
    }
    FitBanner();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.state != SlotState::Loading) continue;
        slot.wait -= dt;
        // The slot's index is the kind's enum value. A callback may start a load in a slot further
        // on, which then already loses this frame's time in the same pass.
        if (slot.wait <= 0) Answer(static_cast<AdKind>(i), slot);
    }
}

void HouseAdNetwork::FitBanner() {
    // A phone's banner takes a small share of a tall screen; on a wide window the same strip would
    // take twice that share, so it is capped at the share it has in portrait.
    engine::GameObject* view = SlotOf(AdKind::Banner).view.Get();
    engine::GameObject* canvasObject = canvas_.Get();
    if (!view || !canvasObject) return;
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    auto* rect = view->GetComponent<engine::RectTransform>();
    if (!canvas || !rect || canvas->scaleFactor() <= 0) return;
    const float canvasHeight = engine::Canvas::ScreenSize().y / canvas->scaleFactor();
    const float portraitShare = HouseAdArt::bannerSize.y / 1920.0f;
    // On a canvas of 1920 x 1080 units the strip may be 1080 * 131.07 / 1920, about 73.7 high,
    // which gives a scale of 0.5625.
    const float height = std::min(HouseAdArt::bannerSize.y, canvasHeight * portraitShare);
    const float scale = height / HouseAdArt::bannerSize.y;
    // Drawn smaller as a whole, and widened by as much, so it still spans the window.
    const float canvasWidth = engine::Canvas::ScreenSize().x / canvas->scaleFactor();
    // sizeDelta.x is added to the canvas width. At a scale of 0.5625 and a width of 1920 it is
    // about 1493, and (1920 + 1493) * 0.5625 is 1920 again.
    rect->sizeDelta = {canvasWidth * (1 / scale - 1), HouseAdArt::bannerSize.y};
    view->transform().SetLocalScale({scale, scale, 1});
}

bool HouseAdNetwork::IsReady(AdKind kind) const {
    return SlotOf(kind).state == SlotState::Ready;
}

// Views take their own path. A full-screen ad must be Ready, find no other card open and pass the
// failure draw, in that order, so the draw happens only when the ad could otherwise open.
void HouseAdNetwork::Show(AdKind kind, ShowEvents events) {
    Slot& slot = SlotOf(kind);
    if (IsView(kind)) {
        ShowView(kind, slot, std::move(events));
        return;
    }
    std::string error;
    if (slot.state != SlotState::Ready)
        error = "The ad is not ready.";
    else if (card_.Get())
        error = "Another full-screen ad is showing.";
    else if (Draw(settings.showFailureRate))
        error = "The ad could not be opened.";
    if (!error.empty()) {
        // A failed show uses up a loaded ad, so the kind has to be loaded again. A slot in another
        // state is left alone.
        if (slot.state == SlotState::Ready) slot.state = SlotState::Empty;
        if (events.failedToShow) events.failedToShow(error);
        return;
    }
    slot.state = SlotState::Shown;
    engine::GameObject* canvas = canvas_.Get();
    if (!canvas) return;
    // App-open ads run for the interstitial's time.
    const float seconds = kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    engine::Log::Info(Name() + ": showing the " + KindName(kind) + " \"" +
                      HouseAdArt::CreativeAt(slot.creative).title + "\"");
    // A shown full-screen ad is used up: the slot empties when the card closes.
    auto closed = std::move(events.closed);
    engine::Ref<HouseAdNetwork> self(this);
    // Wraps the caller's event so that the slot is emptied first, and a Load started from the
    // event is not undone. The slot is looked up again through the reference in case the network
    // is gone, and is changed only if it is still Shown.
    events.closed = [self, kind, closed] {
        if (HouseAdNetwork* network = self.Get())
            if (network->SlotOf(kind).state == SlotState::Shown)
                network->SlotOf(kind).state = SlotState::Empty;
        if (closed) closed();
    };
    card_ = HouseAdArt::BuildCard(canvas->transform(), kind, slot.creative, seconds, std::move(events));
}

void HouseAdNetwork::ShowView(AdKind kind, Slot& slot, ShowEvents events) {
    // A view that already exists is just made visible again; the new events are not raised, so
    // hiding and showing does not count as another impression.
    if (engine::GameObject* view = slot.view.Get()) {
        view->SetActive(true);
        return;
    }
    if (slot.state != SlotState::Ready && slot.state != SlotState::Shown) {
        if (events.failedToShow) events.failedToShow("The ad is not ready.");
        return;
    }
    engine::GameObject* canvas = canvas_.Get();
    if (!canvas) return;
    slot.state = SlotState::Shown;
    slot.view = kind == AdKind::Banner
                    ? HouseAdArt::BuildBanner(canvas->transform(), slot.creative, slot.position)
                    : HouseAdArt::BuildMrec(canvas->transform(), slot.creative, slot.position,
                                            {slot.offsetX, slot.offsetY});
    if (events.opened) events.opened();
    if (events.impression) events.impression();
    if (events.paid) events.paid(0);
}

// Keeps the view and the slot's state, so Show can bring it back without a load. Full-screen kinds
// have no view, so nothing happens for them.
void HouseAdNetwork::Hide(AdKind kind) {
    if (engine::GameObject* view = SlotOf(kind).view.Get()) view->SetActive(false);
}

bool HouseAdNetwork::IsShowing(AdKind kind) const {
    if (IsView(kind)) {
        const engine::GameObject* view = SlotOf(kind).view.Get();
        return view && view->activeSelf() && !view->IsDestroyPending();
    }
    return SlotOf(kind).state == SlotState::Shown && card_.Get();
}

// Only stores the values, which ShowView reads when it builds a view; one already built stays
// where it is. The banner uses no offsets.
void HouseAdNetwork::SetPosition(AdKind kind, AdPosition position, float offsetX, float offsetY) {
    Slot& slot = SlotOf(kind);
    slot.position = position;
    slot.offsetX = offsetX;
    slot.offsetY = offsetY;
}

// Empties the slot in whatever state it is. An open card is removed without its closed event,
// because HouseAdCard::Close is not involved.
void HouseAdNetwork::Destroy(AdKind kind) {
    Slot& slot = SlotOf(kind);
    if (engine::GameObject* view = slot.view.Get()) engine::GameObject::Destroy(view);
    // Dropped at once, so View and IsShowing stop reporting the view even if its object is removed
    // later.
    slot.view.Reset();
    if (!IsView(kind) && slot.state == SlotState::Shown) {
        if (HouseAdCard* card = card_.Get()) engine::GameObject::Destroy(&card->gameObject());
        card_.Reset();
    }
    slot.state = SlotState::Empty;
    slot.done = nullptr;
}

engine::GameObject* HouseAdNetwork::View(AdKind kind) const {
    return SlotOf(kind).view.Get();
}

} // namespace tessara
