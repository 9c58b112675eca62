#pragma once
// What the progression side may ask of the running game's session driver: whether the running game is
// the tutorial, its stage, whether a booster was used and whether the game is over. The session
// driver lives in a layer above; it registers itself here when its scene starts, and reads as absent
// once its object is destroyed.

namespace engine {
class Object;
}

namespace tessara {

class GameSessionView {
public:
    virtual ~GameSessionView() = default;

    virtual bool IsTutorial() const = 0;
    // The stage of the running game, counting from 0.
    virtual int CurrentStage() const = 0;
    // A booster has been used in the running game.
    virtual bool UsedBooster() const = 0;
    virtual bool GetGameOverFlag() const = 0;

    // The registered session driver, or null when there is none (or its object is gone).
    static const GameSessionView* Current();
    // Registers `session`, which lives exactly as long as the scene object `owner`.
    static void Register(const GameSessionView& session, const engine::Object& owner);
};

} // namespace tessara
