/*
 * Shows the waiting spinner and animates it on unscaled time, so it keeps moving even while game
 * time is stopped. One manager, shared by GetInstance and Instance, tracks the live popup; Build
 * lays out the template and stores the ring that Update animates.
 */
#include "ui/LoadingPopup.h"

#include "core/ReducedMotion.h"

#include "ui/PopupTemplates.h"

#include "infra/Singleton.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <cmath>

namespace tessara {

namespace {
ResourceManager<LoadingPopup>& Instances() {
    static ResourceManager<LoadingPopup> instances(LoadingPopup::Path);
    return instances;
}
} // namespace

LoadingPopup* LoadingPopup::GetInstance(engine::Transform* parent) {
    return Instances().Get(parent);
}

LoadingPopup* LoadingPopup::Instance() {
    return Instances().Current();
}

void LoadingPopup::ClosePopup() {
    engine::GameObject::Destroy(&gameObject());
}

void LoadingPopup::Update() {
    engine::GameObject* image = loadingImage.Get();
    if (!image) return;
    engine::TimeState& time = engine::Engine::Instance().time();
    // Reduced motion: the ring pulses in place instead of spinning.
    if (ReducedMotion::On()) {
        // Alpha swings between 0.2 and 1.0, and the factor of 4 gives one pulse about every 1.57
        // seconds (2 pi / 4).
        if (auto* ring = image->GetComponent<engine::Image>())
            ring->color.a = 0.6f + 0.4f * std::cos(4 * static_cast<float>(time.unscaledTime));
        return;
    }
    // The speed does not depend on the frame rate: a frame of 0.05 seconds turns the ring by 18
    // degrees.
    image->transform().Rotate({0, 0, -360.0f * time.unscaledDeltaTime});
}

engine::GameObject* LoadingPopup::Build(engine::Transform* parent) {
    {
        engine::RectTransform* root = engine::ui::CreateElement("LoadingPopup", parent);
        root->Stretch();
        auto* popup = root->gameObject().AddComponent<LoadingPopup>();
        MakeBackdrop(root->transform());
        engine::Image* ring =
            MakePanel(root->transform(), "LoadingImage", {0.5f, 0.5f}, {0, 60}, {160, 160}, UiColors::Accent);
        // A radius of 80, half the side, would make a circle; 30 leaves a rounded square, whose
        // turning can be seen.
        ring->cornerRadius = 30;
        popup->loadingImage = &ring->gameObject();
        Localize(MakeText(root->transform(), "LoadingText", "", 48, {0.5f, 0.5f}, {0, -110}, {800, 80}),
                 "common.loading");
        return &root->gameObject();
    }
}

} // namespace tessara
