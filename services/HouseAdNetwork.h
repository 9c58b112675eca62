#pragma once
// The house ad network: serves the game's own promotions in the game window, in either role (the
// primary network and the mediation network each get one). Requests are answered after the configured
// delay, filled or failed by the configured rates (HouseAdSettings); banners and rectangles are views at
// their positions on an ad canvas above the game, full-screen ads are cards with a countdown and a
// close button (HouseAdCard). It lives on a persistent object and follows unscaled time.

#include "services/AdNetworkService.h"
#include "services/HouseAdSettings.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <array>
#include <functional>
#include <random>
#include <string>

namespace tessara {

class HouseAdCard;

class HouseAdNetwork : public engine::Component, public AdNetworkService {
public:
    // Above every canvas of the game, below the toast.
    static constexpr int canvasSortOrder = 20000;

    // Creates the network on a persistent object named after the role ("primary", "mediation").
    static HouseAdNetwork* Create(const std::string& role);

    // The settings in use; by default HouseAdSettings::Current() when the network starts.
    HouseAdSettings settings;
    // Seeds the fill and failure draws (tests, replays).
    void Seed(unsigned seed) { random_.seed(seed); }

    std::string Name() const override { return "House ads (" + role_ + ")"; }
    void Initialize(std::function<void()> done) override;
    void Load(AdKind kind, const std::string& adUnit, LoadCallback done) override;
    bool IsReady(AdKind kind) const override;
    void Show(AdKind kind, ShowEvents events) override;
    void Hide(AdKind kind) override;
    bool IsShowing(AdKind kind) const override;
    void SetPosition(AdKind kind, AdPosition position, float offsetX, float offsetY) override;
    void Destroy(AdKind kind) override;

    // The card on screen, or null.
    HouseAdCard* ShownCard() const { return card_.Get(); }
    // The banner or rectangle view of the kind, or null.
    engine::GameObject* View(AdKind kind) const;

protected:
    void Awake() override;
    void Update() override;

private:
    enum class SlotState { Empty, Loading, Ready, Shown };
    struct Slot {
        SlotState state = SlotState::Empty;
        std::string adUnit;
        float wait = 0;
        LoadCallback done;
        AdPosition position = AdPosition::Bottom;
        float offsetX = 0, offsetY = 0;
        int creative = 0;
        engine::Ref<engine::GameObject> view;
    };

    Slot& SlotOf(AdKind kind) { return slots_[static_cast<std::size_t>(kind)]; }
    const Slot& SlotOf(AdKind kind) const { return slots_[static_cast<std::size_t>(kind)]; }
    void Answer(AdKind kind, Slot& slot);
    void ShowView(AdKind kind, Slot& slot, ShowEvents events);
    bool Draw(float rate);
    void FitBanner();

    std::string role_ = "primary";
    std::array<Slot, 5> slots_;
    bool initializing_ = false;
    float initWait_ = 0;
    std::function<void()> initDone_;
    int nextCreative_ = 0;
    std::mt19937 random_{std::random_device{}()};
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<HouseAdCard> card_;
};

} // namespace tessara
