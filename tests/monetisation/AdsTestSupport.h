#pragma once
// A scriptable ad network and ping for the ads manager's tests, and a fixture that starts the manager
// on them and runs its start-up sequence to the end.

#include "infra/ThreadDispatcher.h"
#include "monetisation/AdNetworkAdmob.h"
#include "monetisation/AdNetworkAppLovin.h"
#include "monetisation/AdsManager.h"
#include "services/AdNetworkService.h"
#include "services/PingService.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessara::testing {

// Answers every load at once (the adapters still hand the answer to the main-thread queue). Units in
// `failingUnits` fail to load; `fill` off fails everything. Shows are recorded, and the events of the
// latest full-screen show are kept so that a test can close it or grant its reward.
class FakeAdNetwork : public AdNetworkService {
public:
    bool fill = true;
    std::set<std::string> failingUnits;
    std::vector<std::string> loads;
    std::vector<AdKind> shows;
    std::map<AdKind, bool> ready;
    std::map<AdKind, bool> showing;
    ShowEvents lastShow;
    bool initialized = false;

    std::string Name() const override { return "fake"; }
    void Initialize(std::function<void()> done) override {
        initialized = true;
        done();
    }
    void Load(AdKind kind, const std::string& unit, LoadCallback done) override {
        loads.push_back(unit);
        LoadResult result;
        result.loaded = fill && !failingUnits.count(unit);
        result.error = result.loaded ? "" : "No fill.";
        result.response = unit;
        ready[kind] = result.loaded;
        done(result);
    }
    bool IsReady(AdKind kind) const override {
        auto found = ready.find(kind);
        return found != ready.end() && found->second;
    }
    void Show(AdKind kind, ShowEvents events) override {
        shows.push_back(kind);
        showing[kind] = true;
        if (kind != AdKind::Banner && kind != AdKind::Mrec) {
            ready[kind] = false;
            lastShow = std::move(events);
        }
    }
    void Hide(AdKind kind) override { showing[kind] = false; }
    bool IsShowing(AdKind kind) const override {
        auto found = showing.find(kind);
        return found != showing.end() && found->second;
    }
    void SetPosition(AdKind, AdPosition, float, float) override {}
    void Destroy(AdKind kind) override {
        ready[kind] = false;
        showing[kind] = false;
    }
    int Shows(AdKind kind) const {
        int n = 0;
        for (AdKind k : shows)
            n += k == kind;
        return n;
    }
};

class AdsManagerTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }

    engine::Engine engine{Config()};
    FakeAdNetwork primary, mediation;
    HousePing ping{80};
    AdsManager* ads = nullptr;
    int rewards = 0;

    // Starts the manager on a device with `memoryMB` and runs the start-up sequence to its end.
    void Start(int memoryMB = 4096, int pingMs = 80) {
        engine.platform().SetSystemMemoryMB(memoryMB);
        // A test engine starts offline; the ad networks need the internet.
        engine.platform().SetInternetReachable(true);
        ping = HousePing(pingMs);
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        ads->UseServices(&primary, &mediation, &ping);
        ads->Initialize_AdNetworks();
        ASSERT_TRUE(engine.StepUntil([this] { return ads->StartUpDone(); }, 60 * 20, Frame));
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(Frame);
    }
    void RemoveAds() { engine.settings().SetInt("RemoveAds", 1); }
    // Lets a ping check report and its outcome run.
    void Settle() { engine.Advance(1.0, Frame); }
    std::function<void()> CountReward() {
        return [this] { ++rewards; };
    }
};

} // namespace tessara::testing
