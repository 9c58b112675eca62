// The tutorial in the real gameplay scene, played through scripted pointer input step by step: each
// step waits for its own action and ignores the others, nothing is scored or saved, undo is free and
// asks nothing, the texts fade, completion is stored when the last step starts, and the end of the
// tutorial reloads the scene as a normal game.

#include "GameplaySceneFixture.h"

#include "bot/SwipePath.h"
#include "core/BoardRotator.h"
#include "core/BoardTile.h"
#include "core/DrillBooster.h"
#include "persistence/GameStateRecords.h"
#include "persistence/GameStateSaver.h"
#include "ui/tutorial/BaseTutorialStep.h"
#include "ui/tutorial/ScreenStep.h"
#include "ui/tutorial/SwipeStep.h"
#include "ui/tutorial/TutorialArrow.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessara::testing {
namespace {

// Step indices of the shipped tutorial (assets/config/tutorial.json), counted from 1 as the labels are.
enum StepNumber { PlaceStep = 1, StackStep, BombStep, TurnStep, DrillStep, DetonatorStep, UndoStep, EndStep };

// The highest total any score message carried.
class HighestScore : public Events::IHandle<Events::ScoreChangedMessage> {
public:
    // Listens for exactly as long as it lives, so it has to be created before the moves whose
    // scores it should see.
    HighestScore() { Events::EventAggregator::Subscribe(this); }
    ~HighestScore() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const Events::ScoreChangedMessage& message) override {
        // Keeps the maximum, so a score that is raised and later set back still shows. A result of
        // 0 means that no message carried a positive total.
        highest = std::max(highest, message.score);
    }
    int highest = 0;
};

class TutorialSceneTest : public GameplaySceneTest {
protected:
    // The constructor runs before SetUp, which reads this flag. With it cleared the tutorial is
    // not marked completed, and the gameplay scene starts it.
    TutorialSceneTest() { pastTutorial = false; }

    // These pointers belong to the scene that LoadTutorial opened. Once another scene is loaded
    // they must be looked up again.
    TutorialManager* tutorial = nullptr;
    BoardRotator* rotator = nullptr;
    // The physical cells of the prepared board, taken before any turn (a turn renumbers cells).
    BoardTile* tower = nullptr;
    BoardTile* bombStack = nullptr;

    // The two cells are fetched before the first frame and before any turn, while their
    // coordinates are still those of the prepared board.
    void LoadTutorial() {
        LoadScene();
        tutorial = engine.world().FindObjectOfType<TutorialManager>();
        rotator = engine.world().FindObjectOfType<BoardRotator>();
        ASSERT_TRUE(tutorial && rotator);
        ASSERT_TRUE(tutorial->IsRunning());
        tower = board->GetTileAt(1, 1);
        bombStack = board->GetTileAt(3, 1);
        Frames(1);
    }

    // Steps frames until `number` is the running step and waits for its action.
    bool ReachStep(int number) {
        // Gives up after 60 * 20 = 1200 frames, twenty seconds of play.
        return engine.StepUntil(
            [&] {
                const BaseTutorialStep* step = tutorial->CurrentStep();
                // The index alone is not enough: a step that has had its action keeps its index
                // while it is ending, and input sent then would come too late for it.
                return tutorial->CurrentIndex() == number && step && !step->IsEnding();
            },
            60 * 20, Frame);
    }

    int Running() const { return tutorial->CurrentIndex(); }

    // The step label once its fade has brought it in.
    std::string LabelShown() {
        // The label is read after the wait because a fade may replace the text on the way. The
        // wait lasts up to 240 frames, four seconds.
        engine.StepUntil([&] { return tutorial->stepText.Get()->color.a >= 1; }, 240, Frame);
        return tutorial->stepText.Get()->text();
    }

    // Performs a whole turn by pointer and returns only when the board has come to rest, so
    // callers can read CurrentRotation straight away.
    void Swipe(TurnDirection dir) {
        std::optional<SwipePath> path =
            FindSwipePath(*rotator, *board, dir, 6, [](engine::Vec2) { return false; });
        ASSERT_TRUE(path);
        input.Press(path->from);
        Frames(1);
        // The pointer moves in six equal parts, one per frame: i = 3 is halfway and i = 6 is
        // exactly the end point, where the release follows.
        for (int i = 1; i <= 6; ++i) {
            input.Move(LerpPoint(path->from, path->to, static_cast<float>(i) / 6));
            Frames(1);
        }
        input.Release(path->to);
        Frames(1);
        ASSERT_TRUE(engine.StepUntil([&] { return !board->IsRotating(); }, 600, Frame));
    }

    void Tap(engine::Vec2 at) {
        // Press and release each get a frame of their own, so the game sees the pointer held down
        // before it is let go.
        input.Press(at);
        Frames(1);
        input.Release(at);
        Frames(1);
    }

    // Drags a booster onto a physical cell, wherever the board's turns have put it.
    bool DropBoosterOnTile(BoosterType type, BoardTile* tile) {
        // The coordinates are read at the moment of the call, because a turn gives the same
        // physical tile a new position.
        return DropBoosterOn(type, {tile->xPos, tile->yPos});
    }
};

// One long playthrough: each block starts from the board the block before has left, so the blocks
// cannot be reordered or run alone. A block first waits for its step, often tries something the
// step must ignore, then performs the real action.
TEST_F(TutorialSceneTest, EveryStepWaitsForItsOwnActionAndTheEndLoadsANormalGame) {
    LoadTutorial();
    HighestScore scored;
    MessageCounter<Events::TutorialCompletedMessage> completed;
    // Remembered so that the undo step can show that nothing was paid.
    const int energy = HardCurrencyManager::Amount();
    EXPECT_EQ(board->Size, 6);
    EXPECT_EQ(tray->ShapeCount(), 1);
    for (BaseBooster* booster : boosters->BoosterInstances())
        EXPECT_FALSE(booster->gameObject().activeSelf()) << "boosters are hidden until their step";

    {
        SCOPED_TRACE("place: turning is refused, the drop clears the prepared row");
        ASSERT_TRUE(ReachStep(PlaceStep));
        EXPECT_EQ(LabelShown(), "STEP 1");
        // A press and release of the left arrow key asks for a turn, which this step must refuse:
        // the rotation stays 0.
        engine.input().FeedKey(engine::Key::Left, true);
        engine.input().FeedKey(engine::Key::Left, false);
        Frames(2);
        EXPECT_EQ(board->CurrentRotation(), 0);
        ASSERT_TRUE(DropOn(0, {2, 4}));
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(board->GetTileAt(x, 4)->StackSize(), 0) << "x " << x;
        // The row's last cell keeps two blocks. It is part of the column of twos that the next
        // step clears.
        EXPECT_EQ(board->GetTileAt(5, 4)->StackSize(), 2);
    }
    {
        SCOPED_TRACE("stack: a two-high single clears a column of twos by two layers");
        ASSERT_TRUE(ReachStep(StackStep));
        EXPECT_EQ(LabelShown(), "STEP 2");
        // The drop at (5, 0) completes column 5. Both layers go at once, so its six cells end up
        // empty.
        ASSERT_TRUE(DropOn(0, {5, 0}));
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(board->GetTileAt(5, y)->StackSize(), 0) << "y " << y;
    }
    {
        SCOPED_TRACE("bomb: the authored shape brings its bomb");
        ASSERT_TRUE(ReachStep(BombStep));
        // The shape's origin goes to (1, 2), and the bomb it carries comes to rest one cell
        // further, on (2, 2).
        ASSERT_TRUE(DropOn(0, {1, 2}));
        EXPECT_TRUE(board->GetTileAt(2, 2)->HasSpecialContent());
        EXPECT_TRUE(tray->IsInputBlocked()) << "the last shape step blocks the tray";
        EXPECT_FALSE(tray->gameObject().activeSelf()) << "and puts it away";
        // Leaving the app now writes nothing.
        engine.NotifyPause(true);
        engine.NotifyPause(false);
        // In a normal game a pause does store the game, and the test of a record with a game to
        // continue relies on that. Here the key must stay absent.
        EXPECT_FALSE(engine.settings().HasKey(GameStateSaver::gameStateKey));
    }
    {
        SCOPED_TRACE("turn: a turn the other way keeps the step, reaching the target rotation ends it");
        ASSERT_TRUE(ReachStep(TurnStep));
        // Rotations run from 0 to 3 and wrap, so a left turn from 0 gives 3.
        Swipe(TurnDirection::Left); // 0 -> 3
        EXPECT_EQ(board->CurrentRotation(), 3);
        // Two seconds of frames show that the step really stays and is not merely slow to end.
        Frames(120);
        EXPECT_EQ(Running(), TurnStep);
        EXPECT_FALSE(tutorial->CurrentStep()->IsEnding());
        // Coming back to 0 is a right turn too, yet it does not end the step: what counts is the
        // rotation reached, not the direction of the swipe.
        Swipe(TurnDirection::Right); // 3 -> 0
        Frames(60);
        EXPECT_FALSE(tutorial->CurrentStep()->IsEnding());
        Swipe(TurnDirection::Right); // 0 -> 1
        EXPECT_EQ(board->CurrentRotation(), 1);
        // Swipe runs frames after the turn has finished, so the step may still be ending or may
        // already have given way to the next. Both count as done.
        EXPECT_TRUE(Running() > TurnStep || tutorial->CurrentStep()->IsEnding());
        EXPECT_FALSE(board->CanRotate()) << "turning is blocked again";
    }
    {
        SCOPED_TRACE("drill: elsewhere it snaps back and keeps its use, on the target it bores the tower");
        ASSERT_TRUE(ReachStep(DrillStep));
        BaseBooster* drill = boosters->GetBooster(BoosterType::Drill);
        ASSERT_TRUE(drill && drill->gameObject().activeSelf());
        EXPECT_FALSE(boosters->GetBooster(BoosterType::Detonator)->gameObject().activeSelf());
        // The helper returns true once the gesture has been carried out, even if the booster is
        // refused. Whether it worked is read from the stack and the remaining uses below.
        ASSERT_TRUE(DropBoosterOnTile(BoosterType::Drill, bombStack));
        // A second of frames gives the drill time to snap back before it is picked up again.
        Frames(60);
        EXPECT_EQ(bombStack->StackSize(), 2);
        EXPECT_EQ(drill->AmountOfUses(), 1);
        EXPECT_EQ(Running(), DrillStep);
        EXPECT_FALSE(tutorial->CurrentStep()->IsEnding());
        // The board has been turned since `tower` was taken, so its original (1, 1) can no longer
        // be used; the helper asks the tile where it is now.
        ASSERT_TRUE(DropBoosterOnTile(BoosterType::Drill, tower));
        ASSERT_TRUE(engine.StepUntil([&] { return tutorial->CurrentStep()->IsEnding(); }, 600, Frame));
        EXPECT_EQ(tower->StackSize(), 0);
        EXPECT_FALSE(drill->IsOnCooldown()) << "the tutorial's use costs nothing";
    }
    {
        SCOPED_TRACE("detonator: every bomb goes off");
        ASSERT_TRUE(ReachStep(DetonatorStep));
        // The bomb laid in the third step must still be on the board, or the detonator would have
        // nothing to set off.
        ASSERT_TRUE(board->HasSpecialTiles());
        ASSERT_TRUE(DropBoosterOnTile(BoosterType::Detonator, bombStack));
        ASSERT_TRUE(engine.StepUntil([&] { return tutorial->CurrentStep()->IsEnding(); }, 600, Frame));
        // The step can begin to end before the last blast is over, so the board gets another half
        // second before it is checked.
        Frames(30);
        EXPECT_FALSE(board->HasSpecialTiles());
    }
    {
        SCOPED_TRACE("undo: free, without a question, taken back at once");
        ASSERT_TRUE(ReachStep(UndoStep));
        std::optional<engine::Vec2> undo = boosters->BoosterScreenPosition(BoosterType::Undo);
        ASSERT_TRUE(undo);
        // Undo is used by a tap, unlike the drill and the detonator, which are dragged. The two
        // frames of the tap are all it gets to restore the bombs.
        Tap(*undo);
        EXPECT_TRUE(board->HasSpecialTiles()) << "the detonation is undone";
        EXPECT_TRUE(tutorial->CurrentStep()->IsEnding());
        EXPECT_EQ(HardCurrencyManager::Amount(), energy);
        // Carrying out the undo does not complete the tutorial yet; that happens when the next
        // step starts.
        EXPECT_FALSE(PlayerDataManager::IsTutorialComplete());
        EXPECT_EQ(completed.count, 0);
    }
    {
        SCOPED_TRACE("end: completed when it starts; play loads a normal game");
        ASSERT_TRUE(ReachStep(EndStep));
        EXPECT_TRUE(PlayerDataManager::IsTutorialComplete());
        EXPECT_EQ(completed.count, 1);
        EXPECT_EQ(LabelShown(), "THE END");
        EXPECT_FALSE(tray->gameObject().activeSelf());
        EXPECT_FALSE(boosters->gameObject().activeSelf());
        // The cast gives null if the last step is of another kind, and the assertion below stops
        // the test before the pointer is used.
        auto* screen = dynamic_cast<ScreenStep*>(tutorial->CurrentStep());
        ASSERT_TRUE(screen && screen->endScreen.Get()->activeInHierarchy());
        EXPECT_EQ(scored.highest, 0) << "nothing is scored during the tutorial";
        EXPECT_EQ(score->CurrentScore(), 0);
        // The play button is pressed through the pointer at the centre of its screen rectangle, so
        // the whole input path is exercised and not just the button's handler.
        Tap(screen->playButton.Get()
                ->gameObject()
                .GetComponent<engine::RectTransform>()
                ->ScreenRect()
                .center());
        // These frames carry out the reload. The fixture's board, tray and tutorial pointers
        // belong to the old scene from here on, so the checks below look everything up again.
        Frames(2);
    }

    // Neither a game nor an undo history may be left in the settings by the whole tutorial, the
    // reload included.
    EXPECT_FALSE(engine.settings().HasKey(GameStateSaver::gameStateKey));
    EXPECT_FALSE(engine.settings().HasKey(GameStateSaver::undoStackKey));
    GameManager* next = engine.world().FindObjectOfType<GameManager>();
    ASSERT_TRUE(next);
    const TutorialManager* again = engine.world().FindObjectOfType<TutorialManager>();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->IsRunning());
    EXPECT_FALSE(next->IsTutorial());
    // A normal game has a board of side 8 and three shapes on offer, where the tutorial began with
    // side 6 and one shape.
    EXPECT_EQ(engine.world().FindObjectOfType<Board>()->Size, 8);
    EXPECT_EQ(engine.world().FindObjectOfType<ShapeTray>()->ShapeCount(), 3);
}

TEST_F(TutorialSceneTest, TheFirstTextsOnlyFadeInLaterOnesFadeOutFirst) {
    LoadTutorial();
    engine::Text* title = tutorial->titleText.Get();
    engine::Text* description = tutorial->descriptionText.Get();
    ASSERT_TRUE(title && description);
    // The first step's texts are in place at once, invisible, and only grow in.
    EXPECT_EQ(title->text(), "DRAG A SHAPE");
    // Only the one frame of LoadTutorial has run, so the fade has barely begun.
    EXPECT_LT(title->color.a, 0.2f);
    // One ";" in the description: two lines.
    EXPECT_EQ(std::count(description->text().begin(), description->text().end(), '\n'), 1);
    EXPECT_EQ(description->text().find(';'), std::string::npos);
    float last = title->color.a;
    // The opacity may never drop during this half second. A fade-out before the fade-in, as later
    // steps have, would break that.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_GE(title->color.a, last);
        last = title->color.a;
    }
    ASSERT_TRUE(engine.StepUntil([&] { return title->color.a >= 1; }, 120, Frame));

    ASSERT_TRUE(DropOn(0, {2, 4}));
    // The wait stops in the first frame that has the new index, when the old title must still be
    // showing.
    ASSERT_TRUE(engine.StepUntil([&] { return Running() == StackStep; }, 600, Frame));
    // The old texts fade out before the new ones replace them.
    EXPECT_EQ(title->text(), "DRAG A SHAPE");
    Frames(10);
    EXPECT_LT(title->color.a, 1);
    EXPECT_EQ(title->text(), "DRAG A SHAPE");
    // The text changes only once the old one has faded, so the new title starts almost invisible,
    // as the next check shows.
    ASSERT_TRUE(engine.StepUntil([&] { return title->text() == "TALL STACKS"; }, 120, Frame));
    EXPECT_LT(title->color.a, 0.2f);
}

// Completion is tied to the start of the last step, not to its button, so a player who quits on
// the end screen is not sent through the tutorial again.
TEST_F(TutorialSceneTest, CompletionIsStoredWhenTheLastStepStartsSoLeavingThenGivesANormalGame) {
    LoadTutorial();
    // Jump through the steps as their actions would end them.
    while (Running() < EndStep - 1) {
        // The loop ends steps 1 to 6 without their actions and stops with step 7, the undo step,
        // running. Each pass waits until the current step is no longer ending, so that no step is
        // ended twice.
        tutorial->CurrentStep()->EndStep();
        ASSERT_TRUE(engine.StepUntil([&] { return !tutorial->CurrentStep()->IsEnding(); }, 600, Frame));
    }
    EXPECT_FALSE(PlayerDataManager::IsTutorialComplete()) << "not before the last step";
    tutorial->CurrentStep()->EndStep();
    ASSERT_TRUE(ReachStep(EndStep));
    EXPECT_TRUE(PlayerDataManager::IsTutorialComplete());

    // The player leaves during the last step; the next gameplay scene is a normal game.
    ASSERT_TRUE(engine.scenes().LoadSceneNow(GameplaySceneName));
    // The manager is looked up again because the load has replaced the scene, and with it the one
    // in `tutorial`.
    EXPECT_FALSE(engine.world().FindObjectOfType<TutorialManager>()->IsRunning());
    EXPECT_EQ(engine.world().FindObjectOfType<Board>()->Size, 8);

    // A replay asked for in the settings runs it again, once.
    TutorialManager::RequestReplay();
    // The completed flag is still set at this point, so the replay request has to outweigh it.
    ASSERT_TRUE(engine.scenes().LoadSceneNow(GameplaySceneName));
    tutorial = engine.world().FindObjectOfType<TutorialManager>();
    EXPECT_TRUE(tutorial->IsRunning());
}

TEST_F(TutorialSceneTest, ARecordWithAGameToContinueKeepsItsGameAndSkipsTheTutorial) {
    // A record from before the tutorial existed: not completed, but a game waits to be continued.
    PlayerDataManager::SetTutorialCompleted();
    // The tutorial was marked completed just before, so this load gives a normal game in which a
    // shape can be placed.
    LoadScene();
    Frames(1);
    ASSERT_TRUE(DropOn(0, {3, 3}));
    ASSERT_EQ(board->NumberOfShapesPlaced(), 1);
    // The pause stores the running game, which the second load then picks up.
    engine.NotifyPause(true);
    const int placed = board->NumberOfPlacedTiles();
    ASSERT_GT(placed, 0);
    // Only the player's record is removed; the stored game stays in the settings. The reset also
    // drops the record held in memory, so the next read finds the tutorial not completed.
    engine.settings().DeleteKey("PlayerData");
    PlayerDataManager::ResetForTests();
    ASSERT_FALSE(PlayerDataManager::IsTutorialComplete());

    LoadScene();
    EXPECT_FALSE(engine.world().FindObjectOfType<TutorialManager>()->IsRunning());
    // Skipping the tutorial for the sake of a stored game also marks it completed, so it does not
    // appear once that game is over.
    EXPECT_TRUE(PlayerDataManager::IsTutorialComplete());
    EXPECT_EQ(board->Size, 8);
    EXPECT_EQ(board->NumberOfPlacedTiles(), placed) << "the stored game is kept";
}

// The manager on its own, in a scene whose tutorial is over: when it is offered at all, and what an
// empty step list does.
class TutorialManagerTest : public GameplaySceneTest {};

// The manager is created by hand and no gameplay scene is loaded; this local `manager` hides the
// fixture's GameManager pointer of the same name.
TEST_F(TutorialManagerTest, OfferedOnlyWhenSwitchedOnAndNotCompletedOrAskedForAgain) {
    auto* manager = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
    struct Case {
        // The switch comes first: with showTutorial off even a replay request gives false. With it
        // on, the tutorial is available if it is not completed or a replay was asked for.
        bool showTutorial, completed, replay, available;
    } cases[] = {
        {false, false, false, false}, {false, false, true, false}, {true, false, false, true},
        {true, true, false, false},   {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showTutorial << c.completed << c.replay);
        // Nothing may carry over between cases: the second asks for a replay, and the fourth
        // expects false because there is none.
        engine.settings().DeleteAll();
        PlayerDataManager::ResetForTests();
        if (c.completed) PlayerDataManager::SetTutorialCompleted();
        if (c.replay) TutorialManager::RequestReplay();
        manager->showTutorial = c.showTutorial;
        EXPECT_EQ(manager->TutorialAvailable(), c.available);
    }
    EXPECT_EQ(TutorialManager::FormatDescription("one;two;three"), "one\ntwo\nthree");
}

TEST_F(TutorialManagerTest, AnEmptyStepListLogsItsLineAndTheGameStaysNormal) {
    LoadScene();
    Frames(1);
    // The fixture has marked the tutorial completed, so without this request the new manager would
    // have no tutorial to offer and the empty list would not be what is tested.
    TutorialManager::RequestReplay();
    auto* empty = engine::GameObject::Create("EmptyTutorial")->AddComponent<TutorialManager>();
    empty->showTutorial = true;
    // Init takes only the board, the tray and the saver, so the other two references are set by
    // hand beforehand.
    empty->scoreManager = score;
    empty->gameManager = manager;
    // The capture has to exist before Init, which writes the line it looks for.
    engine::LogCapture log;
    empty->Init(board, tray, engine.world().FindObjectOfType<GameStateSaver>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No tutorial steps found! Skipping Tutorial"));
    EXPECT_FALSE(empty->IsRunning());
    EXPECT_TRUE(empty->TutorialAvailable()) << "what asks still hears that a tutorial is available";
    // The score still counts, the board keeps its side of 8 and can be turned: Init has changed
    // nothing in the running game.
    EXPECT_FALSE(score->IsBlocked());
    EXPECT_EQ(board->Size, 8);
    EXPECT_TRUE(board->CanRotate());
}

TEST_F(TutorialManagerTest, TheArrowActsOnEachOfItsFourTriggers) {
    auto* holder = engine::GameObject::Create("ArrowHolder");
    TutorialArrow* arrow = TutorialArrow::Create(holder->transform());
    // The animation moves this child and not the arrow itself, so its local position shows the
    // motion wherever the arrow is placed.
    engine::Transform* mesh = arrow->transform().Find("ArrowMesh");
    ASSERT_TRUE(mesh);
    struct Case {
        const char* trigger;
        bool moves;
        bool sideways;
    } cases[] = {
        {TutorialArrow::PlayPoint, true, false},
        {TutorialArrow::PlaySwipeLeft, true, true},
        {TutorialArrow::PlaySwipeRight, true, true},
        {TutorialArrow::Stop, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // All cases share one arrow and run in order. Stop comes last, after a swipe, so it must
        // also bring the mesh back to x = 0 and y = 0.
        arrow->Animator()->SetTrigger(c.trigger);
        // A third of a second, enough to catch each motion away from its resting point.
        Frames(20);
        EXPECT_STREQ(arrow->State(), c.trigger);
        const engine::Vec3 at = mesh->localPosition();
        EXPECT_EQ(at.x != 0 || at.y != 0, c.moves);
        if (c.moves) {
            EXPECT_EQ(at.x != 0, c.sideways) << "a swipe sweeps sideways, a point bobs";
        }
    }
}

} // namespace
} // namespace tessara::testing
