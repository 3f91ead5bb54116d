/*
 * Runs the splash as one coroutine, started in Awake, that overlaps the title's load with the
 * fade.
 */
#include "app/SplashScene.h"

#include "app/SceneNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using namespace engine;

void SplashScene::Awake() {
    StartCoroutine(Run());
}

Routine SplashScene::Run() {
    co_await Seconds(0.8f);
    asyncOperation = SceneManager::LoadSceneAsync(SceneNames::kTitle);
    // Holds the loaded scene back so that it cannot cut the fade short.
    if (asyncOperation)
        asyncOperation->allowSceneActivation = false;
    if (Image* image = fadeImage.Get()) {
        Color from = image->color();
        auto tween = Tweens::Colour(from, Color(0, 0, 0, 1), 0.4f, [this](Color c) {
            if (Image* i = fadeImage.Get())
                i->SetColor(c);
        });
        tween->SetTarget(image);
    }
    // Matches the tween's length, so the switch comes 1.2 s after the start at the earliest.
    co_await Seconds(0.4f);
    while (asyncOperation) {
        if (asyncOperation->progress() >= 0.9f) {
            asyncOperation->allowSceneActivation = true;
            co_return;
        }
        co_await NextFrame();
    }
}
