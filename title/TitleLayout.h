#pragma once

#include "engine/core/Math.h"

// Where the title's pieces sit: reference pixels of the 1242 x 2208 picture
// from its centre, y up (world units for the doll: 100 pixels a unit).
namespace TitleLayout {

using engine::Vector2;

inline constexpr float kCameraHalfHeight = 11.04f;

inline constexpr Vector2 kArtworkPos{0, 700}, kArtworkSize{900, 445};

// The random doll stands between the artwork and the start button.
inline constexpr Vector2 kDollPosition{0, 0.45f};
inline constexpr float kDollScale = 0.46f;
inline constexpr Vector2 kFloorPos{0, -400}, kFloorSize{560, 90};

inline constexpr Vector2 kStartPos{0, -600}, kStartSize{280, 280};
inline constexpr Vector2 kStartLabelPos{0, -790}, kStartLabelSize{560, 90};
inline constexpr int kStartLabelFont = 56;
inline constexpr Vector2 kSettingPos{515, 975}, kSettingSize{140, 140};

// Small round buttons with a caption below.
inline constexpr Vector2 kSmallBtnSize{140, 140};
inline constexpr float kCaptionGap = 92;
inline constexpr Vector2 kCaptionSize{230, 52};
inline constexpr int kCaptionFont = 34;
inline constexpr Vector2 kSnsPos{-470, -560};
inline constexpr Vector2 kPhotoPos{-540, -560}, kMicroBlogPos{-390, -560};
inline constexpr Vector2 kRatePos{-470, -800};
inline constexpr Vector2 kPromoPos{470, -600}, kPromoSize{220, 220};
inline constexpr Vector2 kOfficialPos{470, -850};

// The update notice.
inline constexpr int kNoticeSortOrder = 100;
inline constexpr Vector2 kNoticePanel{1040, 1500};
inline constexpr Vector2 kNoticeTitlePos{0, 610}, kNoticeTitleSize{900, 120};
inline constexpr int kNoticeTitleFont = 60;
inline constexpr Vector2 kNoticePicturePos{0, 230}, kNoticePictureSize{860, 560};
inline constexpr Vector2 kNoticeBodyPos{0, -250}, kNoticeBodySize{900, 300};
inline constexpr int kNoticeBodyFont = 44;
inline constexpr Vector2 kNoticeOkPos{0, -580}, kNoticeOkSize{460, 150};

} // namespace TitleLayout
