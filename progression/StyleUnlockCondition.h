#pragma once
// The run-time watcher of one locked style's unlock condition. A Style builds one for its unlock data
// (GetCondition), keeps it and starts it (Init); the condition watches the message bus and, once its
// condition is met, "fires": it calls the unlock callback once and stops listening.
//
// Some conditions ask about the running game - whether the tutorial is playing, whether a booster was
// used, how large the board is - or about the online side and the store. Those parts live above this
// layer, so they answer through the queries the scenes install (SetGameQueries). A query that is not
// installed answers as if its part did not exist: no tutorial, no booster used, no social link, nothing
// bought, and no known board size (then no line count can be met).

#include "progression/StyleUnlockData.h"

#include <functional>
#include <memory>

namespace tessara {

class Board;

class StyleUnlockCondition {
public:
    struct GameQueries {
        // The session driver exists and reports that the running game is the tutorial.
        std::function<bool()> isTutorial;
        // The session driver exists and a booster has been used in the running game.
        std::function<bool()> usedBooster;
        // The side length of the board that published a line clear (0 when unknown).
        std::function<int(const Board* board)> boardSide;
        // The studio-server connection exists and the social-network account is linked.
        std::function<bool()> facebookLinked;
        // The purchase handler exists and reports the product "unlimited_play" as bought.
        std::function<bool()> unlimitedPlayBought;
    };

    explicit StyleUnlockCondition(std::function<void()> unlockedCallback)
        : unlockedCallback_(std::move(unlockedCallback)) {}
    StyleUnlockCondition(const StyleUnlockCondition&) = delete;
    StyleUnlockCondition& operator=(const StyleUnlockCondition&) = delete;
    virtual ~StyleUnlockCondition() = default;

    // Starts watching; a condition that is already met fires here.
    virtual void Init() = 0;

    // Invokes the unlock callback when there is one.
    void Unlock();
    // Whether it has fired (it then ignores every further message).
    bool HasFired() const { return fired_; }

    // The condition for a definition's kind, not yet started; null, with the error
    // "Type of Unlock Data <kind> not found!", for a kind there is no condition for.
    static std::shared_ptr<StyleUnlockCondition> GetCondition(const StyleUnlockData& data,
                                                              std::function<void()> unlockCallback);
    // GetCondition followed by Init: how a Style gets its condition.
    static std::shared_ptr<StyleUnlockCondition> StartCondition(const StyleUnlockData& data,
                                                                std::function<void()> unlockCallback);

    // The running game is the tutorial (line and score conditions count nothing then).
    static bool IsTutorial();
    static bool UsedBooster();
    static int BoardSide(const Board* board);
    static bool FacebookLinked();
    static bool UnlimitedPlayBought();

    // Installed once by the scenes; replaces every query (empty ones answer as described above).
    static void SetGameQueries(GameQueries queries);

protected:
    // Stops listening, then unlocks; later calls do nothing.
    void Fire();
    // Unsubscribes the condition from the bus.
    virtual void StopListening() = 0;

private:
    std::function<void()> unlockedCallback_;
    bool fired_ = false;
};

} // namespace tessara
