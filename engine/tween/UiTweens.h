#pragma once

#include "engine/core/Math.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class SpriteRenderer;

// Tweens of UI and drawing components: a canvas group's fade, the colour or
// alpha of an image, text or sprite, a rectangle's anchored position and
// size. Colour and alpha tweens target their component (ids "color" and
// "alpha"); rectangle tweens target the object, like transform tweens do,
// so Tweens::Kill(object) stops its moves, scales and rectangle tweens
// together (ids "anchoredPosition", "sizeDelta").
class UiTweens {
public:
    static std::shared_ptr<ValueTween<float>> Fade(CanvasGroup& group, float endAlpha,
                                                   float duration);
    static std::shared_ptr<ValueTween<Color>> Colour(Graphic& graphic, Color end, float duration);
    // Only the alpha changes; the colour stays.
    static std::shared_ptr<ValueTween<float>> Fade(Graphic& graphic, float endAlpha,
                                                   float duration);
    static std::shared_ptr<ValueTween<Color>> Colour(SpriteRenderer& sprite, Color end,
                                                     float duration);
    static std::shared_ptr<ValueTween<float>> Fade(SpriteRenderer& sprite, float endAlpha,
                                                   float duration);
    static std::shared_ptr<ValueTween<Vector2>> AnchorPos(RectTransform& rect, Vector2 end,
                                                          float duration);
    static std::shared_ptr<ValueTween<Vector2>> SizeDelta(RectTransform& rect, Vector2 end,
                                                          float duration);
};

} // namespace engine
