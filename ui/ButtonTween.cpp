/*
 * Plays a two-step scale bounce on each click, replacing the bounce that may still be running on
 * the object.
 */
#include "ui/ButtonTween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void ButtonTween::Awake() {
    defaultScale = transform().localScale();
}

void ButtonTween::OnPointerClick(PointerEventData&) {
    Bounce();
}

void ButtonTween::Bounce() {
    GameObject& object = gameObject();
    Tweens::Kill(&object, "scale");
    // The killed tween can leave the object half shrunk, so the scale is put back before the new
    // bounce.
    transform().SetLocalScale(defaultScale);
    auto shrink = Tweens::Scale(object, defaultScale * onClickScale, 0.08f);
    shrink->SetEase(Ease::OutQuart);
    auto grow = Tweens::Scale(object, defaultScale, 0.2f);
    grow->SetEase(Ease::OutQuart);
    auto sequence = Tweens::MakeSequence();
    sequence->Append(shrink).Append(grow);
    // This target and id are what the Kill at the top of the next Bounce looks for.
    sequence->SetTarget(&object).SetId("scale");
}

void ButtonTween::OnDestroy() {
    if (IsAttached())
        Tweens::Kill(&gameObject());
}
