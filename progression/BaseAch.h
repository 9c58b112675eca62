#pragma once
// One achievement: a data asset of the resource folder "Achievements" that listens to bus messages,
// keeps its progress as a percentage (100 or more is complete) and reports every change to the
// achievements service. Once complete it stops listening and is never reported again.
//
// The asset names its kind and carries the kind's settings next to the two service ids:
//
//     { "kind": "ReachTargetScoreAch", "iosId": "com.tessara.game.lift_off",
//       "androidId": "tessara.lift_off", "targetScore": 1000, "canUseItems": true }

#include "infra/IHandle.h"

#include "engine/platform/JsonRecord.h"

#include <memory>
#include <string>

namespace engine {
struct JsonAsset;
}

namespace tessara {

namespace services {
class IAchievementsService;
}

class GameSessionView;

class BaseAch : public virtual Events::IHandle<> {
public:
    // The bus holds its subscribers weakly: a destroyed achievement drops out by itself.
    ~BaseAch() override = default;

    // The achievement in an asset; null, with an error log naming the asset and the fault, when its
    // kind is unknown, an id is missing or a setting is unusable. Used by Resources::LoadAll<BaseAch>.
    static std::shared_ptr<BaseAch> FromAsset(const engine::JsonAsset& asset);
    // The same from JSON; null with the reason in `error`.
    static std::shared_ptr<BaseAch> FromJson(const engine::Json& json, const std::string& name,
                                             std::string* error = nullptr);

    // The achievement's id on the iPhone platform's service.
    const std::string& IosId() const { return iosId; }
    // The id on the service this game reports to; the manager files the achievement under it.
    const std::string& AchId() const { return androidId; }
    // The asset's name (its file name), for the log.
    const std::string& Name() const { return name_; }
    float Progress() const { return _progress; }
    bool IsComplete() const { return _progress >= 100; }
    bool IsSubscribed() const { return _subscribedToEvents; }

    // The service progress goes to. Held weakly: nothing is reported once it is gone.
    void SetService(std::weak_ptr<services::IAchievementsService> service) { service_ = std::move(service); }

    // Starts listening.
    virtual void Init();
    // Once per frame (the manager calls it); nothing in most kinds.
    virtual void Update() {}
    virtual void AchievementUnlocked();
    virtual void ReportAchievementProgress();

    // Takes the service's value as it is, without reporting it: 100 or more stops listening, less
    // listens again.
    void LoadProgress(float progress);
    // Adds to the progress and reports it; nothing once complete.
    void ChangeProgress(float progressIncrease);
    // Replaces the progress (a lower value too) and reports it; nothing once complete.
    void SetProgress(float progress);
    void SubscribeToEvents();
    void UnsubscribeFromEvents();

protected:
    BaseAch() = default;

    // The running game is the tutorial (false when no game runs).
    static bool IsTutorial();
    // The running game's session driver, or null.
    static const GameSessionView* Session();

    // Reads the kind's settings from the asset; false with the reason in `error` when one is unusable.
    virtual bool ReadSettings(const engine::Json& json, std::string& error) = 0;
    // A positive integer setting named `key` into `value`.
    static bool ReadPositive(const engine::Json& json, const char* key, int& value, std::string& error);

    std::string iosId;
    std::string androidId;
    float _progress = 0;
    bool _subscribedToEvents = false;

private:
    void Changed();

    std::string name_;
    std::weak_ptr<services::IAchievementsService> service_;
};

} // namespace tessara
