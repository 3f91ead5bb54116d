/*
 * Each ShowUpPanel call starts two coroutines side by side: one waits out the show time and then
 * shrinks the bubble, the other sets the text, pops the bubble in and refits it over the next
 * frames. Their handles are kept so that a new message can stop the old pair before it starts its
 * own.
 */
#include "ui/ToastCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

void ToastCanvas::RemapReferences(const CloneMap& map) {
    PopUpBaseCanvas::RemapReferences(map);
    bgTr = map.Map(bgTr);
    toast_text = map.Map(toast_text);
    for (auto& g : layoutGroups)
        g = map.Map(g);
    for (auto& f : fitters)
        f = map.Map(f);
}

void ToastCanvas::ShowUpPanel(const std::string& _str) {
    ActiveCanvas(true);
    if (durCor)
        StopCoroutine(durCor);
    // The old scale tween has to go as well: a shrink left running would end by hiding the canvas
    // under the new message.
    if (bgTr)
        Tweens::Kill(&bgTr->gameObject(), "scale");
    durCor = StartCoroutine(Duration(kShowSeconds));
    if (updateCor)
        StopCoroutine(updateCor);
    updateCor = StartCoroutine(UpdateLayout(_str));
}

Routine ToastCanvas::Duration(float seconds) {
    co_await Seconds(seconds);
    if (!bgTr) {
        ActiveCanvas(false);
        co_return;
    }
    // The tween goes on after this coroutine has ended, so its callback checks a Ref instead of
    // using a bare this.
    Ref<ToastCanvas> self(this);
    Tweens::Scale(bgTr->gameObject(), 0.0f, 0.1f)->SetEase(Ease::OutQuart).OnComplete([self] {
        if (self)
            self->ActiveCanvas(false);
    });
}

Routine ToastCanvas::UpdateLayout(std::string text) {
    if (toast_text)
        toast_text->SetText(text);
    if (bgTr) {
        bgTr->transform().SetLocalScale({0, 0, 1});
        Tweens::Scale(bgTr->gameObject(), 1.0f, 0.2f)->SetEase(Ease::OutQuart);
    }
    co_await NextFrame();
    // Measure the text afresh: unconstrained first, then fitted to it.
    for (auto& f : fitters)
        if (f)
            f->horizontalFit = FitMode::Unconstrained;
    co_await NextFrame();
    EventSystem::UpdateLayout();
    co_await NextFrame();
    for (auto& f : fitters)
        if (f)
            f->horizontalFit = FitMode::PreferredSize;
    co_await NextFrame();
    EventSystem::UpdateLayout();
}
