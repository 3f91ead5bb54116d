/*
 * Builds UI objects in layers, each builder adding to the one below it: MakeRect creates the
 * object and places it, MakeImage and MakeText put a graphic on it, and MakeSliced, MakeCaption,
 * MakeButton and MakeSlider refine those. The builders return the component they add or configure,
 * so a caller can go on adjusting it. Graphics start out ignoring taps, and the controls switch
 * taps on for the one image that needs them.
 */
#include "ui/UiFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/TranslateLabel.h"

using namespace engine;

namespace UiFactory {

Canvas* MakeCanvas(const std::string& name, int sortOrder) {
    GameObject* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    canvas->UpdateRootRect();
    return canvas;
}

RectTransform* MakeRect(GameObject* parent, const std::string& name, Vector2 position,
                        Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* MakeFullRect(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->StretchToParent();
    return rt;
}

Image* MakeImage(GameObject* parent, const std::string& name, std::string_view sprite,
                 Vector2 position, Vector2 size, Color color) {
    RectTransform* rt = MakeRect(parent, name, position, size);
    auto* image = rt->gameObject().AddComponent<Image>();
    // With an empty path no sprite is set, so the colour alone makes the block.
    if (!sprite.empty())
        image->SetSprite(sprite);
    image->SetColor(color);
    // Decoration must not catch taps meant for what lies under it; MakeButton and MakeSlider turn
    // this on again.
    image->SetRaycastTarget(false);
    return image;
}

Text* MakeText(GameObject* parent, const std::string& name, const std::string& text,
               Vector2 position, Vector2 size, int fontSize, Color color) {
    RectTransform* rt = MakeRect(parent, name, position, size);
    auto* label = rt->gameObject().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

Image* MakeSliced(GameObject* parent, const std::string& name, std::string_view sprite,
                  Vector2 position, Vector2 size, Color color) {
    Image* image = MakeImage(parent, name, sprite, position, size, color);
    image->SetType(ImageType::Sliced);
    return image;
}

Text* MakeCaption(GameObject* parent, const std::string& key, Vector2 position, Vector2 size,
                  int fontSize, int minFontSize) {
    Text* label = MakeText(parent, "Caption", "", position, size, fontSize, kInk);
    // The given font size is the upper limit: a long translation shrinks from it, down to
    // minFontSize at the least.
    label->SetBestFit(true, minFontSize, fontSize);
    auto* translate = label->gameObject().AddComponent<TranslateLabel>();
    translate->text = label;
    // The key has to be set before the component's Start reads it; until then the caption shows
    // its empty text.
    translate->key = key;
    return label;
}

Button* MakeButton(GameObject* parent, const std::string& name, std::string_view sprite,
                   Vector2 position, Vector2 size) {
    Image* image = MakeImage(parent, name, sprite, position, size);
    // MakeImage switched taps off, and the button needs them on its picture.
    image->SetRaycastTarget(true);
    image->SetPreserveAspect(true);
    auto* button = image->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                   Color fillTint) {
    Image* track = MakeSliced(parent, name, "art/UI/Frame/slider_track", position, size);
    // Only the track takes taps, since the fill and the handle keep MakeImage's setting. The
    // Slider sits on the same object as the track.
    track->SetRaycastTarget(true);
    auto* slider = track->gameObject().AddComponent<Slider>();
    Image* fill = MakeSliced(&track->gameObject(), "Fill", "art/UI/Frame/slider_fill", {0, 0},
                             {0, size.y}, fillTint);
    fill->rectTransform().SetAnchors({0, 0}, {0, 1});
    // The pivot on the left edge keeps that edge in place while the fill grows to the right.
    fill->rectTransform().SetPivot({0, 0.5f});
    slider->SetFillRect(&fill->rectTransform());
    // The handle gets a parent as large as the track, so its place is measured against the full
    // track and not against the fill.
    RectTransform* handleArea = MakeFullRect(&track->gameObject(), "HandleArea");
    Image* handle = MakeImage(&handleArea->gameObject(), "Handle", "art/UI/Frame/slider_handle",
                              {0, 0}, {96, 96});
    handle->SetPreserveAspect(true);
    slider->SetHandleRect(&handle->rectTransform());
    return slider;
}

} // namespace UiFactory
