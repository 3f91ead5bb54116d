#pragma once

#include "engine/core/Math.h"

// Where everything of the studio screen sits, in reference pixels of the
// 1242×2208 picture from its centre (y up). The screen builder and the tests
// read these; the stage under the screen has its own numbers.
namespace StudioScreenLayout {

// The sliding item panel along the bottom: shown it covers the lower third of
// the stage, hidden it waits below the picture.
inline constexpr engine::Vector2 kPanelSize{1242, 800};
inline constexpr engine::Vector2 kPanelShownPos{0, -1104 + 400};
inline constexpr engine::Vector2 kPanelHiddenPos{0, -1104 - 400 - 20};
inline constexpr float kPanelSlideSeconds = 0.5f;

// The tab row at the top of the panel, one tab per category.
inline constexpr float kTabRowY = 305;
inline constexpr engine::Vector2 kTabSize{164, 150};
inline constexpr float kTabStep = 170;
inline constexpr engine::Vector2 kTabIconPos{0, 18}, kTabIconSize{92, 92};
inline constexpr engine::Vector2 kTabCaptionPos{0, -50}, kTabCaptionSize{128, 40};

// The page under the tabs (panel coordinates).
inline constexpr engine::Vector2 kPagePos{0, -80}, kPageSize{1190, 600};

// Catalogue entries: four to a row, scrolled up and down.
inline constexpr engine::Vector2 kItemCellSize{262, 262};
inline constexpr engine::Vector2 kItemCellSpacing{22, 22};
inline constexpr int kItemColumns = 4;
inline constexpr float kItemPadding = 22;
// The picture box of an entry (the entry sizes its picture into 170 itself)
// and the ad mark in its corner.
inline constexpr engine::Vector2 kItemThumBox{170, 170};
inline constexpr engine::Vector2 kAdBadgePos{84, 84}, kAdBadgeSize{92, 92};

// Doll entries: a row scrolled sideways; the doll's picture (tap: place it),
// its name, and edit, rename and delete under it.
inline constexpr engine::Vector2 kDollCellSize{390, 560};
inline constexpr float kDollCellSpacing = 20, kDollPadding = 14;
inline constexpr engine::Vector2 kDollThumPos{0, 96}, kDollThumSize{330, 330};
inline constexpr engine::Vector2 kDollNamePos{0, -100}, kDollNameSize{360, 64};
inline constexpr int kDollNameFont = 40;
inline constexpr float kDollBtnY = -204, kDollBtnStep = 128;
inline constexpr engine::Vector2 kDollBtnSize{120, 120};
inline constexpr engine::Vector2 kNewDollIconPos{0, 50}, kNewDollIconSize{220, 220};
inline constexpr engine::Vector2 kNewDollCaptionPos{0, -140}, kNewDollCaptionSize{340, 70};

// Buttons around the stage. Hide sits on the panel's top edge; show waits at
// the bottom right while the panel is away. The top row (undo, redo, reset)
// sits below the ad banner and moves with it.
inline constexpr engine::Vector2 kHideBtnPos{530, -1104 + 800 + 70};
inline constexpr engine::Vector2 kShowBtnPos{530, -1104 + 110};
inline constexpr engine::Vector2 kPanelBtnSize{130, 130};
inline constexpr engine::Vector2 kTopRowPos{0, 930};
inline constexpr engine::Vector2 kUndoBtnPos{-525, 0}, kRedoBtnPos{-385, 0};
inline constexpr engine::Vector2 kHistoryBtnSize{124, 124};
inline constexpr engine::Vector2 kResetBtnPos{525, 0}, kResetBtnSize{140, 140};
inline constexpr engine::Vector2 kSettingBtnPos{375, 0}, kSettingBtnSize{124, 124};
// The camera (the capture screen) and the photo picker, left of the settings.
inline constexpr engine::Vector2 kCameraBtnPos{225, 0}, kCameraBtnSize{140, 140};
inline constexpr engine::Vector2 kPhotoBtnPos{75, 0}, kPhotoBtnSize{124, 124};

// The trash band along the bottom, shown while an object is held: a drop
// anywhere across its height deletes.
inline constexpr engine::Vector2 kTrashPos{0, -1104 + 170}, kTrashSize{1242, 340};
inline constexpr engine::Vector2 kTrashIconPos{0, 30}, kTrashIconSize{170, 170};
inline constexpr engine::Vector2 kTrashHintPos{0, -100}, kTrashHintSize{900, 60};

// The entry notice.
inline constexpr engine::Vector2 kEnterPanelSize{1000, 1000};
inline constexpr engine::Vector2 kEnterTitlePos{0, 370}, kEnterTitleSize{900, 120};
inline constexpr engine::Vector2 kEnterTextPos{0, 80}, kEnterTextSize{880, 420};
inline constexpr engine::Vector2 kEnterClosePos{200, -300}, kEnterNeverPos{-200, -300};
inline constexpr engine::Vector2 kEnterCaptionOffset{0, -135}, kEnterCaptionSize{380, 70};
inline constexpr int kEnterCaptionFont = 40;

// Sort orders: the stage draws below the screen; popups draw above both.
inline constexpr int kScreenSortOrder = 20;
inline constexpr int kTrashSortOrder = 30;
inline constexpr int kEnterSortOrder = 60;

} // namespace StudioScreenLayout
