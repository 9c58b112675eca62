/*
 * Shows three leaderboards as scrolling lists, one at a time. Build makes the template,
 * GetInstance creates a popup from it, and Init wires the buttons and asks the session for data.
 * The answer comes through OnLeaderboard: failure closes the popup, success fills the lists and
 * opens the top list. From then on the tab buttons only switch between lists already built,
 * through Select, SnapTo and the row fades. ClosePopup ends it all and switches the caller's
 * screen group back on.
 */
#include "ui/LeaderboardPopup.h"

#include "ui/LeaderboardEntry.h"
#include "ui/LoadingPopup.h"
#include "ui/PopupTemplates.h"

#include "online/PlayfabManager.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

// A list's panel is its content's grandparent, its viewport the content's parent.
engine::GameObject* PanelOf(engine::RectTransform* content) {
    if (!content) return nullptr;
    engine::Transform* viewport = content->transform().parent();
    engine::Transform* panel = viewport ? viewport->parent() : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

} // namespace

// Returns null when no popup could be made; an object without the popup component is destroyed
// rather than left behind.
LeaderboardPopup* LeaderboardPopup::GetInstance(engine::Transform* parent) {
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(Path, parent);
    LeaderboardPopup* popup = object ? object->GetComponent<LeaderboardPopup>() : nullptr;
    if (!popup && object) engine::GameObject::Destroy(object);
    return popup;
}

// The group is stored before anything can fail, because ClosePopup switches it back on; Init
// itself does not hide it. The two callbacks are ignored. With no session the popup closes inside
// this call, so a listener that needs OnPopupClosed has to be added beforehand.
void LeaderboardPopup::Init(engine::GameObject* uiGroup, std::function<void()>, std::function<void()>) {
    _uiGroup = uiGroup;
    engine::Engine::Instance().resources().UnloadUnusedAssets();
    if (LoadingPopup* loading = LoadingPopup::GetInstance(&transform())) loading_ = &loading->gameObject();

    auto wire = [this](engine::Ref<engine::Button>& button, void (LeaderboardPopup::*action)()) {
        if (engine::Button* b = button.Get()) b->onClick.Add(*this, [this, action] { (this->*action)(); });
    };
    wire(closeButton, &LeaderboardPopup::ClosePopup);
    wire(aroundPlayerButton, &LeaderboardPopup::ShowAroundPlayerFriends);
    wire(top100Button, &LeaderboardPopup::ShowTop100);
    wire(topFriendsButton, &LeaderboardPopup::ShowFriends);
    SetShown(_top100ButtonActive, true);
    SetShown(_topFriendsButtonActive, false);
    currentSelectedEntries = &top100Entries;
    currentContent = contentTop100RectTransform;
    ShowPlayerRow(false);

    PlayfabManager* session = PlayfabManager::Instance();
    if (!session) {
        ClosePopup();
        return;
    }
    // The handlers hold a Ref and test it, so an answer that arrives after the popup is gone does
    // nothing.
    engine::Ref<LeaderboardPopup> self = this;
    successConnection_ = session->GetLeaderboardSuccess.Connect([self] {
        if (LeaderboardPopup* p = self.Get()) p->OnLeaderboard(true);
    });
    failedConnection_ = session->GetLeaderboardFailed.Connect([self] {
        if (LeaderboardPopup* p = self.Get()) p->OnLeaderboard(false);
    });
    // Both handlers are connected before the request goes out, so an answer given during the call
    // is not lost.
    session->GetLeaderboardInfo();
    Events::EventAggregator::Publish(Events::LeaderboardEnterMessage{});
}

void LeaderboardPopup::OnLeaderboard(bool success) {
    // One answer is enough: with both connections dropped, a later leaderboard answer cannot run
    // BuildLists again and append the rows twice.
    successConnection_.Disconnect();
    failedConnection_.Disconnect();
    if (!success) {
        ClosePopup();
        return;
    }
    BuildLists();
    if (engine::GameObject* loading = loading_.Get()) engine::GameObject::Destroy(loading);
    ShowTop100();
}

void LeaderboardPopup::ClosePopup() {
    if (closed_) return;
    // Set before the listeners run, so one that calls ClosePopup again returns at once and the
    // event fires a single time.
    closed_ = true;
    successConnection_.Disconnect();
    failedConnection_.Disconnect();
    if (engine::GameObject* group = _uiGroup.Get()) group->SetActive(true);
    OnPopupClosed.Invoke();
    engine::GameObject::Destroy(&gameObject());
}

std::vector<PlayerLeaderboardEntry>
LeaderboardPopup::WithoutZeroScores(std::vector<PlayerLeaderboardEntry> entries,
                                    const std::string& playerId) {
    // Going from the back, an erase shifts only entries already checked. The player's own entry
    // stays even at zero: scores 5, 0, 0 with the player last become 5, 0. An empty list ends the
    // loop at its first test.
    for (std::size_t i = entries.size(); i-- > 0;)
        if (entries[i].StatValue == 0 && entries[i].PlayFabId != playerId)
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    return entries;
}

void LeaderboardPopup::BuildLists() {
    PlayfabManager& session = *PlayfabManager::Instance();
    const std::string& own = session.playfab_id;
    PopulateLayoutWithEntries(WithoutZeroScores(session.leaderboardTop100, own), true,
                              LeaderboardType::Top100);
    PopulateLayoutWithEntries(WithoutZeroScores(session.aroundPlayerLeaderboardEntries, own), true,
                              LeaderboardType::AroundPlayer);
    PopulateLayoutWithEntries(WithoutZeroScores(session.aroundPlayerFriendLeaderboardEntries, own), false,
                              LeaderboardType::Friends);
}

void LeaderboardPopup::PopulateLayoutWithEntries(const std::vector<PlayerLeaderboardEntry>& entriesList,
                                                 bool usePlayfabPos, LeaderboardType leaderboardType) {
    // Only the last type filled is remembered, which stops the same list being filled twice in a
    // row. Rows are appended and never cleared here.
    if (currentLeaderboardType == static_cast<int>(leaderboardType)) return;
    currentLeaderboardType = static_cast<int>(leaderboardType);
    engine::RectTransform* content = nullptr;
    std::vector<engine::Ref<LeaderboardEntry>>* rows = nullptr;
    int* userPos = nullptr;
    switch (leaderboardType) {
    case LeaderboardType::Top100:
        content = contentTop100RectTransform.Get(), rows = &top100Entries, userPos = &userPosOnListTop100;
        break;
    case LeaderboardType::AroundPlayer:
        content = contentAroundPlayerRectTransform.Get(), rows = &aroundPlayerEntries,
        userPos = &userPosOnListAroundPlayer;
        break;
    case LeaderboardType::Friends:
        content = contentFriendsRectTransform.Get(), rows = &friendsEntries, userPos = &userPosOnListFriends;
        break;
    }
    if (!content) return;
    const std::string& own = PlayfabManager::Instance()->playfab_id;
    engine::Resources& resources = engine::Engine::Instance().resources();
    for (std::size_t i = 0; i < entriesList.size(); ++i) {
        const PlayerLeaderboardEntry& entry = entriesList[i];
        engine::GameObject* object = resources.Instantiate(LeaderboardEntry::Path, &content->transform());
        LeaderboardEntry* row = object ? object->GetComponent<LeaderboardEntry>() : nullptr;
        if (!row) continue;
        // Friends are numbered by their place in the filtered list, the other lists by the
        // position sent with the entry. Init takes a zero-based number: Position 41 ends up as
        // "#42", and the third friend, i = 2, as "#3".
        row->Init(entry.DisplayName, usePlayfabPos ? entry.Position : static_cast<int>(i), entry.StatValue,
                  entry.AvatarUrl);
        rows->push_back(row);
        if (engine::Text* rank = row->positionText.Get())
            rank->SetText("#" + std::to_string(usePlayfabPos ? row->position() : static_cast<int>(i) + 1));
        // The stored position is the row's index in this list, not its rank; SnapTo scrolls by it.
        if (entry.PlayFabId == own) {
            *userPos = static_cast<int>(i);
            row->HighLightEntry(true);
        } else if (engine::Image* bg = row->bgImage.Get()) {
            // Init switched on each child, so without this the highlight would show on other
            // players' rows too. Clearing the reference makes later fades pass it over.
            engine::GameObject::Destroy(&bg->gameObject());
            row->bgImage.Reset();
        }
        if (i < 3) row->SetBoldText();
    }
}

void LeaderboardPopup::HideAllRows() {
    for (auto* list : {&top100Entries, &aroundPlayerEntries, &friendsEntries})
        for (auto& row : *list)
            if (LeaderboardEntry* r = row.Get()) r->HideEntry();
}

void LeaderboardPopup::Select(LeaderboardType type) {
    // The order must follow the numeric values of LeaderboardType, since the index is compared
    // with the enum below: element 1 is the friends list, unlike the order in BuildLists.
    std::pair<engine::RectTransform*, std::vector<engine::Ref<LeaderboardEntry>>*> lists[] = {
        {contentTop100RectTransform.Get(), &top100Entries},
        {contentFriendsRectTransform.Get(), &friendsEntries},
        {contentAroundPlayerRectTransform.Get(), &aroundPlayerEntries},
    };
    for (int i = 0; i < 3; ++i) {
        const bool current = i == static_cast<int>(type);
        if (engine::GameObject* panel = PanelOf(lists[i].first)) panel->SetActive(current);
        if (current) {
            // The Show methods read currentContent and FadeInCurrent reads currentSelectedEntries,
            // so Select has to run before either.
            currentContent = lists[i].first;
            currentSelectedEntries = lists[i].second;
        }
    }
    SetShown(friendsTop3, type == LeaderboardType::Friends);
}

void LeaderboardPopup::FadeInCurrent() {
    if (!currentSelectedEntries) return;
    for (auto& row : *currentSelectedEntries)
        if (LeaderboardEntry* r = row.Get()) r->FadeInEntry();
}

void LeaderboardPopup::ShowPlayerRow(bool shown) {
    if (LeaderboardEntry* row = playerLeaderboardEntry.Get())
        if (engine::Transform* container = row->transform().parent())
            container->gameObject().SetActive(shown);
}

void LeaderboardPopup::ShowTop100() {
    HideAllRows();
    SetShown(_topFriendsButtonActive, false);
    SetShown(_top100ButtonActive, true);
    Select(LeaderboardType::Top100);
    engine::RectTransform* content = currentContent.Get();
    // An index of up to 100 is taken to mean that the player is in the list, which then scrolls to
    // that row. A higher one brings up the separate player row instead, if the session has an
    // entry for it.
    if (userPosOnListTop100 <= 100) {
        ShowPlayerRow(false);
        if (content) {
            // SnapTo leaves the position alone for a row near the top, so the last scroll offset
            // is cleared first.
            content->anchoredPosition = {content->anchoredPosition.x, 0};
            SnapTo(*content, userPosOnListTop100);
        }
    } else {
        const std::optional<PlayerLeaderboardEntry>& own = PlayfabManager::Instance()->userLeaderboardEntry;
        LeaderboardEntry* row = playerLeaderboardEntry.Get();
        if (own && row) {
            // Init writes the bare number, hence the "#" text set after it. This row is in none of
            // the three lists, so FadeInCurrent does not reach it and it fades by itself.
            row->Init(*own);
            row->positionText->SetText("#" + std::to_string(row->position()));
            row->FadeInEntry();
            ShowPlayerRow(true);
            SetShown(focusOnPlayer, own->StatValue != 0);
        } else {
            ShowPlayerRow(false);
        }
        if (content) SnapTo(*content, 0);
    }
    FadeInCurrent();
}

void LeaderboardPopup::ShowAroundPlayerFriends() {
    HideAllRows();
    // The list around the player is a second view of the world board, so the world tab stays
    // marked.
    SetShown(_topFriendsButtonActive, false);
    SetShown(_top100ButtonActive, true);
    Select(LeaderboardType::AroundPlayer);
    ShowPlayerRow(false);
    if (engine::RectTransform* content = currentContent.Get()) {
        content->anchoredPosition = {content->anchoredPosition.x, 0};
        SnapTo(*content, userPosOnListAroundPlayer);
    }
    FadeInCurrent();
}

// The order counts here as in the other Show methods: rows go to alpha 0, Select picks the
// content, SnapTo moves it, and then the rows fade in.
void LeaderboardPopup::ShowFriends() {
    HideAllRows();
    SetShown(_topFriendsButtonActive, true);
    SetShown(_top100ButtonActive, false);
    Select(LeaderboardType::Friends);
    ShowPlayerRow(false);
    if (engine::RectTransform* content = currentContent.Get()) {
        content->anchoredPosition = {content->anchoredPosition.x, 0};
        SnapTo(*content, userPosOnListFriends);
    }
    FadeInCurrent();
}

// Scrolls so that the row at index sits in the middle of the viewport, or leaves the position
// unchanged when the row lies within the first half page.
void LeaderboardPopup::SnapTo(engine::RectTransform& content, int index) {
    auto* layout = content.gameObject().GetComponent<engine::VerticalLayoutGroup>();
    if (layout) layout->Rebuild();
    engine::Transform* viewport = content.transform().parent();
    auto* viewportRect = viewport ? viewport->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!viewportRect) return;
    // The fallback for an index with no child or a row with no height yet, which would otherwise
    // divide by zero.
    float rowHeight = LeaderboardEntry::rowHeight;
    if (index >= 0 && index < content.transform().childCount())
        if (auto* row =
                content.transform().GetChild(index)->gameObject().GetComponent<engine::RectTransform>())
            if (row->size().y > 0) rowHeight = row->size().y;
    // Half the number of rows that fit: 1200 / 150 * 0.5 = 4.
    const float v = viewportRect->size().y / rowHeight * 0.5f;
    if (v < static_cast<float>(index)) {
        // For index 10 this gives (10 - 4) * 150 + 75 = 975. The row's middle is at 10 * 150 + 75
        // = 1575, which is 975 plus half the viewport of 1200. With these sizes an index of 4 or
        // less does not get here.
        content.anchoredPosition = {content.anchoredPosition.x,
                                    (static_cast<float>(index) - v) * LeaderboardEntry::rowHeight +
                                        LeaderboardEntry::rowHeight / 2};
        if (layout) layout->Rebuild();
    }
}

} // namespace tessara

namespace tessara {

namespace {

using engine::Vec2;

// One list: its panel, the scrolling viewport (1200 units: eight rows) and the content of the rows.
engine::RectTransform* MakeList(engine::Transform& parent, const std::string& name) {
    // The three lists get the same place and size and overlap, so Select must leave just one panel
    // active.
    engine::RectTransform* panel = MakeRect(parent, name, {0.5f, 1}, {0, -930}, {940, 1200});
    // PanelOf and SnapTo climb this nesting of panel, viewport and content, so an extra level
    // would break them.
    engine::RectTransform* viewport = engine::ui::CreateElement("Viewport", &panel->transform());
    viewport->Stretch();
    auto* list = viewport->gameObject().AddComponent<engine::ScrollList>();
    engine::RectTransform* content = list->content();
    list->layout()->padding = {20, 20, 0, 0};
    return content;
}

engine::Button* Tab(engine::Transform& parent, const char* name, const char* id, float x,
                    engine::Ref<engine::GameObject>* marker) {
    engine::Button* tab =
        MakeButton(parent, name, "", {0.5f, 1}, {x, -200}, {420, 110}, UiColors::Neutral, 46);
    Localize(tab, id);
    // The bar's object goes back through marker, for Init and the Show methods to switch on and
    // off.
    if (marker) {
        engine::Image* bar = MakePanel(parent, std::string(name) + "Active", {0.5f, 1}, {x, -268}, {380, 12},
                                       UiColors::Accent);
        bar->cornerRadius = 6;
        *marker = &bar->gameObject();
    }
    return tab;
}

} // namespace

// Only creates the parts and stores references to them. The buttons do nothing until Init connects
// them.
engine::GameObject* LeaderboardPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("LeaderboardPopup", parent);
    auto* popup = root->AddComponent<LeaderboardPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1840});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "LEADERBOARD", 66, {0.5f, 1}, {0, -80}, {900, 100}, UiColors::Accent),
             "menu.leaderboard");
    popup->top100Button = Tab(p, "Top100Button", "leaderboard.world", -225, &popup->_top100ButtonActive);
    popup->topFriendsButton =
        Tab(p, "TopFriendsButton", "leaderboard.friends", 225, &popup->_topFriendsButtonActive);

    popup->contentTop100RectTransform = MakeList(p, "Top100List");
    popup->contentAroundPlayerRectTransform = MakeList(p, "AroundPlayerList");
    popup->contentFriendsRectTransform = MakeList(p, "FriendsList");
    engine::Text* top3 = MakeText(p, "FriendsTop3", "", 34, {0.5f, 1}, {0, -305}, {900, 50}, UiColors::Muted);
    Localize(top3, "leaderboard.friendstop");
    popup->friendsTop3 = &top3->gameObject();
    // Off until Select opens the friends list.
    top3->gameObject().SetActive(false);

    // The player's own row, for a player outside the top list.
    engine::RectTransform* own = MakeRect(p, "PlayerRow", {0.5f, 1}, {0, -1615}, {940, 150});
    engine::GameObject* ownRow = LeaderboardEntry::Build(&own->transform());
    ownRow->GetComponent<engine::RectTransform>()->Stretch();
    popup->playerLeaderboardEntry = ownRow->GetComponent<LeaderboardEntry>();
    // A sibling of the row in the container, so ShowPlayerRow hides both, while ShowTop100 can
    // switch the mark off alone for a score of zero.
    engine::Text* focus = MakeText(own->transform(), "FocusOnPlayer", "\u25B6", 44, {0, 0.5f}, {-8, 0},
                                   {40, 60}, UiColors::Accent);
    focus->shadow = false;
    popup->focusOnPlayer = &focus->gameObject();

    popup->aroundPlayerButton = Localize(
        MakeButton(p, "AroundPlayerButton", "", {0.5f, 0}, {-225, 80}, {420, 110}, UiColors::Positive, 44),
        "leaderboard.aroundme");
    // KeyboardNavigation finds this button by the name CloseButton when Escape is pressed, so a
    // rename would cut that off.
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {225, 80}, {420, 110}, UiColors::Neutral, 44),
                 "common.close");
    return root;
}

} // namespace tessara
