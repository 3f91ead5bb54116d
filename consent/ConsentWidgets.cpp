/*
 * Builds the UI pieces of the consent screens on top of UiFactory. FramedButton puts a Label on a
 * Sliced frame and makes the frame itself the button, while Translate is a separate step on a
 * finished label.
 */
#include "consent/ConsentWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace ConsentWidgets {

Image* Sliced(GameObject* parent, const std::string& name, const char* sprite, Vector2 pos,
              Vector2 size) {
    Image* image = UiFactory::MakeImage(parent, name, sprite, pos, size);
    image->SetType(ImageType::Sliced);
    return image;
}

Text* Label(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, int font,
            bool bold, Color color) {
    Text* text = UiFactory::MakeText(parent, name, "", pos, size, font, color);
    text->SetFont(TextDataContainer::FontFamily(bold));
    // Whole-number arithmetic, rounded down: font 34 gives 34 * 6 / 10 = 20 as the smallest size.
    text->SetBestFit(true, font * 6 / 10, font);
    return text;
}

Button* FramedButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                     int font, Text** label) {
    Image* frame = Sliced(parent, name, "art/UI/Frame/button_base", pos, size);
    // The frame is the surface the player taps, so it has to take raycasts.
    frame->SetRaycastTarget(true);
    auto* button = frame->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(frame);
    // The inset keeps text off the border: a 200 x 110 button leaves 140 x 80.
    Text* text = Label(&frame->gameObject(), "Label", {0, 6}, {size.x - 60, size.y - 30}, font,
                       true, UiFactory::kInk);
    if (label != nullptr)
        *label = text;
    return button;
}

void Translate(Text* label, const char* key) {
    label->gameObject().AddComponent<TranslateLabel>()->key = key;
}

} // namespace ConsentWidgets
