/*
 * Records a frame's drawing as a list of commands and redraws only where it differs from the list
 * the target already shows. Begin empties the list, Add works out which pixels a command may touch
 * and hashes what it is, and DrawOver compares two lists through values that Place chains from
 * those hashes. The differences become a few rectangles that do not overlap, and Execute runs the
 * commands touching each one, in list order. Commands are added after Begin and before DrawOver,
 * since Place works out its values once for each Begin.
 */
#include "engine/render/FrameCommands.h"

#include "engine/render/DrawnCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// FNV-1a, continuing from h one byte at a time, so the order in which fields are mixed is part of
// the result.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}
// Hashes the value's bytes as they lie in memory: a type passed here must have no padding, and
// 0.0f and -0.0f count as different.
template <class T>
uint64_t MixField(uint64_t h, const T& value) {
    return Mix(h, &value, sizeof value);
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}
// Right and bottom edges lie outside, so rectangles that only touch do not overlap: x 0 with width
// 10 against x 10 fails at 10 < 10.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
// An empty side is left out, or its position would stretch the result.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a))
        return b;
    if (Empty(b))
        return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
// Whole pixels around a float box, one pixel wider each way (filtering).
SDL_Rect Around(float x0, float y0, float x1, float y1) {
    // A box from x 10.25 to 20.5 becomes 9 to 22, a width of 13.
    int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

} // namespace

void FrameCommands::Begin(SDL_Texture* picture, int width, int height, bool exactClip) {
    commands.clear();
    target = picture;
    w = width;
    h = height;
    placed = false;
    clipsExactly = exactClip;
    parts.clear();
}

void FrameCommands::Add(DrawCommand c) {
    const SDL_Rect all{0, 0, w, h};
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
        c.bounds = all;
        c.exact = true;
        break;
    case DrawCommand::Kind::Fill:
        c.bounds = Around(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h);
        c.exact = true;
        break;
    // A plain copy of a 32x32 source is exact at 64x64, where both sides reach kSmoothScale, but
    // not at 64x40. A flipped copy is exact only through WillCopy or clipsExactly.
    case DrawCommand::Kind::Copy:
    case DrawCommand::Kind::CopyFlipped:
        c.bounds = Around(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h);
        // The software renderer copies at the source's own size exactly when
        // the destination's whole-pixel size is the source's. A copy blown up
        // at least kSmoothScale both ways (a panel's stretched middle, a
        // backdrop) comes out clipped within a fraction of one of its pixels
        // of itself: its filtered, slowly changing colours are taken as the
        // same.
        // A copy drawn from its copy at the size drawn (DrawnCopies) is one
        // at its own size too.
        c.exact =
            (c.kind == DrawCommand::Kind::Copy &&
             ((c.src.w == static_cast<int>(c.dst.w) && c.src.h == static_cast<int>(c.dst.h)) ||
              (c.dst.w >= kSmoothScale * c.src.w && c.dst.h >= kSmoothScale * c.src.h))) ||
            DrawnCopies::WillCopy(c, target);
        break;
    case DrawCommand::Kind::Geometry: {
        float x0 = c.v[0].position.x, x1 = x0, y0 = c.v[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : c.v) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        c.bounds = Around(x0, y0, x1, y1);
        c.exact = false;
        break;
    }
    }
    c.exact = c.exact || clipsExactly;
    c.bounds = Intersect(c.bounds, all);
    if (c.clipped)
        c.bounds = Intersect(c.bounds, c.clip);
    // A command that cannot touch a pixel is not stored, so changes to it off screen or outside
    // its clip cause no redraw.
    if (Empty(c.bounds))
        return;
    uint64_t k = 0xcbf29ce484222325ull;
    k = MixField(k, c.kind);
    k = MixField(k, c.flip);
    k = MixField(k, c.clipped);
    const uint8_t colour[4] = {c.r, c.g, c.b, c.a};
    k = Mix(k, colour, 4);
    k = MixField(k, c.blend);
    k = MixField(k, c.texture);
    // The serial tells apart two contents of the same texture pointer; without it a texture
    // redrawn in place would look unchanged.
    k = MixField(k, c.serial);
    k = MixField(k, c.src);
    k = MixField(k, c.dst);
    for (const SDL_Vertex& v : c.v) {
        k = MixField(k, v.position);
        k = Mix(k, &v.color, 4);
        k = MixField(k, v.tex_coord);
    }
    if (c.clipped)
        k = MixField(k, c.clip);
    c.key = k;
    commands.push_back(c);
}

// Chains each key with the placed value of the nearest earlier command it overlaps. That value
// already holds its own chain, so with B over A and C over B, a change to A alters all three. The
// outer loop must run forwards, because it reads placed values of earlier commands.
void FrameCommands::Place() {
    if (placed)
        return;
    placed = true;
    for (size_t i = 0; i < commands.size(); ++i) {
        uint64_t under = 0;
        // Counts from i - 1 down to 0 without the unsigned index wrapping; for the first command
        // the body does not run and under stays 0.
        for (size_t j = i; j-- > 0;)
            if (Overlap(commands[i].bounds, commands[j].bounds)) {
                under = commands[j].placed;
                break;
            }
        commands[i].placed = MixField(commands[i].key, under);
    }
}

void FrameCommands::Execute(SDL_Renderer* r, const DrawCommand& c, const SDL_Rect* part,
                            bool setClip) {
    SDL_Rect clip{};
    const SDL_Rect* clipTo = c.clipped ? &c.clip : nullptr;
    if (part) {
        clip = c.clipped ? Intersect(c.clip, *part) : *part;
        if (Empty(clip))
            return;
        clipTo = &clip;
    }
    if (c.kind == DrawCommand::Kind::Clear) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        // SDL_RenderClear ignores the clip and would wipe the whole target, so a clear limited to
        // a part is an unblended fill of that part, with any earlier clip taken off first.
        if (part) {
            if (setClip)
                SDL_RenderSetClipRect(r, nullptr);
            SDL_RenderFillRect(r, &clip);
        } else {
            SDL_RenderClear(r);
        }
        return;
    }
    if (setClip)
        SDL_RenderSetClipRect(r, clipTo);
    switch (c.kind) {
    case DrawCommand::Kind::Fill:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
    case DrawCommand::Kind::Copy:
    case DrawCommand::Kind::CopyFlipped: {
        SDL_Rect copyPart{};
        if (SDL_Texture* copy = DrawnCopies::For(r, c, copyPart)) {
            // Made at the size and in the colours drawn (a copy's own mods
            // are never changed): a straight copy.
            SDL_RenderCopyF(r, copy, &copyPart, &c.dst);
            break;
        }
        // Blend mode and mods stay with the texture between draws, so they are set again before
        // each copy.
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        if (c.kind == DrawCommand::Kind::Copy)
            SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
        else
            SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
        break;
    }
    case DrawCommand::Kind::Geometry: {
        SDL_SetTextureBlendMode(c.texture, c.blend);
        // The tint is in the vertex colours, so the texture's own mods are set to neutral.
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        // Two triangles sharing the diagonal from vertex 0 to vertex 2; the vertices must go round
        // the quad in order.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, c.texture, c.v, 4, indices, 6);
        break;
    }
    case DrawCommand::Kind::Clear:
        break;
    }
}

// The parts to draw: rectangles that do not overlap, at most kMaxParts
// (the two that grow least when joined are joined).
static void AddPart(std::vector<SDL_Rect>& parts, SDL_Rect r) {
    // Starts over after each join, because the larger rectangle may reach a part it missed before.
    // With parts x 0-10, y 0-30 and x 15-25, y 20-30, adding x 5-20, y 0-10 meets only the first,
    // but their union x 0-20, y 0-30 meets the second.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < parts.size(); ++i)
            if (Overlap(parts[i], r)) {
                r = Union(parts[i], r);
                parts.erase(parts.begin() + static_cast<long>(i));
                joined = true;
                break;
            }
    }
    parts.push_back(r);
    if (parts.size() <= FrameCommands::kMaxParts)
        return;
    auto area = [](const SDL_Rect& q) { return static_cast<long long>(q.w) * q.h; };
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            // Parts do not overlap here, so the growth is not negative and -1 can mean no pair
            // yet. Two 10x10 parts side by side grow by 0; with a gap of 10 between them, by 300 -
            // 200 = 100.
            long long grow = area(Union(parts[i], parts[j])) - area(parts[i]) - area(parts[j]);
            if (best < 0 || grow < best) {
                best = grow;
                bi = i;
                bj = j;
            }
        }
    SDL_Rect both = Union(parts[bi], parts[bj]);
    // The later index goes first, as erasing bi would shift bj.
    parts.erase(parts.begin() + static_cast<long>(bj));
    parts.erase(parts.begin() + static_cast<long>(bi));
    // The joined rectangle may overlap others, so it goes through the same steps; two parts left
    // and one comes back, so the limit now holds.
    AddPart(parts, both);
}

long long FrameCommands::DrawOver(SDL_Renderer* r, const FrameCommands* previous) {
    const SDL_Rect all{0, 0, w, h};
    parts.clear();
    bool whole =
        previous == nullptr || previous->target != target || previous->w != w || previous->h != h;
    if (!whole) {
        Place();
        // Place changes only the stored placed values, which a list that was drawn whole may not
        // have yet.
        const_cast<FrameCommands*>(previous)->Place();
        // What is new or drawn over something else, and what is gone.
        std::unordered_map<uint64_t, int> balance;
        // Ends at 0 for what both lists hold, above 0 for what is gone and below 0 for what is
        // new. A sprite that moved gives one of each, so its old and new places are both redrawn.
        for (const DrawCommand& c : previous->commands)
            ++balance[c.placed];
        for (const DrawCommand& c : commands)
            --balance[c.placed];
        for (const DrawCommand& c : commands)
            if (balance[c.placed] < 0)
                AddPart(parts, c.bounds);
        for (const DrawCommand& c : previous->commands)
            if (balance[c.placed] > 0)
                AddPart(parts, c.bounds);
        if (parts.empty())
            return 0;
        // A command that is not drawn exactly when clipped is drawn whole,
        // in one part.
        for (bool grown = true; grown;) {
            // Repeats until nothing is added, since a grown part may now cut a command checked
            // earlier. A command inside one part is left alone: the parts do not overlap, so no
            // other part touches it.
            grown = false;
            for (const DrawCommand& c : commands) {
                bool touches = false, inside = false;
                for (const SDL_Rect& p : parts) {
                    touches = touches || Overlap(c.bounds, p);
                    inside = inside || Contains(p, c.bounds);
                }
                if (!c.exact && touches && !inside) {
                    AddPart(parts, c.bounds);
                    grown = true;
                }
            }
        }
        long long drawn = 0;
        for (SDL_Rect& p : parts) {
            p = Intersect(p, all);
            drawn += static_cast<long long>(p.w) * p.h;
        }
        // For a 1000x500 picture the limit is 300000 pixels.
        whole = static_cast<double>(drawn) >= kWholeShare * w * h;
        if (!whole) {
            // Each part replays the list in order, so blending stacks as in a whole drawing, and
            // no pixel is blended twice because the parts do not overlap. Nothing is cleared here:
            // the list itself must paint the background.
            for (const SDL_Rect& p : parts)
                for (const DrawCommand& c : commands)
                    if (Overlap(c.bounds, p))
                        Execute(r, c, &p);
            SDL_RenderSetClipRect(r, nullptr);
            return drawn;
        }
    }
    parts.assign(1, all);
    for (const DrawCommand& c : commands)
        Execute(r, c, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    return static_cast<long long>(w) * h;
}

} // namespace engine
