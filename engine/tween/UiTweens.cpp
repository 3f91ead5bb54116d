/*
 * Builds running tweens over the colour, alpha, position and size of UI and sprite components.
 * Each one puts the component in a Ref captured by a getter and a setter, passes both to
 * Tweens::To, which adds the tween to TweenManager at once, and then tags it with the target and
 * id that Tweens::Kill is called with. Graphics and sprites share two file-local templates, which
 * need no more of a type than color() and SetColor().
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A colour tween on anything with color() and SetColor().
template <class T>
std::shared_ptr<ValueTween<Color>> ColourOf(T& target, Color end, float duration) {
    // The lambdas test the Ref on each call, so once it is empty the getter gives white and the
    // setter does nothing.
    Ref<T> r(&target);
    // The getter runs when the tween first moves, not here: a colour set during a delay becomes
    // the start, unless From gave one.
    auto t = Tweens::To<Color>([r] { return r ? r->color() : Color::White(); },
                               [r](const Color& c) {
                                   if (r)
                                       r->SetColor(c);
                               },
                               end, duration);
    t->SetTarget(&target).SetId("color");
    return t;
}

template <class T>
std::shared_ptr<ValueTween<float>> AlphaOf(T& target, float end, float duration) {
    Ref<T> r(&target);
    auto t = Tweens::To<float>([r] { return r ? r->color().a : 1.0f; },
                               [r](const float& a) {
                                   if (r) {
                                       // The colour is read afresh at each step and only its alpha
                                       // replaced, so red, green and blue set by other code
                                       // meanwhile are kept. A colour tween on the same component
                                       // writes the alpha as well.
                                       Color c = r->color();
                                       c.a = a;
                                       r->SetColor(c);
                                   }
                               },
                               end, duration);
    t->SetTarget(&target).SetId("alpha");
    return t;
}

} // namespace

std::shared_ptr<ValueTween<float>> UiTweens::Fade(CanvasGroup& group, float endAlpha,
                                                  float duration) {
    Ref<CanvasGroup> g(&group);
    auto t = Tweens::To<float>([g] { return g ? g->alpha() : 1.0f; },
                               [g](const float& a) {
                                   // SetAlpha clamps to 0..1, so an ease that overshoots to 1.1
                                   // shows as 1.
                                   if (g)
                                       g->SetAlpha(a);
                               },
                               endAlpha, duration);
    t->SetTarget(&group).SetId("alpha");
    return t;
}

std::shared_ptr<ValueTween<Color>> UiTweens::Colour(Graphic& graphic, Color end, float duration) {
    return ColourOf(graphic, end, duration);
}

std::shared_ptr<ValueTween<float>> UiTweens::Fade(Graphic& graphic, float endAlpha,
                                                  float duration) {
    return AlphaOf(graphic, endAlpha, duration);
}

std::shared_ptr<ValueTween<Color>> UiTweens::Colour(SpriteRenderer& sprite, Color end,
                                                    float duration) {
    return ColourOf(sprite, end, duration);
}

std::shared_ptr<ValueTween<float>> UiTweens::Fade(SpriteRenderer& sprite, float endAlpha,
                                                  float duration) {
    return AlphaOf(sprite, endAlpha, duration);
}

std::shared_ptr<ValueTween<Vector2>> UiTweens::AnchorPos(RectTransform& rect, Vector2 end,
                                                         float duration) {
    Ref<RectTransform> r(&rect);
    auto t = Tweens::To<Vector2>([r] { return r ? r->anchoredPosition() : Vector2{}; },
                                 [r](const Vector2& v) {
                                     if (r)
                                         r->SetAnchoredPosition(v);
                                 },
                                 end, duration);
    // The Ref guards the RectTransform while the target is its object; the id lets a move be
    // stopped while a size tween on the same object runs on.
    t->SetTarget(&rect.gameObject()).SetId("anchoredPosition");
    return t;
}

std::shared_ptr<ValueTween<Vector2>> UiTweens::SizeDelta(RectTransform& rect, Vector2 end,
                                                         float duration) {
    Ref<RectTransform> r(&rect);
    auto t = Tweens::To<Vector2>([r] { return r ? r->sizeDelta() : Vector2{}; },
                                 [r](const Vector2& v) {
                                     if (r)
                                         r->SetSizeDelta(v);
                                 },
                                 end, duration);
    t->SetTarget(&rect.gameObject()).SetId("sizeDelta");
    return t;
}

} // namespace engine
