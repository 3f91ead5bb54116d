#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
class PopUpPanelCanvas;

// The look every popup shares, for the popups of this folder and of other
// folders (the watch-ad popup): a screen canvas above the game's screens, a
// dimmed backdrop that swallows taps, a rounded white panel (the 9-slice
// popup frame), bold titles, regular body text, round icon buttons with a
// caption. Positions are reference pixels from the parent's centre, y up.
namespace PopUpLayout {

// Popups draw above every screen; blocking popups above the others and
// toasts above everything.
inline constexpr int kPopUpSortOrder = 100;
inline constexpr int kNoticeSortOrder = 110;
inline constexpr int kBlockSortOrder = 120;
inline constexpr int kSceneLoadSortOrder = 130;
inline constexpr int kToastSortOrder = 140;

// Every popup of the game places its answers alike: the refusing answer
// (no, close) on the left, the accepting one (yes, apply) on the right,
// each with its caption below it.
inline constexpr float kNoButtonX = -190;
inline constexpr float kYesButtonX = 190;

// A screen canvas object (active, with its rectangle over the picture).
engine::GameObject* MakeCanvasObject(const std::string& name, int sortOrder);
// The full-screen dimmed backdrop that takes every tap under the popup.
engine::Image* MakeBlocker(engine::GameObject* canvas);
// The popup panel (contentBgTr), a 9-slice white frame.
engine::RectTransform* MakePanel(engine::GameObject* parent, engine::Vector2 position,
                                 engine::Vector2 size);
// Labels in the game font of the game language.
engine::Text* MakeTitle(engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size);
engine::Text* MakeBody(engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size);
// A round icon button ("art/UI/Button/yes") with a translated caption below it.
engine::Button* MakeIconButton(engine::GameObject* parent, const std::string& name,
                               std::string_view sprite, engine::Vector2 position,
                               std::string_view captionKey);
// The two answers of a question at height `y`: "NoBtn" (art/UI/Button/no)
// left and "YesBtn" (art/UI/Button/yes) right, captioned by the two keys.
struct YesNoButtons {
    engine::Button* yes;
    engine::Button* no;
};
YesNoButtons MakeYesNoButtons(engine::GameObject* parent, float y,
                              std::string_view yesCaptionKey = "word_yes",
                              std::string_view noCaptionKey = "word_no");
// Wires the backdrop and panel of a popup that pops in.
void SetUpPanelCanvas(PopUpPanelCanvas& canvas, engine::Image* blocker,
                      engine::RectTransform* panel);

} // namespace PopUpLayout
