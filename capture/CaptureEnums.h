#pragma once

// The capture screen's frame: a square, or the whole screen.
enum class RatioType { onebyone = 0, full = 1 };
// What a picture is taken for: the gallery only, or the gallery and sharing.
enum class CaptureType { normal = 0, share = 1 };
