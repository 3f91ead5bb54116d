#include "main/GameMain.h"

#include "ads/AdTryScene.h"
#include "ads/AdsSetup.h"
#include "app/CameraResolution.h"
#include "app/DevelopmentStart.h"
#include "app/GameQuit.h"
#include "app/InGameInfo.h"
#include "app/SceneNames.h"
#include "app/Scenes.h"
#include "app/WindowHabits.h"
#include "app/WindowIcon.h"
#include "audio/SoundManager.h"
#include "catalog/LocalLoader.h"
#include "dressup/CustomScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/host/Automation.h"
#include "platform/permission/DeviceRegion.h"
#include "platform/share/ShareSheet.h"
#include "platform/url/DesktopUrlOpener.h"
#include "studio/StudioScene.h"
#include "title/TitleScene.h"
#include "ui/LanguageManager.h"

#include <cstdio>

engine::GameDefinition MakeGameDefinition() {
    engine::GameDefinition game;
    game.identity.name = InGameInfo::GameName;
    game.identity.blurb = "dress cartoon dolls, save them, and compose pictures in the studio.";
    // Every layout of the game is made for this 9:16 picture.
    game.identity.referenceSize = {1242, 2208};
    game.options.push_back({"--mute", "Play no music or effects (the stored volumes stay)", true});
    game.options.push_back(
        {"--language", "Play in this language for this run: ko, en or ja", false});
    game.options.push_back({"--region",
                            "Play as if the device were in this region for this run: a "
                            "two-letter country code such as KR, US, JP or FR",
                            false});
    game.options.push_back(AdsSetup::Option());
    game.options.push_back(CustomSceneSetup::SlotOption());
    game.setup = [](const engine::HostSettings& settings) {
        if (!AdsSetup::Setup(settings) || !CustomSceneSetup::Setup(settings))
            return;
        if (!Kestro::Platform::Permission::DeviceRegion::SetRunOverride(
                settings.GameOption("--region"))) {
            std::fprintf(stderr, "wendle: --region: '%s' is not a two-letter country code\n",
                         settings.GameOption("--region").c_str());
            engine::Application::Quit(2);
            return;
        }
        // A headless run opens no browser: the addresses are only recorded.
        platform::DesktopUrlOpener::SetRecordOnly(settings.headless);
        // ...and shared pictures are written, not opened in a viewer.
        platform::DesktopShareSheet::SetRecordOnly(settings.headless);
        // Headless runs mix on the game clock, with no sound card needed. A
        // muted run opens no sound output at all; its sounds keep time unheard.
        SoundManager::SetMutedForRun(!settings.GameOption("--mute").empty());
        engine::AudioDevice::OpenUnlessMuted(settings.headless ? engine::AudioOutput::Loopback
                                                               : engine::AudioOutput::Device);
        LanguageManager::ApplyLanguageOption(settings.GameOption("--language"));
        // Scripts and people can read what the game stored for the player.
        engine::Automation::SetStoreReader(
            [](const std::string& key) { return LocalLoader::Instance().GetDecoded(key); });
        // F11 and the window's close button (which asks before the game ends);
        // the window opens fullscreen again if the player left it so.
        WindowHabits::Install();
        WindowHabits::RestoreFullscreen();
        using engine::SceneManager;
        ApplyWindowIcon();
        CameraResolution::FitEveryScene();
        SceneManager::RegisterScene(SceneNames::kBoot, SceneNames::kBootIndex, BuildBootScene);
        SceneManager::RegisterScene(SceneNames::kSplash, SceneNames::kSplashIndex,
                                    BuildSplashScene);
        SceneManager::RegisterScene(SceneNames::kTitle, 2, BuildTitleScene);
        SceneManager::RegisterScene(SceneNames::kFade, 3, BuildFadeScene);
        SceneManager::RegisterScene(SceneNames::kCustom, 4, BuildCustomScene);
        SceneManager::RegisterScene(SceneNames::kStudio, 5, BuildStudioScene);
        // A small screen to try every ad path by hand (--scene AdTry).
        SceneManager::RegisterScene(AdTryScene::kName, 10, AdTryScene::Build);
        if (DevelopmentStart::IsDevelopmentStart(settings.scene) &&
            SceneManager::IsRegistered(settings.scene))
            DevelopmentStart::BringUpServices(settings.scene);
    };
    // However the run ends, what the stores hold is written first.
    game.shutdown = [] {
        GameQuit::FlushStores();
        WindowHabits::Uninstall();
    };
    return game;
}
