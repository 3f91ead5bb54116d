#include "app/GameMain.h"

#include "engine/core/Scene.h"

namespace {

// Scene 0 opens first. Its content (the application object and the boot
// screen) is built by the start-up code; until then it is an empty scene.
void BuildBootScene(engine::Scene&) {}

} // namespace

engine::GameDefinition MakeGameDefinition() {
    engine::GameDefinition game;
    game.setup = [](const engine::HostSettings&) {
        engine::SceneManager::RegisterScene("Boot", 0, BuildBootScene);
    };
    return game;
}
