/*
 * Wires recording, analysis and replay into the gameplay scene: a recorder on the session object,
 * a second board modelled on the game's, and a CoachSession that is given both. The driver reaches
 * the coach through two callbacks, one at game over and one from the game-over screen. The board's
 * place and make are copied once, so they must be final when this runs.
 */
#include "scenes/GameplayCoach.h"

#include "bot/CoachSession.h"
#include "core/Board.h"
#include "core/BoosterTray.h"
#include "core/MoveHistoryRecorder.h"
#include "core/ShapeTray.h"
#include "engine/scene/GameObject.h"
#include "persistence/GameStateSaver.h"
#include "ui/GameManager.h"
#include "ui/GameOverPopup.h"

namespace tessara {

void BuildCoach(const CoachParts& parts) {
    // These three are dereferenced below; the other parts are only handed on.
    if (!parts.session || !parts.board || !parts.driver) return;
    auto* recorder = parts.session->AddComponent<MoveHistoryRecorder>();
    recorder->board = parts.board;
    recorder->shapeTray = parts.shapeTray;
    recorder->boosterTray = parts.boosterTray;
    recorder->saver = parts.saver;

    // The replay's board stands where the game's board stands, untouched by the game's turns, and
    // stays out of the game's object so that it shows while the game is hidden.
    const Board& game = *parts.board;
    auto* boardObject = engine::GameObject::Create("ReplayBoard", &parts.session->transform());
    // Switched off before the Board is added, so that its start-up waits for activation and finds
    // the values copied below.
    boardObject->SetActive(false);
    boardObject->transform().SetPosition(game.transform().position());
    boardObject->transform().SetLocalRotation(game.transform().localRotation());
    auto* replayBoard = boardObject->AddComponent<Board>();
    replayBoard->Size = game.Size;
    replayBoard->TileSize = game.TileSize;
    replayBoard->TileHeight = game.TileHeight;
    replayBoard->TilePrefab = game.TilePrefab;
    replayBoard->boardShape = game.boardShape;

    auto* coach = parts.session->AddComponent<CoachSession>();
    coach->recorder = recorder;
    coach->replayBoard = replayBoard;
    coach->popupParent = parts.hud;
    // The callbacks hold a Ref and check it at each call, so a coach that is already gone is
    // skipped.
    engine::Ref<CoachSession> session(coach);
    parts.driver->OnGameOver.Add(*coach, [session] {
        if (CoachSession* c = session.Get()) c->Analyse();
    });
    parts.driver->openCoach = [session](GameOverPopup& screen) {
        if (CoachSession* c = session.Get()) c->OpenReplay(screen);
    };
}

} // namespace tessara
