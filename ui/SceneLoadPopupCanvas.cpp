/*
 * Covers the screen with a random background while the Wait routine counts down, then answers the
 * caller and hides. Showing it again stops a running wait, so the earlier callback is dropped.
 */
#include "ui/SceneLoadPopupCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void SceneLoadPopupCanvas::RemapReferences(const CloneMap& map) {
    PopUpBaseCanvas::RemapReferences(map);
    bgImg = map.Map(bgImg);
}

void SceneLoadPopupCanvas::ShowUpPanel(float _f, ResultCallback _eCallback) {
    ActiveCanvas(true);
    if (bgImg && !randomBg.empty()) {
        int pick = Random::Range(0, static_cast<int>(randomBg.size()));
        bgImg->SetSprite(randomBg[pick]);
        if (!initSize && bgImg->sprite()) {
            initSize = true;
            bgImg->SetNativeSize();
            Vector2 own = bgImg->rectTransform().sizeDelta();
            // Height follows width to keep the picture's shape: 1000 by 500 on a canvas 1500 wide
            // becomes 1500 by 750.
            float width = rectTr ? rectTr->size().x : own.x;
            if (own.x > 0)
                bgImg->rectTransform().SetSizeDelta({width, own.y * width / own.x});
        }
    }
    if (waitRoutine)
        StopCoroutine(waitRoutine);
    waitRoutine = StartCoroutine(Wait(_f, std::move(_eCallback)));
}

Routine SceneLoadPopupCanvas::Wait(float seconds, ResultCallback callback) {
    co_await Seconds(seconds);
    // The callback runs while the cover is still up; hiding comes after it returns.
    if (callback)
        callback(CallbackResult::SUCCESS);
    ActiveCanvas(false);
}
