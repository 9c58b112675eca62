/*
 * Decides when an advertisement may appear and which of two networks serves it.
 * Initialize_AdNetworks builds both adapters together and starts a routine that fetches remote
 * settings and then brings the networks up one after the other. A request for an interstitial or a
 * rewarded video passes its checks first, then a ping whose result picks the network. Two timers
 * hold the earliest moments for the next interstitial and app-open ad; showing one kind can push
 * back the other's.
 */
#include "monetisation/AdsManager.h"

#include "monetisation/AdConstants.h"
#include "monetisation/AdNetworkAdmob.h"
#include "monetisation/AdNetworkAppLovin.h"
#include "monetisation/AdsHiddenToast.h"
#include "services/HouseAdNetwork.h"
#include "services/PingService.h"
#include "services/RemoteConfig.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Time.h"
#include "engine/ui/Toast.h"

#include <cmath>

namespace tessara {

// Both are defaulted here because the header only forward-declares the adapters and services: a
// unique_ptr needs the complete type where it is destroyed.
AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

// Without an engine the clock stands at 0, and the strict comparison in ReadyForNextInterstitial
// then refuses an interstitial while its timer is 0 too.
double AdsManager::Now() {
    return engine::Engine::Exists() ? engine::Time::unscaledTime() : 0;
}

void AdsManager::Init() {
    LoadSettings();
    // Coming back from the background may bring an app-open ad.
    engine::Engine::Instance().OnPauseChanged.Add(*this, [this](bool paused) {
        if (!paused) ShowAppOpen();
    });
}

// Runs once, whether Init or Initialize_AdNetworks comes first. A second load would overwrite
// values changed since, such as those applied from the remote configuration.
void AdsManager::LoadSettings() {
    if (settingsLoaded_) return;
    settingsLoaded_ = true;
    engine::Engine& engine = engine::Engine::Instance();
    config = AdsConfig::Load(engine.resources());
    settings = AdsRemoteSettings::Load(engine.resources(), engine.settings());
}

// multiTouchSupported is read only here, so it has to be set before the component starts.
void AdsManager::Start() {
    if (!AdConstants::PolicyAccepted() && multiTouchSupported) gameObject().AddComponent<AdsHiddenToast>();
}

void AdsManager::OnDestroy() {
    // The adapters go first: nothing they queued may reach them afterwards.
    appLovin_.reset();
    admob_.reset();
    OnRewardCompleted = nullptr;
}

// The pointers are kept without ownership. A null one is filled in later by MakeHouseServices.
void AdsManager::UseServices(AdNetworkService* primary, AdNetworkService* mediation, PingService* ping) {
    primary_ = primary;
    mediation_ = mediation;
    ping_ = ping;
}

void AdsManager::MakeHouseServices() {
    // Children of the manager: they live exactly as long as it does.
    if (!primary_) {
        HouseAdNetwork* house = HouseAdNetwork::Create("primary");
        house->transform().SetParent(&transform(), false);
        primary_ = house;
    }
    if (!mediation_) {
        HouseAdNetwork* house = HouseAdNetwork::Create("mediation");
        house->transform().SetParent(&transform(), false);
        mediation_ = house;
    }
    if (!ping_) {
        ownPing_ = std::make_unique<HousePing>();
        ping_ = ownPing_.get();
    }
}

// The order matters: the adapters take references to the services, so MakeHouseServices has to run
// before they are built. Both adapters are made here, which is why later methods test admob_ alone
// before they use either. A second call does nothing.
void AdsManager::Initialize_AdNetworks() {
    if (started_) return;
    started_ = true;
    // The screen is kept awake by the window itself on the desktop.
    ThreadDispatcher::Initialize();
    LoadSettings();
    MakeHouseServices();
    remoteConfig_ = std::make_unique<RemoteConfig>();
    admob_ = std::make_unique<AdNetworkAdmob>(*primary_, *this);
    appLovin_ = std::make_unique<AdNetworkAppLovin>(*mediation_, *this);
    StartRoutine(StartUp());
}

// Tries the connection every 15 seconds until there is one. Remote settings are applied before any
// network starts, so the memory rule below already uses them. The primary network starts one
// second later and the mediation network, if allowed, five seconds after that (1 + 1 + 3).
engine::Routine AdsManager::StartUp() {
    while (!AdConstants::InternetAvailable())
        co_await engine::WaitForSecondsRealtime(15);
    co_await engine::WaitForEndOfFrame();
    engine::Engine& engine = engine::Engine::Instance();
    remoteConfig_->Fetch(engine.files());
    if (std::optional<std::string> remote = remoteConfig_->GetValue(AdsRemoteSettings::remoteKey))
        settings.ApplyRemote(*remote, engine.settings());

    co_await engine::WaitForSecondsRealtime(1);
    admob_->Init();
    co_await engine::WaitForSecondsRealtime(1);
    engine::Log::Info("Analytics: the event service is ready");
    co_await engine::WaitForSecondsRealtime(1);
    engine::Log::Info("Analytics: the game analytics service is ready");
    co_await engine::WaitForSecondsRealtime(3);
    // Above 2 GB mediation starts; from 1 to 2 GB it needs ShowMediationOn2GB; below 1 GB it does
    // not start. A 2048 MB device counts as exactly 2 and so needs the setting.
    const double memory = DeviceMemoryGB();
    if (memory > 2 || (memory >= 1 && settings.ShowMediationOn2GB))
        StartMediation();
    else
        engine::Log::Info("The mediation network is not started on a device with " + std::to_string(memory) +
                          " GB");

    OnMaxBannerLoaded = [this] {
        // The mediation banner takes the place of a wanted banner that the primary network is not showing.
        if (AdConstants::AdsRemoved() || !bannerWanted_ || admob_->BannerStatus) return;
        admob_->DestroyBanner();
        appLovin_->ShowBanner();
    };
    // The reverse swap: only when the mediation banner was the one showing does its failure bring
    // the primary banner back.
    OnMaxBannerFailed = [this] {
        if (!appLovin_->IsBannerShowing()) return;
        appLovin_->MarkBannerHidden();
        admob_->ShowBanner();
    };
    startUpDone_ = true;
}

void AdsManager::StartMediation() {
    appLovin_->Init();
}

double AdsManager::DeviceMemoryGB() {
    if (RamSize < 0) {
        const int mb = engine::Engine::Instance().platform().SystemMemoryMB();
        // Rounds up to a tenth of a GB. For 2000 MB, 2000 / 102.4 is about 19.5, which becomes 20
        // and then 2.0.
        RamSize = std::ceil(mb / 102.4) / 10.0;
    }
    return RamSize;
}

void AdsManager::Update() {
    // Unscaled time keeps the adapters' timers running while the game's own time is slowed or
    // stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    if (admob_) admob_->Tick(dt);
    if (appLovin_) appLovin_->Tick(dt);
}

// ---- Banner and MREC ----

void AdsManager::ShowBanner() {
    if (AdConstants::AdsRemoved() || !admob_) return;
    // Set only once the request has passed the check above, so OnMaxBannerLoaded never acts on a
    // refused one. If the mediation banner is not loaded yet, the primary one is asked for and
    // that handler may swap them later.
    bannerWanted_ = true;
    if (appLovin_->isInitialized && appLovin_->IsBannerLoaded()) {
        appLovin_->ShowBanner();
        return;
    }
    admob_->ShowBanner();
}

void AdsManager::HideBanner() {
    // Cleared first, so a mediation banner that finishes loading afterwards does not appear by
    // itself.
    bannerWanted_ = false;
    if (appLovin_) appLovin_->HideBanner();
    if (admob_) admob_->HideBanner();
}

void AdsManager::DestroyBanner() {
    HideBanner();
    if (admob_) admob_->DestroyBanner();
}

void AdsManager::ShowMREC() {
    if (AdConstants::AdsRemoved() || !admob_) return;
    admob_->ShowMREC();
}

void AdsManager::HideMREC() {
    if (admob_) admob_->HideMREC();
}

void AdsManager::DestroyMREC() {
    if (admob_) admob_->DestroyMREC();
}

// The old rectangle is destroyed, not moved, and nothing is shown here: the caller has to ask for
// it again.
void AdsManager::RepositionMREC(AdPosition newPos) {
    if (newPos == config.AdmobMrecPos) return;
    config.AdmobMrecPos = newPos;
    // The next show builds it at the new place.
    DestroyMREC();
}

// Records what is showing before hiding it. Each call overwrites the record, so pair every call
// with one ResumeAllBanners.
void AdsManager::HideAllBanners() {
    if (!admob_) return;
    maxBannerWasActive_ = appLovin_->IsBannerShowing();
    admob_->BannerWasActive = admob_->BannerStatus;
    admob_->MrecWasActive = admob_->MrecStatus;
    appLovin_->HideBanner();
    admob_->HideBanner();
    admob_->HideMREC();
}

void AdsManager::ResumeAllBanners() {
    if (!admob_) return;
    // Unlimited play bought while they were hidden: they stay away.
    if (AdConstants::AdsRemoved()) {
        maxBannerWasActive_ = admob_->BannerWasActive = admob_->MrecWasActive = false;
        return;
    }
    if (maxBannerWasActive_) appLovin_->ShowBanner();
    if (admob_->BannerWasActive) admob_->ShowBanner();
    if (admob_->MrecWasActive) admob_->ShowMREC();
    // Clearing the record makes a second resume show nothing.
    maxBannerWasActive_ = admob_->BannerWasActive = admob_->MrecWasActive = false;
}

// ---- Readiness ----

bool AdsManager::ReadyForNextInterstitial() const {
    // With a delay of 5, an interstitial at second 100 sets the timer to 105; at exactly 105 the
    // answer is still no.
    return Now() > InterstitialTimer;
}

// Includes the pacing, so it is false during the delay even when a network has an ad loaded.
// HasRewarded has no such delay.
bool AdsManager::HasInterstitial() const {
    if (!admob_) return false;
    const bool ready = admob_->HasInterstitial() || appLovin_->HasInterstitial(false);
    return ready && ReadyForNextInterstitial();
}

bool AdsManager::HasRewarded() const {
    if (!admob_) return false;
    return admob_->HasRewarded() || appLovin_->HasRewarded(false);
}

void AdsManager::ExtendInterstitialTime() {
    InterstitialTimer = Now() + settings.NextInterstitialDelay;
}

void AdsManager::ResetInterstitialTime() {
    InterstitialTimer = 0;
}

void AdsManager::ExtendAppOpenTime() {
    AppOpenTimer = Now() + NextAppOpenDelay;
}

void AdsManager::SetAppOpenAutoShow(bool value) {
    if (admob_) admob_->ShowAppOpenOnLoad = value;
}

std::string AdsManager::RateUsLink() const {
    return config.StorePagePrefix + engine::Platform::kPackageId;
}

// ---- Interstitials ----

bool AdsManager::BeginInterstitial(const Placement& placementName) {
    if (HasInterstitial()) {
        ++InterstitialCount;
        if (InterstitialCount > settings.AppOpenAfterXInterstitials)
            InterstitialCount = 0;
        else
            ExtendAppOpenTime();
    }
    if (AdConstants::AdsRemoved() || !ReadyForNextInterstitial() || !admob_) return false;
    placement_ = placementName;
    return true;
}

void AdsManager::ShowInterstitial(const Placement& placementName) {
    if (!BeginInterstitial(placementName)) return;
    StartRoutine(PingCheck([this](bool good) {
        // The delay starts only when the ping reports. A ping that is too slow or unanswered
        // leaves the timer as it was, so the next request need not wait.
        ExtendInterstitialTime();
        if (good && appLovin_->HasInterstitial(true)) {
            appLovin_->ShowInterstitial();
            return;
        }
        if (admob_->HasInterstitial())
            admob_->ShowInterstitial();
        else
            admob_->RequestInterstitial();
    }));
}

void AdsManager::ShowInterstitial_Static(const Placement& placementName) {
    if (!BeginInterstitial(placementName)) return;
    // The primary network alone is used, so the ping's verdict is ignored; the ping must still be
    // answered within the AdmobPings limit.
    StartRoutine(PingCheck([this](bool) {
        ExtendInterstitialTime();
        if (admob_->HasInterstitial())
            admob_->ShowInterstitial();
        else
            admob_->RequestInterstitial();
    }));
}

// ---- Rewarded videos ----

void AdsManager::ShowRewarded(std::function<void()> UserReward, const Placement& placementName) {
    if (!AdConstants::InternetAvailable()) {
        engine::Toast::Show("Sorry, No Internet Connection!", engine::Toast::LongSeconds);
        return;
    }
    OnRewardCompleted = std::move(UserReward);
    placement_ = placementName;
    if (HasRewarded()) {
        ++RewardedCount;
        if (RewardedCount > settings.AppOpenAfterXRewarded)
            RewardedCount = 0;
        else
            ExtendAppOpenTime();
    }
    if (!admob_) {
        engine::Toast::Show("Sorry, No Video Available!", engine::Toast::LongSeconds);
        return;
    }
    StartRoutine(PingCheck([this](bool good) {
        // A rewarded video also starts the interstitial delay, so that the two do not follow each
        // other closely.
        ExtendInterstitialTime();
        if (good && appLovin_->HasRewarded(true)) {
            appLovin_->ShowRewarded();
            return;
        }
        if (admob_->HasRewarded()) {
            admob_->ShowRewarded();
            return;
        }
        admob_->RequestRewarded();
        engine::Toast::Show("Sorry, No Video Available!", engine::Toast::LongSeconds);
    }));
}

// Runs a copy, so a reward that asks for another video can replace OnRewardCompleted without
// destroying the function being run.
void AdsManager::GrantReward() {
    // The action stays for the next reward of the same request, as the networks may repeat it.
    if (std::function<void()> reward = OnRewardCompleted) reward();
}

// ---- App-open ads ----

void AdsManager::ShowAppOpen() {
    if (AdConstants::AdsRemoved() || Canshowad || !admob_) return;
    if (Now() <= AppOpenTimer) return;
    ThreadDispatcher::Enqueue([self = engine::Ref<AdsManager>(this)] {
        AdsManager* manager = self.Get();
        if (!manager || !manager->admob_) return;
        manager->ExtendAppOpenTime();
        manager->admob_->ShowAppOpen();
    });
}

// ---- Ping check ----

engine::Routine AdsManager::PingCheck(std::function<void(bool good)> report) {
    ping_->Send(config.PingAddress);
    double waited = 0;
    for (;;) {
        // Asked before the time-out is tested, so an answer that arrives in the last frame still
        // counts.
        if (std::optional<int> answer = ping_->AnswerAfter(waited)) {
            const int ms = *answer;
            if (ms > settings.AdmobPings) {
                engine::Log::Info("Ping " + std::to_string(ms) + " ms is too slow for an ad");
                co_return;
            }
            report(ms >= 1 && ms < settings.MediationPings);
            co_return;
        }
        if (waited > config.PingTimeoutSeconds) {
            engine::Toast::Show("Poor Internet Connections!", engine::Toast::LongSeconds);
            co_return;
        }
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
}

} // namespace tessara
