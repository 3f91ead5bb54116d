/*
 * Plays the opening of a panel popup in two steps: ShowAndPopIn sets the start state, and the
 * PopIn routine starts the tweens a frame later. An unset panel or backdrop just skips its part.
 */
#include "ui/PopUpPanelCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void PopUpPanelCanvas::RemapReferences(const CloneMap& map) {
    PopUpBaseCanvas::RemapReferences(map);
    contentBgTr = map.Map(contentBgTr);
    dimImg = map.Map(dimImg);
}

void PopUpPanelCanvas::ShowAndPopIn() {
    ActiveCanvas(true);
    // A routine still waiting for its frame would start a second set of tweens.
    if (popRoutine)
        StopCoroutine(popRoutine);
    if (contentBgTr) {
        // The old tween goes first, or it would overwrite the zero scale.
        Tweens::Kill(&contentBgTr->gameObject(), "scale");
        contentBgTr->transform().SetLocalScale({0, 0, 1});
    }
    if (dimImg) {
        Tweens::Kill(dimImg.Get());
        Color c = dimImg->color();
        c.a = 0;
        dimImg->SetColor(c);
    }
    popRoutine = StartCoroutine(PopIn());
}

Routine PopUpPanelCanvas::PopIn() {
    co_await NextFrame();
    if (contentBgTr)
        Tweens::Scale(contentBgTr->gameObject(), 1.0f, 0.2f)->SetEase(Ease::OutQuart);
    if (dimImg)
        UiTweens::Fade(*dimImg, dimAlpha, 0.2f)->SetEase(Ease::OutQuart);
}
