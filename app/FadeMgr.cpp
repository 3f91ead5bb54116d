/*
 * Shows a loading picture for about three seconds, then loads the studio scene.
 */
#include "app/FadeMgr.h"

#include "app/SceneNames.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void FadeMgr::Start() {
    int pick = engine::Random::Range(0, 10);
    // A pick beyond the list or on an empty slot keeps the picture already set.
    if (pick < static_cast<int>(randomFadeImage.size()) && loadingImg && randomFadeImage[pick])
        loadingImg->SetSprite(randomFadeImage[pick]);
    nowTime = 0;
    waitngTime = 3;
}

void FadeMgr::Update() {
    nowTime += engine::Time::deltaTime();
    if (nowTime > waitngTime) {
        nowTime = 0;
        engine::SceneManager::LoadScene(SceneNames::kStudio);
    }
}
