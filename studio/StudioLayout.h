#pragma once

#include "engine/core/Math.h"

// Where the studio stage and its object templates sit, in reference pixels
// of the 1242×2208 picture from its centre (y up). The scene builder, the
// tests and the benchmark read these.
namespace StudioLayout {

// The stage canvas draws under the studio screen (its panels and buttons).
inline constexpr int kStageSortOrder = 5;
inline constexpr engine::Vector2 kStageSize{1242, 2208};
// New objects appear at the stage container's centre: above the item panel.
inline constexpr engine::Vector2 kSpawnCentre{0, 300};
// A new object that would cover another one exactly steps this far down and
// to the right, up to kSpawnSteps times (then it comes at the centre).
inline constexpr engine::Vector2 kSpawnStep{60, -60};
inline constexpr int kSpawnSteps = 8;

// Object templates. Every object's own rectangle is 1×1 (the stored scale
// is applied as its frame size); its picture is a child of fixed size.
inline constexpr engine::Vector2 kCharacterPictureSize{620, 620};
inline constexpr engine::Vector2 kBubblePictureSize{560, 385};
// The bubble's one line of text, inside the picture.
inline constexpr engine::Vector2 kBubbleTextPos{0, 20}, kBubbleTextSize{440, 120};
inline constexpr int kBubbleFontSize = 52;
inline constexpr int kBubbleCharacterLimit = 40;
inline constexpr engine::Color kBubbleHintColour{0.55f, 0.5f, 0.55f, 0.8f};

} // namespace StudioLayout
