#include "app/FadeScene.h"

#include "app/SceneNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

bool FadeScene::ChangeScene(Scene* originScene, const std::string& sceneName) {
    if (running) {
        Log::Warning("[FadeScene.ChangeScene] a transition is running; '{}' is ignored", sceneName);
        return false;
    }
    if (!SceneManager::IsRegistered(sceneName)) {
        Log::Error("[FadeScene.ChangeScene] scene '{}' is not in the build", sceneName);
        return false;
    }
    beforeScene = originScene ? originScene->handle() : -1;
    targetName = sceneName;
    running = SceneManager::LoadScene(SceneNames::kFade, LoadSceneMode::Additive);
    return running;
}

void FadeScene::Awake() {
    if (!fadeMaterial)
        fadeMaterial = Material::Make("Transition/SubTex");
    SetOpen();
}

void FadeScene::Start() {
    if (!started)
        ToScene();
}

void FadeScene::OnDestroy() {
    running = false;
}

void FadeScene::ToScene() {
    started = true;
    StopAllCoroutines();
    StartCoroutine(Transition());
}

void FadeScene::SetOpen() {
    fadeMaterial->SetFloat("_SubTexXRatio", kOpenX);
    fadeMaterial->SetFloat("_SubTexYRatio", kOpenY);
    offsetX = kOpenOffX;
    fadeMaterial->SetColor("_SubTexOffset", Color(kOpenOffX, kOpenOffY, 0, 0));
}

Vector2 FadeScene::Offset() const {
    Color o = fadeMaterial->GetColor("_SubTexOffset", Color(0, 0, 0, 0));
    return {o.r, o.g};
}

// All four values move together over 0.25 s (ease-out quad); the routine
// waits for the offset's second component, the last one started. The offset
// is written as a whole vector when its second component changes.
Routine FadeScene::TweenTo(float x, float y, float offX, float offY) {
    std::shared_ptr<Material> m = fadeMaterial;
    auto start = [this](float from, float to, std::function<void(float)> set) {
        auto t = Tweens::Float(from, to, kTweenSeconds, std::move(set));
        t->SetEase(Ease::OutQuad).SetTarget(this);
        return t;
    };
    start(m->GetFloat("_SubTexXRatio"), x, [m](float v) { m->SetFloat("_SubTexXRatio", v); });
    start(m->GetFloat("_SubTexYRatio"), y, [m](float v) { m->SetFloat("_SubTexYRatio", v); });
    start(offsetX, offX, [this](float v) { offsetX = v; });
    bool done = false;
    auto last = start(Offset().y, offY, [this, m](float v) {
        m->SetColor("_SubTexOffset", Color(offsetX, v, 0, 0));
    });
    last->OnComplete([&done] { done = true; });
    co_await Until([&done] { return done; });
}

Routine FadeScene::Transition() {
    SetOpen();
    co_await TweenTo(kCoverX, kCoverY, kCoverOffX, kCoverOffY);
    if (Scene* before = SceneManager::GetSceneByHandle(beforeScene))
        SceneManager::UnloadSceneAsync(before);
    // The new scene becomes the active one as soon as it is there, so what it
    // makes at run time does not land in the overlay's scene.
    if (auto op = SceneManager::LoadSceneAsync(targetName, LoadSceneMode::Additive))
        op->OnCompleted([](AsyncOperation&) {
            SceneManager::SetActiveScene(SceneManager::GetSceneByName(targetName));
        });
    co_await Seconds(0.3f);
    co_await TweenTo(kOpenX, kOpenY, kOpenOffX, kOpenOffY);
    SceneManager::UnloadSceneAsync("Fade");
}
