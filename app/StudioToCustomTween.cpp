/*
 * Hands this object's own scene to FadeScene as the one to leave.
 */
#include "app/StudioToCustomTween.h"

#include "app/FadeScene.h"
#include "app/SceneNames.h"

void StudioToCustomTween::ToCustom() {
    FadeScene::ChangeScene(gameObject().scene(), SceneNames::kCustom);
}
