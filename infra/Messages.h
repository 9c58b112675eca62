#pragma once
// Every message carried by the bus (EventAggregator). Messages are plain records: public fields with
// defaults, no behaviour, no common base and no message derives from another. The publisher creates
// one, fills it, publishes it and drops it; handlers must not keep a message or the pointers in it.

#include "infra/BoosterType.h"

namespace tessara {
class Board;
class Shape;
} // namespace tessara

namespace tessara::Events {

// The score manager's new total score, sent on every change of the score.
struct ScoreChangedMessage {
    int score = 0;
};

// A booster of the booster bar has been used.
struct BoosterUsedMessage {
    BoosterType type = BoosterType::Drill;
};

// The last tutorial step has started; the tutorial is already stored as completed.
struct TutorialCompletedMessage {};

// The leaderboard window has opened.
struct LeaderboardEnterMessage {};

// The social-network login succeeded and the backend login with it has been started.
struct FacebookConnectMessage {};

// A placement completed at least one row or column.
struct LineClearedMessage {
    // Line tiles plus the tiles cleared by special blocks counted so far in this move.
    int tilesAmount = 0;
    // Cells counted by line clearing: each cleared layer of a line counts every existing cell of the line,
    // so two full lines on a board of side 8 give 16.
    int lineTilesAmount = 0;
    // The board that cleared the lines; valid only while the message is being delivered.
    Board* board = nullptr;
    // The side length of that board, for listeners that may not reach the board itself.
    int boardSize = 0;
    // The board's clear streak after this move (consecutive moves that cleared at least one line).
    int streak = 0;
};

// A shape has been placed on the board.
struct ShapePlacedMessage {
    // The placed shape; valid only while the message is being delivered.
    Shape* shape = nullptr;
};

// The stage has increased.
struct StageUpMessage {
    int currentStage = 0; // the new stage, counting from 0
};

// The last block has left the board.
struct BoardEmptiedMessage {};

// At game over the final score beat the high score held before the game.
struct NewHighscoreMessage {};

// The gameplay scene has finished starting a session.
struct StartSessionMessage {
    bool isTutorial = false; // the tutorial runs in this session
};

// A session ended: game over, tutorial completed, restart or return to the menu.
struct EndSessionMessage {};

// The number of the player's friends. Nothing in the game produces this count yet.
struct FriendCountMessage {
    int friendCount = 0;
};

// A store purchase succeeded.
struct PurchaseCompletedMessage {};

// Unlimited play has been granted to the player.
struct UnlimitedGameplayPurchasedMessage {};

// The energy (hard currency) amount has been set.
struct HardCurrencyAmountChangedMessage {};

// The player switched the accelerated start on without any energy.
struct NoEnergyMessage {};

// A daily gift date has been recorded.
struct DailyRewardMessage {
    int streak = 0; // consecutive days on which the gift was taken
};

// The app was opened through a partner's dynamic link.
struct SorvantoLoginRewardMessage {};

// The partner reward has been granted; its banner is no longer wanted.
struct DisableSorvantoBannerMessage {};

} // namespace tessara::Events
