#include "engine/render/DrawnCopies.h"

#include "engine/render/FrameCommands.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// What a copy is of: the texture as it is now, the part drawn, and how.
struct CopyKey {
    SDL_Texture* source = nullptr;
    uint64_t serial = 0;
    SDL_Rect src{};
    int w = 0, h = 0;
    uint8_t flip = 0;
    SDL_Color mod{};

    bool operator==(const CopyKey& o) const {
        return source == o.source && serial == o.serial && src.x == o.src.x && src.y == o.src.y &&
               src.w == o.src.w && src.h == o.src.h && w == o.w && h == o.h && flip == o.flip &&
               mod.r == o.mod.r && mod.g == o.mod.g && mod.b == o.mod.b && mod.a == o.mod.a;
    }
};

struct CopyKeyHash {
    size_t operator()(const CopyKey& k) const {
        uint64_t h = 0xcbf29ce484222325ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
        mix(reinterpret_cast<uintptr_t>(k.source));
        mix(k.serial);
        mix(uint64_t(uint32_t(k.src.x)) << 32 | uint32_t(k.src.y));
        mix(uint64_t(uint32_t(k.src.w)) << 32 | uint32_t(k.src.h));
        mix(uint64_t(uint32_t(k.w)) << 32 | uint32_t(k.h));
        mix(uint64_t(k.flip) << 32 | uint32_t(k.mod.r) << 24 | uint32_t(k.mod.g) << 16 |
            uint32_t(k.mod.b) << 8 | k.mod.a);
        return static_cast<size_t>(h);
    }
};

struct Copy {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    uint64_t lastDrawn = 0;
};

struct CopiesState {
    std::unordered_map<CopyKey, Copy, CopyKeyHash> copies;
    size_t bytes = 0;
    uint64_t frame = 1;
    uint64_t made = 0;
    bool enabled = true;
};

CopiesState& C() {
    static CopiesState state;
    return state;
}

void Drop(CopiesState& c, std::unordered_map<CopyKey, Copy, CopyKeyHash>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    c.bytes -= it->second.bytes;
    c.copies.erase(it);
}

// The part of a texture, as its pixels, read through a render target of
// the part's size (a straight copy on the software renderer). The target,
// clip and the texture's own modes are put back as they were.
std::optional<PixelBuffer> ReadPart(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect& part) {
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (target == nullptr)
        return std::nullopt;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture, &ca);
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(r, texture, &part, nullptr);
    PixelBuffer out(part.w, part.h);
    const int rc =
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch());
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, cr, cg, cb);
    SDL_SetTextureAlphaMod(texture, ca);
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_DestroyTexture(target);
    if (rc != 0)
        return std::nullopt;
    return out;
}

// The source pixels each destination pixel of one axis is made of, with
// their weights (summing to 1): the source span it covers when shrinking,
// its two nearest source pixels when growing (or at the same size, where
// that is the one pixel itself).
struct Taps {
    std::vector<int> first;    // per destination pixel: index into `index`
    std::vector<int> index;    // source pixels
    std::vector<float> weight; // their weights
};

Taps AxisTaps(int from, int to, bool mirror) {
    Taps t;
    t.first.reserve(size_t(to) + 1);
    const double scale = double(from) / double(to);
    for (int o = 0; o < to; ++o) {
        const int d = mirror ? to - 1 - o : o;
        t.first.push_back(static_cast<int>(t.index.size()));
        if (scale > 1.0) {
            const double x0 = d * scale, x1 = (d + 1) * scale;
            for (int s = static_cast<int>(x0); s < from && s < x1; ++s) {
                const double cover = std::min<double>(s + 1, x1) - std::max<double>(s, x0);
                if (cover <= 0)
                    continue;
                t.index.push_back(s);
                t.weight.push_back(static_cast<float>(cover / scale));
            }
        } else {
            const double c = (d + 0.5) * scale - 0.5;
            const int s0 = static_cast<int>(std::floor(c));
            const float f = static_cast<float>(c - s0);
            t.index.push_back(std::clamp(s0, 0, from - 1));
            t.weight.push_back(1.0f - f);
            if (f > 0) {
                t.index.push_back(std::clamp(s0 + 1, 0, from - 1));
                t.weight.push_back(f);
            }
        }
    }
    t.first.push_back(static_cast<int>(t.index.size()));
    return t;
}

} // namespace

PixelBuffer DrawnCopies::Resample(const PixelBuffer& src, int width, int height, SDL_Color mod,
                                  bool flipX, bool flipY) {
    PixelBuffer out(width, height);
    const int sw = src.width(), sh = src.height();
    if (sw == 0 || sh == 0 || width <= 0 || height <= 0)
        return out;
    const Taps xs = AxisTaps(sw, width, flipX), ys = AxisTaps(sh, height, flipY);
    // Across first: every source row, premultiplied, at the new width.
    std::vector<float> across(size_t(sh) * width * 4);
    std::vector<float> row(size_t(sw) * 4);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* p = src.data() + size_t(y) * src.pitch();
        for (int x = 0; x < sw; ++x) {
            const float a = p[x * 4 + 3] * (1.0f / 255.0f);
            row[x * 4 + 0] = p[x * 4 + 0] * a;
            row[x * 4 + 1] = p[x * 4 + 1] * a;
            row[x * 4 + 2] = p[x * 4 + 2] * a;
            row[x * 4 + 3] = p[x * 4 + 3];
        }
        float* o = across.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = xs.first[x]; k < xs.first[x + 1]; ++k) {
                const float* q = row.data() + xs.index[k] * 4;
                const float w = xs.weight[k];
                r += q[0] * w;
                g += q[1] * w;
                b += q[2] * w;
                a += q[3] * w;
            }
            o[x * 4 + 0] = r;
            o[x * 4 + 1] = g;
            o[x * 4 + 2] = b;
            o[x * 4 + 3] = a;
        }
    }
    // Then down, back to plain colours, with the mod.
    const float mr = mod.r / 255.0f, mg = mod.g / 255.0f, mb = mod.b / 255.0f, ma = mod.a / 255.0f;
    std::vector<float> acc(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int k = ys.first[y]; k < ys.first[y + 1]; ++k) {
            const float* q = across.data() + size_t(ys.index[k]) * width * 4;
            const float w = ys.weight[k];
            for (int i = 0; i < width * 4; ++i)
                acc[i] += q[i] * w;
        }
        uint8_t* o = out.data() + size_t(y) * out.pitch();
        for (int x = 0; x < width; ++x) {
            const float a = acc[x * 4 + 3];
            if (a < 0.5f) {
                o[x * 4 + 0] = o[x * 4 + 1] = o[x * 4 + 2] = o[x * 4 + 3] = 0;
                continue;
            }
            const float k = 255.0f / a; // colours were weighted by alpha 0..1
            o[x * 4 + 0] = static_cast<uint8_t>(std::min(255.0f, acc[x * 4 + 0] * k * mr + 0.5f));
            o[x * 4 + 1] = static_cast<uint8_t>(std::min(255.0f, acc[x * 4 + 1] * k * mg + 0.5f));
            o[x * 4 + 2] = static_cast<uint8_t>(std::min(255.0f, acc[x * 4 + 2] * k * mb + 0.5f));
            o[x * 4 + 3] = static_cast<uint8_t>(std::min(255.0f, a * ma + 0.5f));
        }
    }
    return out;
}

bool DrawnCopies::Takes(const DrawCommand& c) {
    if (!C().enabled || RenderDevice::isGL() || c.texture == nullptr ||
        c.blend != SDL_BLENDMODE_BLEND ||
        (c.kind != DrawCommand::Kind::Copy && c.kind != DrawCommand::Kind::CopyFlipped))
        return false;
    // The size SDL's software renderer draws at: whole pixels, cut down.
    const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
    const bool straight = c.src.w == w && c.src.h == h && c.r == 255 && c.g == 255 && c.b == 255 &&
                          c.a == 255 && c.kind == DrawCommand::Kind::Copy;
    return !straight && w > 0 && h > 0 && w <= 4096 && h <= 4096 && c.src.w > 0 && c.src.h > 0 &&
           int64_t(w) * h >= kMinPixels &&
           int64_t(c.src.w) * c.src.h <= int64_t(kMaxShrink) * w * h;
}

SDL_Texture* DrawnCopies::For(SDL_Renderer* r, const DrawCommand& c, SDL_Rect& src) {
    if (!Takes(c))
        return nullptr;
    const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
    CopiesState& s = C();
    const uint8_t flip = c.kind == DrawCommand::Kind::CopyFlipped ? c.flip : 0;
    const CopyKey key{c.texture, RenderDevice::TextureSerial(c.texture), c.src, w, h,
                      flip,      SDL_Color{c.r, c.g, c.b, c.a}};
    auto it = s.copies.find(key);
    if (it == s.copies.end()) {
        std::optional<PixelBuffer> part = ReadPart(r, c.texture, c.src);
        if (!part)
            return nullptr;
        PixelBuffer pixels = Resample(*part, w, h, key.mod, (flip & SDL_FLIP_HORIZONTAL) != 0,
                                      (flip & SDL_FLIP_VERTICAL) != 0);
        SDL_Texture* copy =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (copy == nullptr)
            return nullptr;
        if (SDL_UpdateTexture(copy, nullptr, pixels.data(), pixels.pitch()) != 0) {
            SDL_DestroyTexture(copy);
            return nullptr;
        }
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        // Copies of what the texture held before are of no more use.
        for (auto old = s.copies.begin(); old != s.copies.end();) {
            auto next = std::next(old);
            if (old->first.source == key.source && old->first.serial != key.serial)
                Drop(s, old);
            old = next;
        }
        const size_t bytes = size_t(w) * h * 4;
        it = s.copies.emplace(key, Copy{copy, bytes, s.frame}).first;
        s.bytes += bytes;
        ++s.made;
    }
    it->second.lastDrawn = s.frame;
    src = {0, 0, w, h};
    return it->second.texture;
}

void DrawnCopies::EndFrame() {
    CopiesState& s = C();
    if (s.bytes > kBudgetBytes) {
        std::vector<std::pair<uint64_t, CopyKey>> byAge;
        for (auto& [key, copy] : s.copies)
            if (copy.lastDrawn < s.frame)
                byAge.emplace_back(copy.lastDrawn, key);
        std::sort(byAge.begin(), byAge.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [age, key] : byAge) {
            if (s.bytes <= kBudgetBytes)
                break;
            Drop(s, s.copies.find(key));
        }
    }
    ++s.frame;
}

void DrawnCopies::Forget(SDL_Texture* source) {
    CopiesState& s = C();
    if (s.copies.empty())
        return;
    for (auto it = s.copies.begin(); it != s.copies.end();) {
        auto next = std::next(it);
        if (it->first.source == source)
            Drop(s, it);
        it = next;
    }
}

void DrawnCopies::Clear() {
    CopiesState& s = C();
    for (auto& [key, copy] : s.copies)
        SDL_DestroyTexture(copy.texture);
    s.copies.clear();
    s.bytes = 0;
}

void DrawnCopies::SetEnabled(bool on) {
    C().enabled = on;
    if (!on)
        Clear();
}

size_t DrawnCopies::bytes() {
    return C().bytes;
}
size_t DrawnCopies::count() {
    return C().copies.size();
}
uint64_t DrawnCopies::made() {
    return C().made;
}

} // namespace engine
