#pragma once
// The accelerated start: a new game may begin with a head start derived from the high score, paid for
// with one unit of energy (the hard currency). The main menu's toggle sets the flag; the saved-state
// keeper applies the head start when a gameplay scene starts without a game to resume and then calls
// AcceleratorUsed. The flag lives in memory for the whole program run and is never stored.

namespace tessara {

class AcceleratorManager {
public:
    AcceleratorManager() = delete;

    // Points of head start per full hundred points of high score.
    static constexpr int Power = 60;
    // The accelerator is offered only to players whose high score is strictly above this.
    static constexpr int MinHighscore = 4000;

    // True when the stored high score is strictly greater than MinHighscore.
    static bool CanUseAccelerator();
    static bool UseAccelerator() { return useAccelerator_; }
    static void SetUseAcceleratorFlag(bool flag) { useAccelerator_ = flag; }

    // (highScore / 100, truncated) x Power: 4150 gives 2460, 10099 gives 6000. A negative high score
    // (never stored, but possible from a caller) gives no head start rather than a negative one.
    static int GetAcceleratedScore(int highScore);

    // The head start has been applied: clears the flag, takes one unit of energy and records in the
    // player data that the accelerator was used.
    static void AcceleratorUsed();

private:
    static inline bool useAccelerator_ = false;
};

} // namespace tessara
