/*
 * Shows one of three pages in a shared panel and ends with a single report, the ban flag. Build
 * creates all the pages at once and keeps their buttons in Refs; Init must be called afterwards to
 * store the callback, show the question and connect the buttons. The question's two answers only
 * switch the page, while the cross and the follow-up answers go to Close, which reports and
 * destroys the popup.
 */
#include "ui/RateUsPopup.h"

#include "online/ErrorManager.h"
#include "ui/PopupTemplates.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

void RateUsPopup::Show(engine::GameObject* group) {
    for (engine::GameObject* g : {questionGroup.Get(), positiveGroup.Get(), negativeGroup.Get()})
        if (g) g->SetActive(g == group);
}

void RateUsPopup::Init(std::function<void(bool)> callback) {
    _callback = std::move(callback);
    Show(questionGroup.Get());
    // Skips a button whose Ref is empty, so the remaining buttons are still connected.
    auto wire = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get()) b->onClick.Add(*this, std::move(action));
    };
    wire(yesButton, [this] { Show(positiveGroup.Get()); });
    wire(noButton, [this] { Show(negativeGroup.Get()); });
    wire(xButton, [this] { Close(false); });
    wire(yesButtonPositive, [this] {
        engine::Platform& platform = engine::Engine::Instance().platform();
        // The package id picks this app's own store page. The ban follows at once, without waiting
        // to learn whether a rating was left.
        platform.OpenUrl("market://details?id=" + platform.PackageId());
        Close(true);
    });
    wire(noButtonPositive, [this] { Close(false); });
    wire(yesButtonNegative, [this] {
        if (ErrorManager* errors = ErrorManager::Instance()) errors->SendSupportEmail();
        Close(true);
    });
    wire(noButtonNegative, [this] { Close(true); });
}

void RateUsPopup::Close(bool banned) {
    if (closed_) return;
    // Set before the callback, so a second click or a close from inside the callback reports
    // nothing more.
    closed_ = true;
    if (_callback) _callback(banned);
    engine::GameObject::Destroy(&gameObject());
}

namespace {

// One page of the popup: a question and two answers.
engine::GameObject* MakePage(engine::Transform& panel, const char* name, const char* questionId,
                             engine::Button*& yes, const char* yesId, engine::Button*& no, const char* noId) {
    engine::RectTransform* page = engine::ui::CreateElement(name, &panel);
    page->Stretch();
    engine::Transform& t = page->transform();
    Localize(MakeText(t, "Question", "", 58, {0.5f, 1}, {0, -170}, {820, 220}), questionId)->SetWrap(true);
    yes = Localize(MakeButton(t, "Yes", "", {0.5f, 0}, {-210, 110}, {380, 130}, UiColors::Accent), yesId);
    no = Localize(MakeButton(t, "No", "", {0.5f, 0}, {210, 110}, {380, 130}, UiColors::Neutral), noId);
    return &page->gameObject();
}

} // namespace

engine::GameObject* RateUsPopup::Build(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("Popup.RateUs", parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<RateUsPopup>();
    MakeBackdrop(root->transform());
    engine::Image* panel = MakePanel(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {920, 620});
    engine::Transform& p = panel->transform();
    engine::Button *yes = nullptr, *no = nullptr;
    popup->questionGroup = MakePage(p, "Question", "rateus.question", yes, "common.yes", no, "common.no");
    // The locals yes and no are reused for each page, so they have to be saved before the next
    // MakePage overwrites them.
    popup->yesButton = yes;
    popup->noButton = no;
    popup->positiveGroup =
        MakePage(p, "Positive", "rateus.positive", yes, "rateus.rate", no, "rateus.notnow");
    popup->yesButtonPositive = yes;
    popup->noButtonPositive = no;
    popup->negativeGroup =
        MakePage(p, "Negative", "rateus.negative", yes, "rateus.feedback", no, "common.no");
    popup->yesButtonNegative = yes;
    popup->noButtonNegative = no;
    // A child of the panel and not of a page, so the cross stays while the pages switch. Its box
    // of 96 ends 22 units from the panel's top and right edges.
    popup->xButton = MakeButton(p, "XButton", "X", {1, 1}, {-70, -70}, {96, 96}, UiColors::Neutral, 48);
    return &root->gameObject();
}

} // namespace tessara
