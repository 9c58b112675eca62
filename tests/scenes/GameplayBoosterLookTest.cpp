// How the booster bar looks on the real gameplay scene: a booster that cannot be used is drawn without
// its colours and rests, a usable one shows its colours; the undo arrow never spins.

#include "GameplaySceneFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RendererComponent.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

using GameplayBoosterLook = GameplaySceneTest;

// Whether every part of the booster's model is drawn in grey tones only.
bool DrawnInGrey(const BaseBooster& booster) {
    int meshes = 0;
    for (const engine::RendererComponent* renderer : booster.GraphicRenderers())
        if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(renderer)) {
            ++meshes;
            if (!mesh->greyscale) return false;
        }
    return meshes > 0;
}

TEST_F(GameplayBoosterLook, UnusableBoostersLoseTheirColoursAndRest) {
    LoadScene();
    Offer({Def("Dot", {{0, 0}}), Def("Dot", {{0, 0}})});
    Frames(1);
    BaseBooster* undo = boosters->GetBooster(BoosterType::Undo);
    BaseBooster* detonator = boosters->GetBooster(BoosterType::Detonator);
    BaseBooster* drill = boosters->GetBooster(BoosterType::Drill);
    ASSERT_TRUE(undo && detonator && drill);

    // A fresh game: nothing to undo, no bomb to set off.
    for (BaseBooster* booster : {undo, detonator}) {
        SCOPED_TRACE(static_cast<int>(booster->Type()));
        EXPECT_FALSE(booster->ShowsActive());
        EXPECT_TRUE(DrawnInGrey(*booster));
        EXPECT_FALSE(booster->IsSpinning());
    }

    // The drill has its use: in colour and turning.
    EXPECT_TRUE(drill->ShowsActive());
    EXPECT_FALSE(DrawnInGrey(*drill));
    EXPECT_TRUE(drill->IsSpinning());

    // One move later the undo can act: in colour, but resting.
    ASSERT_TRUE(DropOn(0, {2, 2}));
    Frames(2);
    EXPECT_TRUE(undo->ShowsActive());
    EXPECT_FALSE(DrawnInGrey(*undo));
    EXPECT_FALSE(undo->IsSpinning());
    EXPECT_TRUE(DrawnInGrey(*detonator));
}

} // namespace
