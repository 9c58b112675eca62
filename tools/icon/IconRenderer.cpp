// Renders the game's icon from its own art: a small isometric stack of the board's blocks over the
// first style's background, drawn by the off-screen renderer and saved as a square PNG.
//     tessara_icon SIZE OUT.png [ASSETS_DIR]

#include "scenes/SceneLook.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Needs a living engine, since the camera, the background and the stack are all created in its
// scene.
void BuildIcon() {
    using namespace tessara;
    engine::Camera* camera = CreateMainCamera();
    camera->orthographicSize = 3.1f;
    CreateBackground();
    auto* stack = engine::GameObject::Create("IconStack");
    stack->transform().SetPosition({0, -0.35f, 0});
    stack->transform().SetEulerAngles(BoardTiltEuler);
    auto* mesh = stack->AddComponent<engine::MeshRenderer>();
    const engine::Color gold{0.98f, 0.72f, 0.2f, 1}, green{0.3f, 0.75f, 0.45f, 1},
        blue{0.3f, 0.55f, 0.85f, 1};
    // Cells stack towards local -z, towards the viewer.
    const struct {
        // Positions count in cells around the stack's origin. The nine blocks at z 0 form a three
        // by three base, two more lie at -1 and one at -2, so the middle column is three high and
        // gold throughout.
        float x, y, z;
        engine::Color color;
    } blocks[] = {{-1, -1, 0, blue}, {0, -1, 0, blue}, {1, -1, 0, green}, {-1, 0, 0, blue},
                  {0, 0, 0, gold},   {1, 0, 0, green}, {-1, 1, 0, green}, {0, 1, 0, green},
                  {1, 1, 0, blue},   {0, 0, -1, gold}, {1, 0, -1, gold},  {0, 0, -2, gold}};
    // Cells are one unit apart and a box measures 0.94, which leaves a gap of 0.06 between
    // neighbours so that the blocks read as separate.
    for (const auto& b : blocks)
        mesh->boxes.push_back({{b.x, b.y, b.z}, {0.94f, 0.94f, 0.94f}, b.color});
}

} // namespace

// Returns 2 for a wrong command line and 1 when the engine or the saving fails. The argument count
// is tested first, so a missing SIZE is never read, and a number too large for an int is refused
// as a conversion error.
int main(int argc, char** argv) {
    int size = 0;
    if (argc < 3 ||
        std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), size).ec != std::errc() ||
        size < 16 || size > 2048) {
        std::fprintf(stderr, "Usage: tessara_icon SIZE OUT.png [ASSETS_DIR] (SIZE 16 to 2048)\n");
        return 2;
    }
    engine::EngineConfig config;
    config.render = engine::RenderMode::Offscreen;
    config.width = size;
    config.height = size;
    // Keeps the settings in memory, so a run does not depend on stored ones.
    config.inMemorySettings = true;
    if (argc > 3) config.assetsDir = argv[3];
    try {
        engine::Engine engine(config);
        BuildIcon();
        // The scene has to be built before this step and the picture saved after it, as the step
        // runs the one frame that the icon shows.
        engine.Step(1.0f / 60);
        std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
        if (!engine.renderer().SaveScreenshot(argv[2])) {
            std::fprintf(stderr, "tessara_icon: could not write %s\n", argv[2]);
            return 1;
        }
    } catch (const engine::EngineError& e) {
        std::fprintf(stderr, "tessara_icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
