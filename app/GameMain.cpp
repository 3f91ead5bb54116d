/*
 * Builds the definition the host runs the game from: one command line option and a setup callback.
 * The callback settles muting and the window icon, then registers four scenes, each with a name,
 * an index and a builder.
 */
#include "app/GameMain.h"

#include "app/SceneNames.h"
#include "app/Scenes.h"
#include "app/WindowIcon.h"
#include "audio/SoundManager.h"
#include "engine/core/Scene.h"
#include "title/TitleScene.h"

engine::GameDefinition MakeGameDefinition() {
    engine::GameDefinition game;
    game.options.push_back({"--mute", "Play no music or effects (the stored volumes stay)", true});
    game.setup = [](const engine::HostSettings& settings) {
        // Any non-empty value of the option mutes the run.
        SoundManager::SetMutedForRun(!settings.GameOption("--mute").empty());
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
