#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(World, Placeholder) {
    EngineConfig c;
    c.inMemorySettings = true;
    Engine e(c);
    auto* o = GameObject::Create("a");
    Ref<GameObject> r(o);
    GameObject::Destroy(o);
    EXPECT_TRUE(r);
    e.Step(0.016f);
    EXPECT_FALSE(r);
}
