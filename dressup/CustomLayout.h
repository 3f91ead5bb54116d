#pragma once

#include "engine/core/Math.h"

// Where everything of the dress-up screen sits, in reference pixels of the
// 1242×2208 picture from its centre (y up), and the doll in world units (one
// unit is 100 reference pixels). The scene builder and the tests read these.
namespace CustomLayout {

// The doll stands in the upper part of the screen.
inline constexpr engine::Vector2 kDollPosition{0, 4.29f};
inline constexpr float kDollScale = 0.55f;
// The object layer of the edited doll, the only layer the thumbnail camera sees.
inline constexpr int kDollObjectLayer = 8;

// Save (top right), settings (top left) and the colour-slider button (left,
// hair menu only). While the ad banner runs along the top (150 reference
// pixels), the top row (save, settings, the doll's picture) moves down below
// it; everything else already sits clear of it.
inline constexpr engine::Vector2 kSaveBtnPos{505, 955}, kSaveBtnSize{180, 180};
inline constexpr engine::Vector2 kSettingBtnPos{-515, 955}, kSettingBtnSize{140, 140};
// The colour-slider button sits below where the banner pushes the settings
// button (805 ± 70), with the column below it moved down to make room.
inline constexpr engine::Vector2 kPaletteBtnPos{-505, 640}, kPaletteBtnSize{170, 170};

// Undo and redo: a column at the left edge, below the colour-slider button
// and beside the doll's halo.
inline constexpr engine::Vector2 kUndoBtnPos{-530, 450}, kRedoBtnPos{-530, 310};
inline constexpr engine::Vector2 kHistoryBtnSize{124, 124};

// The doll code: copy and paste, below undo and redo, each with its word.
inline constexpr engine::Vector2 kCopyCodeBtnPos{-530, 160}, kPasteCodeBtnPos{-530, 0};
inline constexpr engine::Vector2 kCodeBtnSize{110, 110};
inline constexpr engine::Vector2 kCodeCaptionPos{0, -72}, kCodeCaptionBox{170, 36};

// "Save the doll alone", in the top row beside save (below the banner with it).
inline constexpr engine::Vector2 kDollPictureBtnPos{320, 955}, kDollPictureBtnSize{140, 140};
// The doll alone is drawn at this size (the whole rig, as the thumbnail
// frames it) and cut to the doll with this margin.
inline constexpr int kDollPicturePixels = 1024;
inline constexpr int kDollPictureMargin = 24;

// The hair swatches: a white column on the right, two swatches a row, below
// the save button (even when the banner pushes it down) and above the menu row.
inline constexpr engine::Vector2 kSwatchPanelPos{490, 280}, kSwatchPanelSize{220, 760};
inline constexpr float kSwatchSize = 74, kSwatchStep = 90;
inline constexpr int kSwatchColumns = 2;

// The menu row: one button per menu, scrolled sideways.
inline constexpr engine::Vector2 kMenuRowPos{0, -225}, kMenuRowSize{1242, 210};
inline constexpr engine::Vector2 kMenuBtnSize{168, 190};
inline constexpr float kMenuBtnStep = 178, kMenuRowPadding = 22;
inline constexpr float kMenuIconBox = 104, kMenuIconY = 30;
// The caption keeps inside the button's rounded outline: it shrinks to fit
// its box down to a readable size, then wraps onto a second line.
inline constexpr engine::Vector2 kMenuCaptionPos{0, -50}, kMenuCaptionBox{128, 52};
inline constexpr int kMenuCaptionFont = 28, kMenuCaptionMinFont = 18;

// The item grid on its white panel below the menu row.
inline constexpr engine::Vector2 kGridPanelPos{0, -712}, kGridPanelSize{1206, 760};
inline constexpr engine::Vector2 kCellSize{262, 262};
inline constexpr engine::Vector2 kCellSpacing{22, 22};
inline constexpr int kGridColumns = 4;
inline constexpr float kGridPadding = 24;
// The thumbnail box inside a cell, and the ad badge in its corner.
inline constexpr engine::Vector2 kThumSize{175, 175};
inline constexpr engine::Vector2 kAdBadgePos{84, 84}, kAdBadgeSize{92, 92};

// The colour-slider popup.
inline constexpr engine::Vector2 kColorPopupSize{1000, 1240};
inline constexpr engine::Vector2 kColorPreviewPos{0, 250}, kColorPreviewBox{360, 360};
inline constexpr float kSliderTop = -20, kSliderStep = 120;
inline constexpr engine::Vector2 kSliderSize{600, 56};
inline constexpr engine::Vector2 kPopupBtnSize{380, 140};
inline constexpr float kPopupBtnY = -440;

// The thumbnail rendered on save: the square of the whole doll rig (20.48
// units tall at scale 1) around its centre, the framing the title screen's
// captures use, so a doll's picture looks alike whichever of them made it.
inline constexpr int kThumbnailPixels = 512;
inline constexpr float kThumbnailHalfHeight = 10.24f * kDollScale; // world units
inline constexpr engine::Vector2 kThumbnailCentre = kDollPosition;

} // namespace CustomLayout
