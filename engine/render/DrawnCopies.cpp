#include "engine/render/DrawnCopies.h"

#include "engine/core/Time.h"
#include "engine/render/FrameCommands.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// A part of a texture as it is now.
struct Part {
    SDL_Texture* source = nullptr;
    uint64_t serial = 0;
    SDL_Rect src{};
    bool operator==(const Part& o) const {
        return source == o.source && serial == o.serial && src.x == o.src.x && src.y == o.src.y &&
               src.w == o.src.w && src.h == o.src.h;
    }
};

// How a part is drawn: its whole-pixel size, mirror and mod.
struct Look {
    int w = 0, h = 0;
    uint8_t flip = 0;
    SDL_Color mod{};
    bool operator==(const Look& o) const {
        return w == o.w && h == o.h && flip == o.flip && mod.r == o.mod.r && mod.g == o.mod.g &&
               mod.b == o.mod.b && mod.a == o.mod.a;
    }
};

struct CopyKey {
    Part part;
    Look look;
    bool operator==(const CopyKey& o) const { return part == o.part && look == o.look; }
};

constexpr auto Mix = &RenderChanges::Mix;

uint64_t HashPart(const Part& p) {
    uint64_t h = Mix(0, reinterpret_cast<uintptr_t>(p.source));
    h = Mix(h, p.serial);
    h = Mix(h, uint64_t(uint32_t(p.src.x)) << 32 | uint32_t(p.src.y));
    return Mix(h, uint64_t(uint32_t(p.src.w)) << 32 | uint32_t(p.src.h));
}
struct CopyKeyHash {
    size_t operator()(const CopyKey& k) const {
        uint64_t h = HashPart(k.part);
        h = Mix(h, uint64_t(uint32_t(k.look.w)) << 32 | uint32_t(k.look.h));
        h = Mix(h, uint64_t(k.look.flip) << 32 | uint32_t(k.look.mod.r) << 24 |
                       uint32_t(k.look.mod.g) << 16 | uint32_t(k.look.mod.b) << 8 | k.look.mod.a);
        return static_cast<size_t>(h);
    }
};

struct Copy {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    uint64_t lastDrawn = 0;
};

// The looks a part was drawn with into one picture in the last two frames (a few: a picture may
// show it at two sizes), to tell an animation.
struct Seen {
    static constexpr size_t kLooks = 4;
    uint64_t frame = 0; // the game frame `now` is of
    std::array<Look, kLooks> now{}, before{};
    size_t nowCount = 0, beforeCount = 0;

    void Roll(uint64_t current) {
        if (frame == current)
            return;
        beforeCount = frame + 1 == current ? nowCount : 0;
        before = now;
        nowCount = 0;
        frame = current;
    }
    static bool Has(const std::array<Look, kLooks>& looks, size_t n, const Look& l) {
        return std::find(looks.begin(), looks.begin() + n, l) != looks.begin() + n;
    }
    void Note(const Look& l) {
        if (!Has(now, nowCount, l) && nowCount < kLooks)
            now[nowCount++] = l;
    }
    // Drawn into the same picture in the last frame, but otherwise.
    bool Changing(const Look& l) const { return beforeCount > 0 && !Has(before, beforeCount, l); }
    // The same, asked in frame `current` without noting anything.
    bool WouldBeChanging(const Look& l, uint64_t current) const {
        if (frame == current)
            return Changing(l);
        return frame + 1 == current && nowCount > 0 && !Has(now, nowCount, l);
    }
};

// A part as drawn into one picture.
struct Placed {
    Part part;
    SDL_Texture* target = nullptr;
    bool operator==(const Placed& o) const { return part == o.part && target == o.target; }
};
struct PlacedHash {
    size_t operator()(const Placed& p) const {
        return static_cast<size_t>(Mix(HashPart(p.part), reinterpret_cast<uintptr_t>(p.target)));
    }
};

struct CopiesState {
    std::unordered_map<CopyKey, Copy, CopyKeyHash> copies;
    std::unordered_map<Placed, Seen, PlacedHash> seen;
    size_t bytes = 0;
    uint64_t frame = 1;
    uint64_t made = 0;
    bool enabled = true;
};

CopiesState& C() {
    static CopiesState state;
    return state;
}

using CopyIt = std::unordered_map<CopyKey, Copy, CopyKeyHash>::iterator;

void Drop(CopiesState& s, CopyIt it) {
    SDL_DestroyTexture(it->second.texture);
    s.bytes -= it->second.bytes;
    s.copies.erase(it);
}

template <class Pred>
void DropIf(CopiesState& s, Pred pred) {
    for (auto it = s.copies.begin(); it != s.copies.end();) {
        auto next = std::next(it);
        if (pred(it->first))
            Drop(s, it);
        it = next;
    }
}

// What a command's copy is: the part of its texture, and how it is drawn
// (the size SDL's software renderer draws at: whole pixels, cut down).
CopyKey KeyOf(const DrawCommand& c) {
    const uint8_t flip = c.kind == DrawCommand::Kind::CopyFlipped ? c.flip : 0;
    return {{c.texture, RenderDevice::TextureSerial(c.texture), c.src},
            {static_cast<int>(c.dst.w), static_cast<int>(c.dst.h), flip,
             SDL_Color{c.r, c.g, c.b, c.a}}};
}

// Least recently drawn first, none drawn in this frame, until within budget.
void Trim(CopiesState& s) {
    if (s.bytes <= DrawnCopies::kBudgetBytes)
        return;
    std::vector<std::pair<uint64_t, CopyKey>> byAge;
    for (auto& [key, copy] : s.copies)
        if (copy.lastDrawn < s.frame)
            byAge.emplace_back(copy.lastDrawn, key);
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [age, key] : byAge) {
        if (s.bytes <= DrawnCopies::kBudgetBytes)
            break;
        Drop(s, s.copies.find(key));
    }
}

} // namespace

std::optional<PixelBuffer> DrawnCopies::Resample(const PixelBuffer& src, int width, int height,
                                                 SDL_Color mod, bool flipX, bool flipY) {
    if (src.empty() || width <= 0 || height <= 0)
        return std::nullopt;
    // The size first: SDL's own linear stretch (the filter its software
    // renderer scales with, so a copy looks as the draw it replaces).
    PixelBuffer sized;
    const PixelBuffer* at = &src;
    if (src.width() != width || src.height() != height) {
        sized = PixelBuffer(width, height);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(src.data()),
                                                               src.width(), src.height(), 32,
                                                               src.pitch(), SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(sized.data(), width, height, 32,
                                                             sized.pitch(), SDL_PIXELFORMAT_RGBA32);
        const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        if (!ok)
            return std::nullopt;
        at = &sized;
    }
    const bool white = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    if (white && !flipX && !flipY)
        return at == &src ? src : std::move(sized);
    // Then the mod (as SDL modulates: each channel times its mod / 255) and
    // the mirror.
    PixelBuffer out(width, height);
    const uint8_t m[4] = {mod.r, mod.g, mod.b, mod.a};
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = at->data() + size_t(flipY ? height - 1 - y : y) * at->pitch();
        uint8_t* o = out.data() + size_t(y) * out.pitch();
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = in + 4 * (flipX ? width - 1 - x : x);
            for (int c = 0; c < 4; ++c)
                o[4 * x + c] = static_cast<uint8_t>((p[c] * m[c] + 127) / 255);
        }
    }
    return out;
}

bool DrawnCopies::Takes(const DrawCommand& c) {
    if (!C().enabled || !c.mayCopy || RenderDevice::isGL() || c.texture == nullptr ||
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

bool DrawnCopies::WillCopy(const DrawCommand& c, SDL_Texture* target) {
    if (!Takes(c))
        return false;
    const CopiesState& s = C();
    const CopyKey key = KeyOf(c);
    if (s.copies.count(key))
        return true;
    auto seen = s.seen.find(Placed{key.part, target});
    return seen == s.seen.end() ||
           !seen->second.WouldBeChanging(key.look, static_cast<uint64_t>(Time::frameCount()));
}

SDL_Texture* DrawnCopies::For(SDL_Renderer* r, const DrawCommand& c, SDL_Rect& src) {
    if (!Takes(c))
        return nullptr;
    CopiesState& s = C();
    const CopyKey key = KeyOf(c);
    const uint8_t flip = key.look.flip;
    Seen& seen = s.seen[Placed{key.part, SDL_GetRenderTarget(r)}];
    // Frames of the game, drawn or not: a frame in between that drew
    // nothing ends an animation.
    seen.Roll(static_cast<uint64_t>(Time::frameCount()));
    const bool changing = seen.Changing(key.look);
    seen.Note(key.look);
    auto it = s.copies.find(key);
    if (it == s.copies.end()) {
        if (changing)
            return nullptr; // animated: drawn as it is until it holds still
        std::optional<PixelBuffer> part =
            RenderDevice::ReadTexture(c.texture, &c.src, c.src.w, c.src.h);
        if (!part)
            return nullptr;
        const int w = key.look.w, h = key.look.h;
        std::optional<PixelBuffer> pixels =
            Resample(*part, w, h, key.look.mod, (flip & SDL_FLIP_HORIZONTAL) != 0,
                     (flip & SDL_FLIP_VERTICAL) != 0);
        if (!pixels)
            return nullptr;
        SDL_Texture* copy =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (copy == nullptr)
            return nullptr;
        if (SDL_UpdateTexture(copy, nullptr, pixels->data(), pixels->pitch()) != 0) {
            SDL_DestroyTexture(copy);
            return nullptr;
        }
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        // Copies of what the texture held before are of no more use.
        DropIf(s, [&key](const CopyKey& k) {
            return k.part.source == key.part.source && k.part.serial != key.part.serial;
        });
        const size_t bytes = size_t(w) * h * 4;
        it = s.copies.emplace(key, Copy{copy, bytes, s.frame}).first;
        s.bytes += bytes;
        ++s.made;
        Trim(s); // a frame of many new copies stays within budget too
    }
    it->second.lastDrawn = s.frame;
    src = {0, 0, key.look.w, key.look.h};
    return it->second.texture;
}

void DrawnCopies::EndFrame() {
    CopiesState& s = C();
    Trim(s);
    // What was not drawn in this frame cannot be changing in the next.
    const auto now = static_cast<uint64_t>(Time::frameCount());
    for (auto it = s.seen.begin(); it != s.seen.end();) {
        if (it->second.frame < now)
            it = s.seen.erase(it);
        else
            ++it;
    }
    ++s.frame;
}

void DrawnCopies::Forget(SDL_Texture* source) {
    CopiesState& s = C();
    if (!s.copies.empty())
        DropIf(s, [source](const CopyKey& k) { return k.part.source == source; });
}

void DrawnCopies::Clear() {
    CopiesState& s = C();
    for (auto& [key, copy] : s.copies)
        SDL_DestroyTexture(copy.texture);
    s.copies.clear();
    s.seen.clear();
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
