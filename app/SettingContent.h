#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
}
class SettingMgr;

// Builds a scene's settings screen, hidden until a settings button opens it:
// the manager "SettingMgr" and the canvas "SettingCanvas" (panel
// "ContentBg" with "CloseBtn", "BgmSlider"/"BgmMuteBtn",
// "SfxSlider"/"SfxMuteBtn", "Lang_korean"/"Lang_english"/"Lang_japanese",
// "TermsBtn" and "QuitBtn"). Needs the scene's popups (BuildPopUps) for the
// quit question. Call it from a scene builder.
SettingMgr* BuildSettingScreen();

// A settings button (the gear picture) that opens the scene's settings screen.
engine::Button* MakeSettingOpenBtn(engine::GameObject* parent, const std::string& name,
                                   engine::Vector2 position, engine::Vector2 size);

namespace SettingLayout {
// Over the game's screens, under the popups (the quit question, the consent
// choices) that open from it.
inline constexpr int kSortOrder = 90;
} // namespace SettingLayout
