#include "app/GameMain.h"

#include "app/SceneNames.h"
#include "app/Scenes.h"
#include "app/WindowIcon.h"
#include "engine/core/Scene.h"
#include "title/TitleScene.h"

engine::GameDefinition MakeGameDefinition() {
    engine::GameDefinition game;
    game.setup = [](const engine::HostSettings&) {
        using engine::SceneManager;
        ApplyWindowIcon();
        SceneManager::RegisterScene(SceneNames::kBoot, SceneNames::kBootIndex, BuildBootScene);
        SceneManager::RegisterScene(SceneNames::kSplash, SceneNames::kSplashIndex,
                                    BuildSplashScene);
        SceneManager::RegisterScene(SceneNames::kTitle, 2, BuildTitleScene);
        SceneManager::RegisterScene(SceneNames::kFade, 3, BuildFadeScene);
    };
    return game;
}
