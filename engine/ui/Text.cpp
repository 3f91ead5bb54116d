/*
 * Turns a string into a white raster at the target's pixel density and draws it, tinted, in its
 * rectangle. Draw compares the present inputs with those recorded at the last raster and calls
 * Rasterise when one differs or no raster exists; Rasterise picks the size, breaks the lines,
 * renders them and records the inputs again. PreferredSize and SpanRect measure outside drawing,
 * in local units, with the font opened at the unscaled size. usedSize links the two sides: best
 * fit writes it during a draw and SpanRect reads it, so spans follow a new best-fit size only
 * after that draw.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/LineBreaking.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// TextAnchor runs row by row in threes, so the remainder by 3 is the column and the quotient is
// the row: MiddleRight is 5, and 5 % 3 = 2 means right. SpanRect and PlacedRaster use the same
// arithmetic, so the order of the enum must not change.
int HorizontalAlign(TextAnchor a) {
    int column = static_cast<int>(a) % 3;
    return column == 0   ? TTF_WRAPPED_ALIGN_LEFT
           : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                         : TTF_WRAPPED_ALIGN_RIGHT;
}

int Width(TTF_Font* font, std::string_view s) {
    if (s.empty())
        return 0;
    // A string_view need not end in a zero byte, which SDL_ttf expects, so slices such as
    // SpanRect's prefixes are copied first.
    std::string copy(s);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, copy.c_str(), &w, &h);
    return w;
}

// The lines of the text: wrapped at wrapPx by the line-breaking rules, or
// only at its own line breaks when wrapPx is 0.
std::vector<std::string> Lines(TTF_Font* font, const std::string& text, int wrapPx,
                               bool* wordCut = nullptr) {
    // With no limit and a measure that returns 0, no line is ever too long, so only the text's own
    // breaks split it.
    if (wrapPx <= 0)
        return LineBreaking::WrapLines(
            text, std::numeric_limits<float>::infinity(), [](std::string_view) { return 0.0f; },
            wordCut);
    return LineBreaking::WrapLines(
        text, static_cast<float>(wrapPx),
        [font](std::string_view s) { return static_cast<float>(Width(font, s)); }, wordCut);
}

// The last line counts its full height and the ones above it the line spacing: three lines with
// spacing 24 and height 22 take 24 * 2 + 22 = 70.
int LinesHeight(TTF_Font* font, int lines) {
    return lines <= 0 ? 0 : TTF_FontLineSkip(font) * (lines - 1) + TTF_FontHeight(font);
}

// Whether the text at a pixel size fits a box of pixels: every line within
// the width (no word cut to get there) and all lines within the height.
bool Fits(const std::string& family, int pixelSize, const std::string& text, int wrapPx,
          float widthPx, float heightPx) {
    TTF_Font* font = Font::Get(family, pixelSize);
    if (font == nullptr)
        return false;
    bool cut = false;
    std::vector<std::string> lines = Lines(font, text, wrapPx, &cut);
    if (cut || LinesHeight(font, static_cast<int>(lines.size())) > heightPx + 0.5f)
        return false;
    // Unwrapped lines can be of any length, so the width has to be checked here as well as the
    // height.
    for (const std::string& line : lines)
        if (Width(font, line) > widthPx + 0.5f)
            return false;
    return true;
}

// A white raster of the text (coverage in alpha) at a pixel size: one line
// under the other, every line the font's line spacing apart whatever the
// language, aligned left, centred or right.
SDL_Surface* Render(const std::string& family, int pixelSize, const std::string& text, int wrapPx,
                    int align) {
    // The caller owns the returned surface and must free it. Null comes back for a missing font,
    // an empty text or lines that give no picture.
    TTF_Font* font = Font::Get(family, pixelSize);
    if (font == nullptr || text.empty())
        return nullptr;
    std::vector<std::string> lines = Lines(font, text, wrapPx);
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : lines) {
        // An empty line keeps a null entry, so the index still gives each later line its vertical
        // place.
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
        rendered.push_back(s);
        if (s)
            width = std::max(width, s->w);
    }
    const int skip = TTF_FontLineSkip(font);
    const int height = LinesHeight(font, static_cast<int>(lines.size()));
    SDL_Surface* out =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                  : nullptr;
    // The clear pixels are white with zero alpha, not black, so filtering at a glyph's edge does
    // not mix in a dark rim.
    if (out)
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (s == nullptr)
            continue;
        if (out) {
            int x = align == TTF_WRAPPED_ALIGN_LEFT     ? 0
                    : align == TTF_WRAPPED_ALIGN_CENTER ? (width - s->w) / 2
                                                        : width - s->w;
            SDL_Rect at{x, static_cast<int>(i) * skip, s->w, s->h};
            // Without blending the copy takes colour and alpha as they are, so the coverage
            // reaches the raster unchanged.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, out, &at);
        }
        // Freed even when the output could not be created, which is why the loop runs in both
        // cases.
        SDL_FreeSurface(s);
    }
    return out;
}

} // namespace

std::string Text::BreakLines(const std::string& familyName, int pixelSize, const std::string& text,
                             int wrapPx) {
    TTF_Font* font = Font::Get(familyName, pixelSize);
    if (font == nullptr || wrapPx <= 0)
        return text;
    std::vector<std::string> lines = Lines(font, text, wrapPx);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i > 0 ? "\n" : "") + lines[i];
    return out;
}

Text::Text() : family(Font::kDefaultFamily) {
    SetRaycastTarget(false);
}

// The raster and its recorded inputs are left at their defaults, so a copy makes its own texture
// at its first draw. Sharing it would let one label's SetPixels change the other's picture. A new
// setting has to be added to this list by hand.
Text::Text(const Text& other)
    : Graphic(other), content(other.content), family(other.family), size(other.size),
      anchor(other.anchor), hwrap(other.hwrap), vwrap(other.vwrap), bestFit(other.bestFit),
      minSize(other.minSize), maxSize(other.maxSize), usedSize(other.usedSize) {}

void Text::SetText(std::string value) {
    if (content == value)
        return;
    content = std::move(value);
    MarkChanged();
}
void Text::SetFont(std::string familyName) {
    // The default is put in before the comparison, so an empty name on a label already in the
    // default family changes nothing.
    std::string value = familyName.empty() ? Font::kDefaultFamily : std::move(familyName);
    if (family == value)
        return;
    family = std::move(value);
    MarkChanged();
}
void Text::SetFontSize(int value) {
    size = std::clamp(value, 1, 512);
    // Without best fit this keeps SpanRect right before the next draw; with it, the value stands
    // only until Rasterise chooses again.
    usedSize = size;
    MarkChanged();
}
void Text::SetAlignment(TextAnchor a) {
    anchor = a;
    MarkChanged();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    hwrap = m;
    MarkChanged();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    vwrap = m;
    MarkChanged();
}
void Text::SetBestFit(bool enabled, int minimum, int maximum) {
    bestFit = enabled;
    // The range is made valid in this order: a minimum of 20 with a maximum of 10 becomes 20 to
    // 20.
    minSize = std::max(1, minimum);
    maxSize = std::max(minSize, maximum);
    MarkChanged();
}

Vector2 Text::PreferredSize() const {
    TTF_Font* font = Font::Get(family, size);
    if (font == nullptr || content.empty())
        return {};
    Rect r = IsAttached() && gameObject().GetComponent<RectTransform>()
                 ? gameObject().GetComponent<RectTransform>()->rect()
                 : Rect{};
    // Unwrapped width: the longest line; height: the lines as drawn.
    std::vector<std::string> lines = Lines(font, content, 0);
    int w = 0;
    for (const std::string& line : lines)
        w = std::max(w, Width(font, line));
    if (hwrap == HorizontalWrapMode::Wrap && r.width > 0 && w > r.width)
        lines = Lines(font, content, static_cast<int>(r.width));
    int h = LinesHeight(font, static_cast<int>(lines.size()));
    return {static_cast<float>(w), static_cast<float>(h)};
}

Text::Span Text::SpanRect(size_t from, size_t to) const {
    Rect r = IsAttached() ? rectTransform().rect() : Rect{};
    TTF_Font* font = Font::Get(family, usedSize);
    if (font == nullptr)
        return {{r.x, r.y, 0, r.height}, r.y};
    // The end is clamped first, then the start against it: bytes 9 to 20 of a 5-byte text become 5
    // to 5, an empty span at the end.
    to = std::min(to, content.size());
    from = std::min(from, to);
    const auto full = static_cast<float>(Width(font, content));
    // Both edges are measured as prefixes from the start of the text, so kerning before the span
    // is counted. The offsets are bytes and have to fall between UTF-8 characters.
    const auto start = static_cast<float>(Width(font, std::string_view(content).substr(0, from)));
    const auto end = static_cast<float>(Width(font, std::string_view(content).substr(0, to)));
    const auto height = static_cast<float>(TTF_FontHeight(font));
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // A text 80 wide centred in a rectangle 200 wide from x = -100 starts at -40, so a span after
    // a prefix of 30 starts at -10.
    float left = column == 0 ? r.x : column == 1 ? r.x + (r.width - full) / 2 : r.xMax() - full;
    float bottom = row == 0 ? r.yMax() - height : row == 1 ? r.y + (r.height - height) / 2 : r.y;
    // The descent is negative: the baseline sits that far above the box's bottom.
    return {{left + start, bottom, end - start, height},
            bottom - static_cast<float>(TTF_FontDescent(font))};
}

long long Text::FitKey(float width, float height) const {
    if (!bestFit)
        return -2;
    // The rectangle and the size range: a change of any picks the size again.
    long long w = std::lround(width * 10), h = std::lround(height * 10);
    // Sizes count in tenths, so widths of 100 and 100.04 both give 1000 and such jitter does not
    // start a new search.
    return ((w * 100003 + h) * 1031 + minSize) * 1031 + maxSize;
}

void Text::Rasterise(float density, float width, float height) {
    // At least 1, because Lines takes 0 to mean no wrapping.
    int wrapPx =
        hwrap == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(width * density)) : 0;
    int align = HorizontalAlign(anchor);
    int chosen = size;
    SDL_Surface* surface = nullptr;
    if (bestFit) {
        // A box of one line at the largest size (a caption) shrinks its text
        // on one line down to the smallest size first, and wraps only when
        // that is not enough; a taller box (a paragraph) wraps at once.
        // Either way the size is the largest whose lines fit the box
        // without cutting a word.
        auto pixels = [density](int s) {
            return std::max(1, static_cast<int>(std::lround(s * density)));
        };
        auto largest = [&](int wrap) {
            // Most texts fit at their largest size: asked first, it also
            // keeps the font at one size from text to text, so the glyphs
            // already made are used again.
            if (Fits(family, pixels(maxSize), content, wrap, width * density, height * density))
                return maxSize;
            // The maximum has already failed, so the search starts below it, and it relies on
            // smaller sizes fitting whenever a larger one does. With 10 to 40 and 27 as the
            // largest fit it tries 24, 32, 28, 26 and 27. It returns -1 when nothing fits.
            int lo = minSize, hi = maxSize - 1, found = -1;
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                if (Fits(family, pixels(mid), content, wrap, width * density, height * density)) {
                    found = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            return found;
        };
        TTF_Font* largestFont = Font::Get(family, pixels(maxSize));
        // The test is whether two lines at the largest size would be too high for the box.
        bool oneLineBox = largestFont && LinesHeight(largestFont, 2) > height * density + 0.5f;
        int found = oneLineBox ? largest(0) : -1;
        if (found < 0)
            found = largest(wrapPx);
        // When even the smallest size does not fit, it is used anyway and the text overflows or is
        // truncated in Draw.
        chosen = found < 0 ? minSize : found;
    }
    usedSize = chosen;
    surface = Render(family, std::max(1, static_cast<int>(std::lround(chosen * density))), content,
                     wrapPx, align);
    ++rasters;
    rasterText = content;
    rasterFamily = family;
    rasterSize = size;
    // This has to be the same formula as wrapKey in Draw; if they differed, each draw would
    // rasterise again.
    rasterWrap = hwrap == HorizontalWrapMode::Wrap ? static_cast<int>(width * 100) : -2;
    rasterAlign = static_cast<int>(anchor);
    rasterFit = FitKey(width, height);
    rasterDensity = density;
    if (surface == nullptr) {
        // Dropping the raster keeps the previous text from staying on screen. Draw tries again
        // each time while there is none.
        raster.reset();
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        raster.reset();
        return;
    }
    PixelBuffer pixels(rgba->w, rgba->h);
    // Copied row by row because the surface's pitch can differ from the buffer's.
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(pixels.data() + y * pixels.pitch(),
                   static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<size_t>(pixels.pitch()));
    SDL_FreeSurface(rgba);
    if (raster)
        raster->SetPixels(pixels);
    else
        raster = Texture::FromPixels(pixels, "text");
}

void Text::Draw(Painter& painter, RectTransform& rt) {
    if (content.empty())
        return;
    Rect r = rt.rect();
    Matrix2D m = transform().localToWorldMatrix();
    // The determinant is the scale of areas, so its root is the scale of lengths: 2 by 3 gives
    // about 2.45. Rotation leaves it alone, and the absolute value covers mirroring.
    float density = std::sqrt(std::fabs((painter.worldToTarget() * m).Determinant()));
    if (density <= 0)
        return;
    int wrapKey = hwrap == HorizontalWrapMode::Wrap ? static_cast<int>(r.width * 100) : -2;
    long long fitKey = FitKey(r.width, r.height);
    if (!raster || rasterText != content || rasterFamily != family || rasterSize != size ||
        rasterWrap != wrapKey || rasterAlign != static_cast<int>(anchor) || rasterFit != fitKey ||
        std::fabs(rasterDensity - density) > 1e-3f)
        Rasterise(density, r.width, r.height);
    if (!raster)
        return;
    Rect local = PlacedRaster(r);
    Rect src{0, 0, static_cast<float>(raster->width()), static_cast<float>(raster->height())};
    if (vwrap == VerticalWrapMode::Truncate && local.height > r.height) {
        // Keep the lines that fit, from the top.
        local = {local.x, r.y, local.width, r.height};
        // At density 2, a raster 160 pixels high in a rectangle 50 high shows its first 100 rows,
        // whatever the vertical alignment.
        src.height = r.height * density;
    }
    painter.DrawTexture(*raster, src, local, m, drawColor(), false, false, material().get());
}

Rect Text::PlacedRaster(const Rect& r) const {
    // Divides by the density the raster was made at, which gives its size in local units. The
    // caller must have checked that a raster exists.
    float w = raster->width() / rasterDensity, h = raster->height() / rasterDensity;
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    return {x, y, w, h};
}

Rect Text::DrawnLocalRect(const RectTransform& rt) const {
    Rect r = rt.rect();
    if (!raster || rasterDensity <= 0)
        return r;
    // UiCache sizes its picture with this, so text that overflows its rectangle is not cut off
    // there.
    return Rect::Union(r, PlacedRaster(r));
}

} // namespace engine
