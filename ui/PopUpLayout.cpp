/*
 * Makes the parts the popups share, so that they look alike: backdrop, framed panel, title and
 * body texts, and round-up buttons with captions. Texts start empty; the caller fills them or a
 * TranslateLabel does by key. SetUpPanelCanvas then connects backdrop and panel to the canvas that
 * owns them.
 */
#include "ui/PopUpLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopUpPanelCanvas.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace PopUpLayout {
namespace {
// The alpha is also handed to the canvas as dimAlpha, so the backdrop's built look and the
// canvas's value stay the same.
constexpr Color kDim{0.17f, 0.11f, 0.16f, 0.45f};
constexpr Vector2 kIconButtonSize{190, 190};
// Measured from centre to centre: half a button is 95 and half a caption 35, which leaves a gap of
// 5.
constexpr float kCaptionGap = 135;
constexpr Vector2 kCaptionSize{300, 70};
constexpr int kTitleFont = 58, kBodyFont = 44, kCaptionFont = 40;
} // namespace

GameObject* MakeCanvasObject(const std::string& name, int sortOrder) {
    Canvas* canvas = UiFactory::MakeCanvas(name, sortOrder);
    return &canvas->gameObject();
}

Image* MakeBlocker(GameObject* canvas) {
    Image* dim = UiFactory::MakeImage(canvas, "Blocker", "", {0, 0}, {1242, 2208}, kDim);
    // Stretching makes the backdrop follow the canvas size; the 1242x2208 given above is only a
    // starting size.
    dim->rectTransform().StretchToParent();
    dim->SetRaycastTarget(true);
    return dim;
}

RectTransform* MakePanel(GameObject* parent, Vector2 position, Vector2 size) {
    Image* frame = UiFactory::MakeImage(parent, "ContentBg", "art/UI/Frame/popup", position, size);
    frame->SetType(ImageType::Sliced);
    // The panel itself catches taps, so a tap beside a button does not
    // fall through to the backdrop's owner either way.
    frame->SetRaycastTarget(true);
    return &frame->rectTransform();
}

Text* MakeTitle(GameObject* parent, Vector2 position, Vector2 size) {
    Text* title =
        UiFactory::MakeText(parent, "TitleText", "", position, size, kTitleFont, UiFactory::kInk);
    title->SetFont(TextDataContainer::FontFamily(true));
    // A long text shrinks from 58 down to 30 at the least to fit its box.
    title->SetBestFit(true, 30, kTitleFont);
    return title;
}

Text* MakeBody(GameObject* parent, Vector2 position, Vector2 size) {
    Text* body = UiFactory::MakeText(parent, "ContentsText", "", position, size, kBodyFont,
                                     UiFactory::kPanelLine);
    body->SetFont(TextDataContainer::FontFamily(false));
    body->SetBestFit(true, 26, kBodyFont);
    return body;
}

Button* MakeIconButton(GameObject* parent, const std::string& name, std::string_view sprite,
                       Vector2 position, std::string_view captionKey) {
    Button* button = UiFactory::MakeButton(parent, name, sprite, position, kIconButtonSize);
    // An empty key gives a button without a caption. The caption is a sibling of the button, not
    // its child, so moving or hiding the button later leaves the caption as it was.
    if (!captionKey.empty()) {
        Text* caption = UiFactory::MakeText(parent, name + "Caption", "",
                                            {position.x, position.y - kCaptionGap}, kCaptionSize,
                                            kCaptionFont, UiFactory::kInk);
        caption->SetFont(TextDataContainer::FontFamily(true));
        caption->gameObject().AddComponent<TranslateLabel>()->key = std::string(captionKey);
    }
    return button;
}

YesNoButtons MakeYesNoButtons(GameObject* parent, float y, std::string_view yesCaptionKey,
                              std::string_view noCaptionKey) {
    YesNoButtons buttons;
    // For y = -190 both buttons sit at -190 and their captions at -325.
    buttons.no = MakeIconButton(parent, "NoBtn", "art/UI/Button/no", {kNoButtonX, y}, noCaptionKey);
    buttons.yes =
        MakeIconButton(parent, "YesBtn", "art/UI/Button/yes", {kYesButtonX, y}, yesCaptionKey);
    return buttons;
}

void SetUpPanelCanvas(PopUpPanelCanvas& canvas, Image* blocker, RectTransform* panel) {
    // The canvas must have these before it is first shown; they are plain references to objects
    // the scene already holds.
    canvas.dimImg = blocker;
    canvas.contentBgTr = panel;
    canvas.dimAlpha = kDim.a;
}

} // namespace PopUpLayout
