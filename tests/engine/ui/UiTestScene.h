#pragma once
// A headless engine with one canvas, and small builders for UI tests.

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

#include <memory>
#include <string>

namespace uitest {

inline engine::EngineConfig Config(int w = 1080, int h = 1920) {
    engine::EngineConfig c;
    c.inMemorySettings = true;
    c.width = w;
    c.height = h;
    return c;
}

struct UiScene {
    explicit UiScene(int w = 1080, int h = 1920) : engine(Config(w, h)), input(engine.input()) {
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    // A fixed-size element with an image, centred at `center` (canvas units from the bottom-left).
    engine::Image* Panel(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                         engine::Transform* parent = nullptr) {
        engine::RectTransform* rt =
            engine::ui::CreateElement(name, parent ? parent : &canvasObject->transform());
        rt->SetFixed({0, 0}, size, {0, 0});
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = center;
        return rt->gameObject().AddComponent<engine::Image>();
    }

    engine::Button* ButtonAt(const std::string& name, engine::Vec2 center, engine::Vec2 size, int* clicks,
                             engine::Transform* parent = nullptr) {
        engine::Image* img = Panel(name, center, size, parent);
        auto* b = img->gameObject().AddComponent<engine::Button>();
        b->onClick.Add(*b, [clicks] { ++*clicks; });
        return b;
    }

    // Presses and releases through the real input path, one frame each (screen pixels, bottom-left).
    void Tap(engine::Vec2 down, engine::Vec2 up) {
        input.Press(down);
        engine.Step(1.0f / 60);
        input.Move(up);
        engine.Step(1.0f / 60);
        input.Release(up);
        engine.Step(1.0f / 60);
    }
    void Tap(engine::Vec2 at) { Tap(at, at); }

    engine::Engine engine;
    engine::ScriptedInput input;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace uitest
