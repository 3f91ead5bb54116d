#pragma once

#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 label in its rectangle: font family (fontconfig name), size in
// canvas units, colour, alignment, wrapping and overflow, best fit between
// a min and max size. Shaped by HarfBuzz through SDL_ttf; rasterised at the
// picture's pixel density into a texture only when the string, font, size,
// wrapping or density changes (colour is a tint, no new raster).
class Text : public Graphic {
    WENDLE_COMPONENT(Text)
public:
    Text();
    Text(const Text& other);

    const std::string& text() const { return content; }
    void SetText(std::string value);
    const std::string& font() const { return family; }
    void SetFont(std::string familyName);
    int fontSize() const { return size; }
    void SetFontSize(int value);
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return hwrap; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vwrap; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit; }
    void SetBestFit(bool enabled, int minSize = 10, int maxSize = 40);
    // The size best fit chose at the last layout (fontSize when off).
    int appliedFontSize() const { return usedSize; }
    // The smallest size best fit may choose.
    int bestFitMinSize() const { return minSize; }

    // Size the text wants unwrapped (width) and wrapped to its rectangle (height).
    Vector2 PreferredSize() const override;
    // Where the bytes [from, to) of a one-line text sit in the local space of
    // its rectangle, as aligned at the size of the last layout: x from the
    // span's start to its end, y the line's box (descent to ascent);
    // `baseline` is the baseline's height in the same space. Carets,
    // selections and an IME's underline are placed with it.
    struct Span {
        Rect box;
        float baseline = 0;
    };
    Span SpanRect(size_t from, size_t to) const;
    // The text with a line break wherever a line would pass wrapPx pixels at
    // that size: at spaces or between CJK characters, never before a closing
    // mark (。、」…) or after an opening one; a word too long is cut.
    static std::string BreakLines(const std::string& family, int pixelSize, const std::string& text,
                                  int wrapPx);
    // Rasterisations so far (tests check that still text is not redrawn).
    int rasterCount() const { return rasters; }

    void Draw(Painter& painter, RectTransform& rect) override;
    Rect DrawnLocalRect(const RectTransform& rect) const override;

private:
    // Where the raster of the last drawing sits in local space, unclipped.
    Rect PlacedRaster(const Rect& rect) const;
    void Rasterise(float pixelsPerUnit, float width, float height);
    long long FitKey(float width, float height) const;
    std::string content;
    std::string family;
    int size = 40;
    TextAnchor anchor = TextAnchor::UpperLeft;
    HorizontalWrapMode hwrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode vwrap = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    int usedSize = 40;
    // The raster and what it was made from.
    std::shared_ptr<Texture> raster;
    std::string rasterText, rasterFamily;
    int rasterSize = 0, rasterWrap = -1, rasterAlign = -1;
    long long rasterFit = -1;
    float rasterDensity = 0;
    int rasters = 0;
};

} // namespace engine
