#pragma once

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace Kestro::Content {

class PermissionPopup;
class PermissionToast;

// The consent popup's look, built in code: the first-start layout
// "Permission" and the view-mode layout "PermissionView". Each is a screen
// canvas above the game's screens holding "Base" (the main area) with
// "Base/Popup" (the popup: a dimmed backdrop that takes every tap, the
// panel with the title, three clause rows, the big button and, first start
// only, the start button; view mode has a close button instead) and
// "Base/Toast" (the message strip), and "Notch", a band kept free at the
// top of tall screens.
namespace PermissionLayout {

// The consent popup draws above the age screen and its terms popup; the
// game's notices and toasts draw above it.
inline constexpr int kSortOrder = 105;
inline constexpr int kRows = 3;

struct Parts {
    engine::GameObject* root = nullptr;
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* notch = nullptr;
    PermissionPopup* popup = nullptr;
    PermissionToast* toast = nullptr;
};

// A new popup object, kept across scene changes; the popup starts hidden.
Parts Build(bool justView);
// The top `band` pixels become the notch band; the main area starts below.
void ApplyNotchBand(const Parts& parts, float band);

} // namespace PermissionLayout
} // namespace Kestro::Content
