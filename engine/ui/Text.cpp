#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HorizontalAlign(TextAnchor a) {
    int column = static_cast<int>(a) % 3;
    return column == 0   ? TTF_WRAPPED_ALIGN_LEFT
           : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                         : TTF_WRAPPED_ALIGN_RIGHT;
}

// One code point of UTF-8 at `i`: its value and its length in bytes.
char32_t DecodeAt(const std::string& s, size_t i, size_t& length) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (i + n > s.size())
        n = 1;
    char32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
    for (int k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    length = static_cast<size_t>(n);
    return cp;
}

// Characters a line may break before or after without a space: kana, CJK
// ideographs and their punctuation.
bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x9fff) ||
           (c >= 0xff00 && c <= 0xffef);
}

// A line never starts with these (closing marks, small kana, the long vowel mark).
bool NoLineStart(char32_t c) {
    static const std::u32string marks = U"、。，．・：；？！）」』】〉》〕｝ー…‥ぁぃぅぇぉっゃゅょ"
                                        U"ゎァィゥェォッャュョヮヵヶ々ゝゞ,.!?:;)]}%";
    return marks.find(c) != std::u32string::npos;
}

// A line never ends with these (opening marks).
bool NoLineEnd(char32_t c) {
    static const std::u32string marks = U"（「『【〈《〔｛([{";
    return marks.find(c) != std::u32string::npos;
}

// Breaks the text into lines no wider than wrapPx: at spaces, or between
// CJK characters, never leaving a closing mark at the start of a line or an
// opening mark at its end; a word too long for a line is cut.
std::string BreakLines(TTF_Font* font, const std::string& text, int wrapPx) {
    auto width = [font](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    std::string out, line;
    size_t lastBreak = std::string::npos; // bytes of `line` before the last allowed break
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        char32_t c = DecodeAt(text, i, n);
        std::string piece = text.substr(i, n);
        i += n;
        if (c == '\n') {
            out += line + '\n';
            line.clear();
            lastBreak = std::string::npos;
            previous = 0;
            continue;
        }
        bool mayBreakBefore = !line.empty() && !NoLineStart(c) && !NoLineEnd(previous) &&
                              (previous == ' ' || IsCjk(c) || IsCjk(previous));
        if (mayBreakBefore)
            lastBreak = line.size();
        line += piece;
        if (width(line) > wrapPx && line.size() > piece.size()) {
            size_t cut = lastBreak != std::string::npos && lastBreak > 0
                             ? lastBreak
                             : line.size() - piece.size();
            std::string head = line.substr(0, cut);
            while (!head.empty() && head.back() == ' ')
                head.pop_back();
            out += head + '\n';
            line = line.substr(cut);
            while (!line.empty() && line.front() == ' ')
                line.erase(0, 1);
            lastBreak = std::string::npos;
        }
        previous = c;
    }
    return out + line;
}

// A white raster of the text (coverage in alpha) at a pixel size.
SDL_Surface* Render(const std::string& family, int pixelSize, const std::string& text, int wrapPx,
                    int align) {
    TTF_Font* font = Font::Get(family, pixelSize);
    if (font == nullptr || text.empty())
        return nullptr;
    TTF_SetFontWrappedAlign(font, align);
    SDL_Color white{255, 255, 255, 255};
    if (wrapPx <= 0)
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    std::string lines = BreakLines(font, text, wrapPx);
    return TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, static_cast<Uint32>(wrapPx));
}

} // namespace

std::string Text::BreakLines(const std::string& familyName, int pixelSize, const std::string& text,
                             int wrapPx) {
    TTF_Font* font = Font::Get(familyName, pixelSize);
    if (font == nullptr || wrapPx <= 0)
        return text;
    return ::engine::BreakLines(font, text, wrapPx);
}

Text::Text() : family(Font::kDefaultFamily) {
    SetRaycastTarget(false);
}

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
    family = familyName.empty() ? Font::kDefaultFamily : std::move(familyName);
    MarkChanged();
}
void Text::SetFontSize(int value) {
    size = std::clamp(value, 1, 512);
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
    int w = 0, h = 0;
    // Unwrapped width: the longest line.
    size_t start = 0;
    int lines = 0;
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        std::string line = content.substr(start, end == std::string::npos ? end : end - start);
        int lw = 0, lh = 0;
        if (!line.empty())
            TTF_SizeUTF8(font, line.c_str(), &lw, &lh);
        w = std::max(w, lw);
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    h = lines * TTF_FontLineSkip(font);
    if (hwrap == HorizontalWrapMode::Wrap && r.width > 0 && w > r.width) {
        if (SDL_Surface* s =
                Render(family, size, content, static_cast<int>(r.width), HorizontalAlign(anchor))) {
            h = s->h;
            SDL_FreeSurface(s);
        }
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Text::PrefixWidth(size_t bytes) const {
    TTF_Font* font = Font::Get(family, usedSize);
    if (font == nullptr || bytes == 0)
        return 0;
    std::string prefix = content.substr(0, std::min(bytes, content.size()));
    int w = 0, h = 0;
    TTF_SizeUTF8(font, prefix.c_str(), &w, &h);
    return static_cast<float>(w);
}

long long Text::FitKey(float width, float height) const {
    if (!bestFit)
        return -2;
    // The rectangle and the size range: a change of any picks the size again.
    long long w = std::lround(width * 10), h = std::lround(height * 10);
    return ((w * 100003 + h) * 1031 + minSize) * 1031 + maxSize;
}

void Text::Rasterise(float density, float width, float height) {
    int wrapPx =
        hwrap == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(width * density)) : 0;
    int align = HorizontalAlign(anchor);
    int chosen = size;
    SDL_Surface* surface = nullptr;
    if (bestFit) {
        // The largest size between min and max whose lines fit the rectangle.
        int lo = minSize, hi = maxSize;
        chosen = minSize;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            SDL_Surface* s =
                Render(family, std::max(1, static_cast<int>(std::lround(mid * density))), content,
                       wrapPx, align);
            // Wrapped lines still overflow the width when a word is longer
            // than the rectangle, so both sides are checked.
            bool fits = s && s->h <= height * density + 0.5f && s->w <= width * density + 0.5f;
            if (s)
                SDL_FreeSurface(s);
            if (fits) {
                chosen = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    usedSize = chosen;
    surface = Render(family, std::max(1, static_cast<int>(std::lround(chosen * density))), content,
                     wrapPx, align);
    ++rasters;
    rasterText = content;
    rasterFamily = family;
    rasterSize = size;
    rasterWrap = hwrap == HorizontalWrapMode::Wrap ? static_cast<int>(width * 100) : -2;
    rasterAlign = static_cast<int>(anchor);
    rasterFit = FitKey(width, height);
    rasterDensity = density;
    if (surface == nullptr) {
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
        src.height = r.height * density;
    }
    painter.DrawTexture(*raster, src, local, m, drawColor(), false, false, material().get());
}

Rect Text::PlacedRaster(const Rect& r) const {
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
    return Rect::Union(r, PlacedRaster(r));
}

} // namespace engine
