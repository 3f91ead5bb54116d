#pragma once

#include "engine/core/Math.h"

// Where the capture screen's parts sit, in reference pixels of the
// 1242×2208 picture from its centre (y up).
namespace CaptureLayout {

// Over the studio screen (20) and its notice (60), under the popups (100).
inline constexpr int kScreenSortOrder = 70;
inline constexpr int kFlashSortOrder = 75;

// What lies outside the frame window is dimmed; the window has a thin rim.
inline constexpr engine::Color kDim{0.12f, 0.08f, 0.14f, 0.55f};
inline constexpr float kRimWidth = 6;

inline constexpr engine::Vector2 kCloseBtnPos{-525, 930}, kCloseBtnSize{130, 130};
inline constexpr engine::Vector2 kRatioBtnPos{-400, -880}, kSideBtnSize{160, 160};
inline constexpr engine::Vector2 kCaptureBtnPos{0, -880}, kCaptureBtnSize{230, 230};
inline constexpr engine::Vector2 kShareBtnPos{400, -880};
inline constexpr engine::Vector2 kCaptionOffset{0, -125}, kCaptionSize{300, 60};
inline constexpr int kCaptionFont = 40;

} // namespace CaptureLayout
