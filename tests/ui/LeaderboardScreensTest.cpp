// The leaderboard screen, the connect popup and the connect offer, over the backend session with the
// demo backend: the lists and their rows, scrolling to the player, the player's own row, failures,
// and the way there from the menu through the pointer.

#include "online/OnlineFixture.h"
#include "ui/FrontDoorFixture.h"

#include "app/OnlineWiring.h"
#include "online/ErrorManager.h"
#include "online/ErrorPopup.h"
#include "online/LocalStudioConnection.h"
#include "online/PlayfabManager.h"
#include "persistence/PlayerDataManager.h"
#include "services/LocalDemoBackend.h"
#include "ui/FBConnectPopupController.h"
#include "ui/FacebookPopup.h"
#include "ui/GameOverPopup.h"
#include "ui/LeaderboardEntry.h"
#include "ui/LeaderboardPopup.h"
#include "ui/YesNoPopup.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace tessara::testing {
namespace {

using Player = LocalDemoBackend::Player;

// Puts the screens on a bare canvas, with Group standing in for the caller's UI that is hidden
// while a screen is up. Call Backend before opening a screen, so that the session has the test's
// players and a logged-in id when the lists are fetched.
class LeaderboardScreenTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        PlayerDataManager::ResetForTests();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        group = engine::GameObject::Create("Group", &canvas->transform());
    }
    // Tests hand the session the address of a LocalStudioConnection on their own stack, so the
    // session must let go of it once the test body is over.
    void TearDown() override { Session().SetStudioConnection(nullptr); }

    PlayfabManager& Session() { return *PlayfabManager::Instance(); }
    // A backend with these players; the session is logged in as LocalDemoBackend::playerId.
    LocalDemoBackend& Backend(std::vector<Player> players) {
        auto owned = std::make_unique<LocalDemoBackend>(std::move(players));
        // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
        // object where it is, so the reference stays good for as long as the session keeps this
        // backend.
        LocalDemoBackend& backend = *owned;
        Session().SetBackend(std::move(owned));
        Session().playfab_id = LocalDemoBackend::playerId;
        return backend;
    }
    // Hides the group and then passes it to Init, as a caller would, and runs two frames so the
    // rows are there on return. Tests that count OnPopupClosed do these steps themselves, because
    // they connect to the signal before Init.
    LeaderboardPopup* Open() {
        LeaderboardPopup* popup = LeaderboardPopup::GetInstance(&canvas->transform());
        EXPECT_NE(popup, nullptr);
        group->SetActive(false);
        popup->Init(group, nullptr, nullptr);
        Frames(2);
        return popup;
    }
    static std::vector<std::string> Ranks(const std::vector<engine::Ref<LeaderboardEntry>>& rows) {
        std::vector<std::string> ranks;
        for (const auto& row : rows)
            ranks.push_back(row->positionText->text());
        return ranks;
    }
    // The ending "abcd" is there to be cut: rows show a name without its last four characters, so
    // "A Nameabcd" reads "A Name" and "Meabcd" reads "Me".
    static Player Named(std::string id, int score, bool isFriend = false) {
        return {id, id + " Nameabcd", score, "https://graph.facebook.com/" + id + "/picture", isFriend};
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* group = nullptr;
};

TEST_F(LeaderboardScreenTest, RowsDropZeroScoresButNeverThePlayersOwnAndRankAsTheirListSays) {
    // By score the order is A 900, C 500, D 300, then B and the player at 0. B takes fourth place
    // and is dropped, which leaves a gap between "#3" and the player's "#5". The friends list
    // keeps A, D and the player, numbered without a gap.
    Backend({Named("A", 900, true),
             Named("B", 0, true),
             Named("C", 500),
             {LocalDemoBackend::playerId, "Meabcd", 0, "", false},
             Named("D", 300, true)});
    LeaderboardPopup* popup = Open();

    // The service ranks everyone (B and the player share the bottom); the rows show its ranks plus one.
    EXPECT_EQ(Ranks(popup->top100Entries), (std::vector<std::string>{"#1", "#2", "#3", "#5"}));
    // Friends are ranked by their order in the list.
    EXPECT_EQ(Ranks(popup->friendsEntries), (std::vector<std::string>{"#1", "#2", "#3"}));
    ASSERT_EQ(popup->friendsEntries.size(), 3u);
    EXPECT_EQ(popup->friendsEntries[2]->nameText->text(), "Me");
    // A zero-based index into the rows actually shown: A is 0, D is 1, and B is not counted
    // because it has no row.
    EXPECT_EQ(popup->userPosOnListFriends, 2);

    for (auto* list : {&popup->top100Entries, &popup->friendsEntries})
        for (std::size_t i = 0; i < list->size(); ++i) {
            LeaderboardEntry& row = *(*list)[i];
            // Bold goes by the row's place in its list, not by the person: the player is in bold
            // as the third friend, but not as the fourth row of the top list.
            EXPECT_EQ(row.valueText->bold(), i < 3) << i;
            const bool own = row.nameText->text() == "Me";
            // A row without a background image counts as not highlighted, so the null check has to
            // come before the image is read.
            EXPECT_EQ(row.bgImage.Get() != nullptr && row.bgImage->gameObject().activeSelf(), own) << i;
        }
    EXPECT_EQ(popup->top100Entries[0]->nameText->text(), "A Name");
}

TEST_F(LeaderboardScreenTest, TheTopTabScrollsToThePlayerOrShowsTheirOwnRowBelow) {
    // The player is 37th of 100 (row index 36): with eight rows in view the list moves to
    // (36 - 4) x 150 + 75.
    std::vector<Player> players;
    for (int i = 0; i < 100; ++i)
        players.push_back(Named("P" + std::to_string(i), 10000 - i * 10));
    // Scores fall by 10 from one player to the next, so index and rank run together: index 36 has
    // 9640 points and is 37th.
    players[36].id = LocalDemoBackend::playerId;
    Backend(players);
    LeaderboardPopup* popup = Open();
    EXPECT_EQ(popup->userPosOnListTop100, 36);
    EXPECT_FLOAT_EQ(popup->contentTop100RectTransform->anchoredPosition.y, 4875);
    // The separate row at the bottom is hidden through its parent object, since the player already
    // has a row in the list.
    EXPECT_FALSE(popup->playerLeaderboardEntry->transform().parent()->gameObject().activeSelf());

    // A player near the top does not move the list.
    popup->contentTop100RectTransform->anchoredPosition = {0, 0};
    // Index 3 is less than half of the eight visible rows. The formula would give (3 - 4) x 150 +
    // 75 = -75, which would pull the list past its top, so the position has to stay at 0.
    LeaderboardPopup::SnapTo(*popup->contentTop100RectTransform.Get(), 3);
    EXPECT_FLOAT_EQ(popup->contentTop100RectTransform->anchoredPosition.y, 0);
}

TEST_F(LeaderboardScreenTest, APlayerOutsideTheTopListGetsTheirOwnRowWithoutFocusAtZero) {
    LocalDemoBackend& backend = Backend({Named("A", 900), Named("B", 800)});
    // Backend was given just A and B, yet the player is searched for among its players and later
    // appears as "#3" with 0 points: the demo backend holds an entry for the player even when the
    // test names none.
    for (Player& p : backend.players())
        if (p.id == LocalDemoBackend::playerId) p.avatarUrl = "https://graph.facebook.com/77/picture";
    // The service's top list ends before the player, who is third.
    auto cut = Session().GetLeaderboardSuccess.Connect([this] { Session().leaderboardTop100.resize(2); });
    int closed = 0;
    LeaderboardPopup* popup = LeaderboardPopup::GetInstance(&canvas->transform());
    auto c = popup->OnPopupClosed.Connect([&] { ++closed; });
    popup->Init(group, nullptr, nullptr);
    Frames(2);
    // For a player in the list this is a zero-based index, so in a list of 100 it runs from 0 to
    // 99. 101 lies outside that range and marks a player who is not in the list.
    EXPECT_EQ(popup->userPosOnListTop100, 101);
    LeaderboardEntry& own = *popup->playerLeaderboardEntry;
    EXPECT_TRUE(own.transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(own.positionText->text(), "#3");
    EXPECT_EQ(own.valueText->text(), "0");
    // The player's score is 0, so the button that would focus on them is not offered, although
    // their row is shown.
    EXPECT_FALSE(popup->focusOnPlayer->activeSelf());

    // The close button brings the caller's group back.
    engine::ui::ClickButton(popup->closeButton.Get());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(group->activeSelf());
}

TEST_F(LeaderboardScreenTest, AFailedFetchClosesTheScreenAndTheErrorPopupTellsWhy) {
    LocalDemoBackend& backend = Backend({Named("A", 900)});
    // Just the request for the ranks around the player is made to fail. One failed request is
    // enough to close the whole screen.
    backend.FailNext("GetLeaderboardAroundPlayer", 3, "around down");
    int closed = 0;
    LeaderboardPopup* popup = LeaderboardPopup::GetInstance(&canvas->transform());
    // The popup destroys its own object when the fetch fails. A Ref reads as null after that,
    // whereas the raw popup pointer must not be used once Init has run and the frame has passed.
    engine::Ref<engine::GameObject> object = &popup->gameObject();
    auto c = popup->OnPopupClosed.Connect([&] { ++closed; });
    popup->Init(group, nullptr, nullptr);
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(ErrorManager::Instance()->logInfo()._logs.back().condition, "around down");
}

TEST_F(LeaderboardScreenTest, ARowShowsItsCachedAvatarOnceTheFileIsThere) {
    LeaderboardEntry* row = engine.resources()
                                .Instantiate(LeaderboardEntry::Path, &canvas->transform())
                                ->GetComponent<LeaderboardEntry>();
    Session();
    // The position passed in is zero-based and shown plus one, so 4 reads "5". The "#" seen in the
    // leaderboard's rows is not part of what Init writes.
    row->Init("Ada Lovelace wxyz", 4, 1234, "https://graph.facebook.com/5150/picture?type=large");
    EXPECT_EQ(row->nameText->text(), "Ada Lovelace ");
    EXPECT_EQ(row->positionText->text(), "5");
    EXPECT_EQ(row->valueText->text(), "1234");
    // No file is in the cache yet, so the row keeps waiting and hides the image instead of showing
    // an empty one.
    Frames(2);
    EXPECT_TRUE(row->avatarPending());
    EXPECT_FALSE(row->avatarImage->gameObject().activeSelf());
    // A 2 x 2 picture arrives in the cache; the row decodes it to 128 x 128.
    const std::vector<std::uint8_t> pixels(2 * 2 * 4, 200);
    ASSERT_TRUE(engine.files().CreateFolder("avatars"));
    // The cache file is named after the id in the picture's URL, here 5150, with neither the query
    // nor an extension. SavePng gets 2 x 2 pixels of four bytes, 16 in all, and the folder has to
    // exist before it writes.
    ASSERT_TRUE(engine::SavePng(engine.files().PathOf("avatars/5150"), pixels, 2, 2));
    // The row looks for the file by itself while it waits, so one frame is enough and Init is not
    // called again.
    Frames(1);
    EXPECT_FALSE(row->avatarPending());
    ASSERT_TRUE(row->avatarImage->gameObject().activeSelf());
    EXPECT_EQ(row->avatarImage->sprite->width(), 128);
}

// Adds nothing to the fixture; it groups the connect popup's tests under a name of their own.
class ConnectPopupTest : public LeaderboardScreenTest {};

TEST_F(ConnectPopupTest, WithoutALoginProviderTheLoginFailsAndThePopupStaysForAnotherTry) {
    Backend({});
    int successes = 0, cancels = 0;
    FacebookPopup* popup = FacebookPopup::GetInstance(&canvas->transform());
    popup->Init([&] { ++successes; }, [&] { ++cancels; });
    engine::ui::ClickButton(popup->fbLoginButton.Get());
    Frames(1);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    EXPECT_TRUE(ErrorManager::Instance()->_errorCanvas->activeSelf());
    // rfind with position 0 can match nowhere but at the start, so a result of 0 means the message
    // begins with this text; whatever follows it is left open.
    EXPECT_EQ(
        ErrorManager::Instance()->_errorPopup->ErrorMessage->text().rfind("Cannot reach facebook.com.", 0),
        0u);
    // The loading popup must be gone after a failed login too, or it would stay in front of the
    // popup the player is meant to try again with.
    EXPECT_EQ(Session().facebookLoadingPopup.Get(), nullptr);
    engine::ui::ClickButton(popup->closeButton.Get());
    // The count is exactly one, so the failed login before it did not count as a cancel; closing
    // the popup did.
    EXPECT_EQ(cancels, 1);
}

TEST_F(ConnectPopupTest, ASuccessfulLoginCallsBackAndClosesThePopup) {
    Backend({Named("A", 10)});
    LocalStudioConnection studio;
    Session().SetStudioConnection(&studio);
    // FixedSocialLogin answers with this profile, and its id "42" is what the session should store
    // as "fb_id" below.
    Session().SetSocialLogin(std::make_unique<FixedSocialLogin>(SocialProfile{"42", "Ada", "", "L", ""}));
    int successes = 0, cancels = 0;
    FacebookPopup* popup = FacebookPopup::GetInstance(&canvas->transform());
    engine::Ref<engine::GameObject> object = &popup->gameObject();
    popup->Init([&] { ++successes; }, [&] { ++cancels; });
    engine::ui::ClickButton(popup->fbLoginButton.Get());
    Frames(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(engine.settings().GetString("fb_id"), "42");
}

TEST_F(ConnectPopupTest, TheOfferIsDueOnlyWithAStudioConnectionNoLinkAndTheVersionMet) {
    Backend({});
    FBConnectPopupController offer;
    EXPECT_FALSE(offer.ShouldShow());
    LocalStudioConnection studio;
    Session().SetStudioConnection(&studio);
    EXPECT_TRUE(offer.ShouldShow());
    studio.versionMet = false;
    EXPECT_FALSE(offer.ShouldShow());
    // The version is met again before the link is stored, so that the link alone can be the reason
    // for the last refusal.
    studio.versionMet = true;
    engine.settings().SetString("fb_id", "1");
    EXPECT_FALSE(offer.ShouldShow());
}

TEST_F(ConnectPopupTest, TheOffersYesStartsTheLoginAndTheQueueGoesOnWhenItEnds) {
    Backend({});
    FBConnectPopupController offer;
    int done = 0;
    // The done callback is what lets the caller's queue go on. It has to come exactly once for an
    // offer, however the offer ends, so the count grows by one through each of the three endings
    // tried here.
    offer.ShowPopup(&canvas->transform(), [&] { ++done; });
    YesNoPopup* shown = engine.world().FindObjectOfType<YesNoPopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject().name, "ConnectToFBPopup");
    shown->Accept();
    Frames(1);
    // The cannot-reach error is up; closing it ends the login and the offer.
    EXPECT_EQ(done, 0);
    ErrorManager::Instance()->_errorPopup->ClosePopup();
    EXPECT_EQ(done, 1);

    // A player with unlimited play sees the high score; "no" ends the offer at once.
    PlayerDataManager::SetUnlimitedPlay();
    PlayerDataManager::OverrideHighscore(4321, false);
    offer.ShowPopup(&canvas->transform(), [&] { ++done; });
    Frames(1);
    YesNoPopup* after = nullptr;
    // Picked by name, because a search by type alone could return a different yes/no popup.
    for (YesNoPopup* p : engine.world().FindObjectsOfType<YesNoPopup>())
        if (p->gameObject().name == "AfterPurchaseConnectToFBPopup") after = p;
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>(&after->gameObject(), "HighscoreLabel")->text(), "4321");
    after->Refuse();
    EXPECT_EQ(done, 2);

    // When its template cannot be loaded the offer is logged and skipped.
    engine.resources().RegisterTemplate(FBConnectPopupController::AfterPurchasePath,
                                        [](engine::Transform*) -> engine::GameObject* { return nullptr; });
    // The capture has to exist before ShowPopup, which logs the error during the call.
    engine::LogCapture log;
    offer.ShowPopup(&canvas->transform(), [&] { ++done; });
    // The callback comes even though no popup was shown; without it one missing template would
    // hold up everything queued behind the offer.
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Couldn't load Facebook Incentive Popup from Resources"));
}

TEST_F(ConnectPopupTest, TheGameOverScreenLeadsThroughTheConnectPopupAndComesBack) {
    Backend({Named("A", 10)});
    engine::GameObject* object = engine.resources().Instantiate(GameOverPopup::Path, &canvas->transform());
    GameOverPopup* screen = object->GetComponent<GameOverPopup>();
    // The restart and menu callbacks may stay empty here, since the test leaves the screen through
    // the leaderboard button alone.
    screen->Init(10, 5, nullptr, nullptr);
    engine::ui::ClickButton(screen->leaderboardButton.Get());
    FacebookPopup* connect = engine.world().FindObjectOfType<FacebookPopup>();
    ASSERT_NE(connect, nullptr);
    // The game-over screen is switched off, not destroyed, so that closing the connect popup or
    // the leaderboard can bring it back as it was.
    EXPECT_FALSE(object->activeSelf());
    // A second press while it is open opens nothing more.
    screen->ShowLeaderboard();
    EXPECT_EQ(engine.world().FindObjectsOfType<FacebookPopup>().size(), 1u);
    engine::ui::ClickButton(connect->closeButton.Get());
    EXPECT_TRUE(object->activeSelf());

    // A successful login opens the leaderboard a second later; closing it shows the screen again.
    LocalStudioConnection studio;
    Session().SetStudioConnection(&studio);
    Session().SetSocialLogin(std::make_unique<FixedSocialLogin>(SocialProfile{"42", "Ada", "", "L", ""}));
    // Gives the closed connect popup a frame to disappear, so that the search by type below finds
    // the new one.
    Frames(1);
    engine::ui::ClickButton(screen->leaderboardButton.Get());
    connect = engine.world().FindObjectOfType<FacebookPopup>();
    ASSERT_NE(connect, nullptr);
    engine::ui::ClickButton(connect->fbLoginButton.Get());
    Frames(1);
    LeaderboardPopup* board = engine.world().FindObjectOfType<LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    // The leaderboard object is there right after the login, but it is still empty: the rows wait
    // for the one-second delay, which the 1.1 seconds below step over.
    EXPECT_TRUE(board->top100Entries.empty());
    engine.Advance(1.1, Frame);
    EXPECT_FALSE(board->top100Entries.empty());
    EXPECT_FALSE(object->activeSelf());
    engine::ui::ClickButton(board->closeButton.Get());
    EXPECT_TRUE(object->activeSelf());
}

// The whole way through the pointer: the menu's leaderboard button, the connect popup's login with
// the demo backend, and the leaderboard with its rows.
class LeaderboardFromTheMenuTest : public FrontDoorTest {};

// Unlike the tests above, this one uses the front door fixture and the app's own wiring, so it
// covers what they set up by hand.
TEST_F(LeaderboardFromTheMenuTest, TheMenuLeadsThroughTheConnectPopupToTheRows) {
    OnlineWiring wiring;
    wiring.Wire(true);
    // Marks today's gift as taken, since the daily reward window would otherwise open over the
    // menu.
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    engine.platform().SetInternetReachable(false);
    Load(MainMenuSceneName, 30);
    ASSERT_TRUE(Tap("LeaderboardButton"));
    ASSERT_TRUE(Shown("FacebookPopup"));
    ASSERT_TRUE(Tap("FbLoginButton"));
    // Thirty frames are half a second. On this route the rows are filled by then, whereas the
    // game-over screen puts a second's wait before them.
    Frames(30);
    EXPECT_FALSE(Shown("FacebookPopup"));
    LeaderboardPopup* popup = engine.world().FindObjectOfType<LeaderboardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->top100Entries.size(), 10u);
    EXPECT_FALSE(Shown("UiGroup"));
    ASSERT_TRUE(Tap("TopFriendsButton"));
    EXPECT_TRUE(Shown("FriendsList"));
    EXPECT_FALSE(Shown("Top100List"));
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_TRUE(Shown("UiGroup"));
    // Cleared by hand, because this fixture does not have the TearDown that does it for the other
    // leaderboard tests.
    PlayfabManager::Instance()->SetStudioConnection(nullptr);
}

} // namespace
} // namespace tessara::testing
