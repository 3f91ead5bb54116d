/*
 * Turns textured quads, sliced pictures and fills in local coordinates into DrawCommands in target
 * pixels. Drawing calls apply the painter's alpha and skip what cannot be seen, then pass through
 * Emit, which either runs the command at once or adds it to a recording; Fill goes straight to
 * Emit. The clip stack serves both ways: ApplyClip sets its top on the renderer for direct
 * drawing, and Emit copies it into recorded commands. DrawInto nests a second painter on another
 * target and afterwards restores this one's target and clip.
 */
#include "engine/render/Painter.h"

#include "engine/render/FrameCommands.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureSource.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Clamping first keeps the rounded result within 0 to 255; 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// 129.9998 becomes 130, while 129.99 is too far from a whole number and stays.
float NearWhole(float v) {
    const float whole = std::round(v);
    return std::fabs(v - whole) < 1e-3f ? whole : v;
}

// Adds the source as it is to the target scaled by one minus the source alpha, for colour and
// alpha alike. Multiplying by the source alpha again would darken soft edges.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

} // namespace

// The new painter's clip stack is empty, so a clip left on the renderer must go.
Painter::Painter(SDL_Renderer* renderer, int targetWidth, int targetHeight, Matrix2D worldToTarget)
    : sdl(renderer), w(targetWidth), h(targetHeight), toTarget(worldToTarget) {
    SDL_RenderSetClipRect(sdl, nullptr);
}

Painter::~Painter() {
    SDL_RenderSetClipRect(sdl, nullptr);
}

// All four corners are transformed, because after a turn or a mirroring any of them may be the
// outermost.
Rect Painter::TargetBounds(Rect local, const Matrix2D& localToWorld) const {
    Matrix2D m = toTarget * localToWorld;
    Vector2 p[4] = {m.MultiplyPoint({local.x, local.y}), m.MultiplyPoint({local.xMax(), local.y}),
                    m.MultiplyPoint({local.x, local.yMax()}),
                    m.MultiplyPoint({local.xMax(), local.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tests against the innermost clip, or the whole target without one. Touching an edge is not
// enough, and an empty clip hides everything.
bool Painter::IsVisible(const Rect& b) const {
    Rect area =
        clips.empty() ? Rect{0, 0, static_cast<float>(w), static_cast<float>(h)} : clips.back();
    return b.xMax() > area.x && b.x < area.xMax() && b.yMax() > area.y && b.y < area.yMax() &&
           area.width > 0 && area.height > 0;
}

// Target pixels for each source pixel, on the axis that needs more: a quad 2 units wide at 50
// pixels a unit, from 200 source pixels, gives 0.5. It divides by the source size, so callers must
// rule out zero first.
float Painter::DrawScale(const Matrix2D& m, Rect src, Rect local) {
    return std::max(std::hypot(m.a, m.b) * std::fabs(local.width) / src.width,
                    std::hypot(m.c, m.d) * std::fabs(local.height) / src.height);
}

// Uses the same size, alpha and visibility tests as DrawTexture, so a picture that would be
// skipped there is not decoded here. Material effects are not counted.
void Painter::DecodeAhead(TextureSource& texture, Rect src, Rect local,
                          const Matrix2D& localToWorld, float tintAlpha) {
    if (tintAlpha * alpha <= 0.0f || local.width == 0 || local.height == 0 || src.width <= 0 ||
        src.height <= 0 || !IsVisible(TargetBounds(local, localToWorld)))
        return;
    texture.NoteDrawScale(DrawScale(toTarget * localToWorld, src, local));
    texture.DecodeAhead();
}

void Painter::DrawTexture(TextureSource& texture, Rect src, Rect local,
                          const Matrix2D& localToWorld, Color tint, bool flipX, bool flipY,
                          const Material* material) {
    if (material != nullptr && material->shader() != Material::kDefault) {
        float progress = Clamp01(material->GetFloat("_Progress", 1));
        tint = tint * material->GetColor("_Color", Color::White());
        if (material->shader() == Material::kFade) {
            tint.a *= progress;
        } else if (material->shader() == Material::kWipe) {
            // Quad and source shrink together, so the picture is uncovered and not squeezed: at
            // 0.25 a 200 pixel source shows its first 50. At 0 the width is 0 and the check below
            // returns.
            local.width *= progress;
            src.width *= progress;
        }
    }
    float a = tint.a * alpha;
    if (a <= 0.0f || local.width == 0 || local.height == 0 || src.width <= 0 || src.height <= 0)
        return;
    Rect bounds = TargetBounds(local, localToWorld);
    if (!IsVisible(bounds))
        return;
    Matrix2D m = toTarget * localToWorld;
    texture.NoteDrawScale(DrawScale(m, src, local));
    SDL_Texture* t = texture.Handle();
    if (t == nullptr)
        return;
    RenderDevice::NoteTextureDraw(t);
    bool premultiplied = texture.premultiplied() && RenderDevice::supportsPremultipliedBlend();
    DrawCommand cmd;
    cmd.texture = t;
    cmd.blend = premultiplied ? PremultipliedBlend() : SDL_BLENDMODE_BLEND;
    // Local y runs upwards, so the picture's top row belongs at yMax.
    Vector2 tl = m.MultiplyPoint({local.x, local.yMax()});
    Vector2 tr = m.MultiplyPoint({local.xMax(), local.yMax()});
    Vector2 bl = m.MultiplyPoint({local.x, local.y});
    Vector2 br = m.MultiplyPoint({local.xMax(), local.y});
    // A premultiplied picture is faded by scaling all four channels.
    Color c = premultiplied ? Color{tint.r * a, tint.g * a, tint.b * a, a}
                            : Color{tint.r, tint.g, tint.b, a};
    ++drawCalls;
    // Without turning or skewing, a plain copy will do. A half turn also comes this way, with both
    // axes mirrored, while a quarter turn needs geometry.
    if (std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f) {
        cmd.r = Byte(c.r);
        cmd.g = Byte(c.g);
        cmd.b = Byte(c.b);
        cmd.a = Byte(c.a);
        // A picture kept smaller than its size (see Texture) is read scaled.
        const float k = texture.storageScale();
        SDL_Rect s{static_cast<int>(std::lround(src.x * k)),
                   static_cast<int>(std::lround(src.y * k)),
                   static_cast<int>(std::lround(src.width * k)),
                   static_cast<int>(std::lround(src.height * k))};
        // The size must not be negative, so mirroring is taken out here and carried by the flip
        // flags.
        SDL_FRect d{std::min(tl.x, tr.x), std::min(tl.y, bl.y), std::fabs(tr.x - tl.x),
                    std::fabs(bl.y - tl.y)};
        // The software renderer draws whole pixels, cut down: a size a hair
        // under a whole number (129.99998) is that number, not one less.
        if (!RenderDevice::isGL()) {
            d.w = NearWhole(d.w);
            d.h = NearWhole(d.h);
        }
        int flip = SDL_FLIP_NONE;
        // Mirroring by the matrix and by flipX cancel out: with both, the picture is drawn
        // unflipped.
        if ((tr.x < tl.x) != flipX)
            flip |= SDL_FLIP_HORIZONTAL;
        if ((bl.y < tl.y) != flipY)
            flip |= SDL_FLIP_VERTICAL;
        cmd.kind = flip == SDL_FLIP_NONE ? DrawCommand::Kind::Copy : DrawCommand::Kind::CopyFlipped;
        cmd.flip = static_cast<uint8_t>(flip);
        cmd.src = s;
        cmd.dst = d;
        Emit(cmd);
        return;
    }
    // Texture coordinates are shares of the full size, so a picture stored smaller needs no
    // storageScale here.
    float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    float u0 = src.x / tw, u1 = src.xMax() / tw, v0 = src.y / th, v1 = src.yMax() / th;
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    cmd.kind = DrawCommand::Kind::Geometry;
    // Corners go round the quad, as the triangle indices in FrameCommands::Execute expect.
    cmd.v[0] = {{tl.x, tl.y}, col, {u0, v0}};
    cmd.v[1] = {{tr.x, tr.y}, col, {u1, v0}};
    cmd.v[2] = {{br.x, br.y}, col, {u1, v1}};
    cmd.v[3] = {{bl.x, bl.y}, col, {u0, v1}};
    Emit(cmd);
}

void Painter::Emit(DrawCommand& cmd) {
    if (cmd.texture)
        cmd.serial = RenderDevice::TextureSerial(cmd.texture);
    cmd.mayCopy = drawnCopies;
    // The clip is already on the renderer from ApplyClip, so Execute is told to leave it alone.
    if (recording == nullptr) {
        FrameCommands::Execute(sdl, cmd, nullptr, false);
        return;
    }
    // Rounded as in ApplyClip, so recorded and direct drawing are cut alike. An empty clip needs
    // no special case, since Add drops the command.
    if (!clips.empty()) {
        const Rect& c = clips.back();
        cmd.clipped = true;
        cmd.clip = {static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                    static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    }
    recording->Add(cmd);
}

// Draws a three by three grid in which the corners keep their scaled border size and the middle
// stretches. The border holds left, top, right and bottom in x, y, z and w, in source pixels.
void Painter::DrawSliced(TextureSource& texture, Rect src, Vector4 border, float scale, Rect local,
                         const Matrix2D& localToWorld, Color tint) {
    // Borders shrink together when the quad is smaller than both of them.
    float l = border.x * scale, t = border.y * scale, r = border.z * scale, b = border.w * scale;
    // Borders of 30 and 30 in a quad 40 wide are scaled by 40 / 60 to 20 each; the middle column
    // is then empty and skipped.
    float fx = (l + r) > local.width && (l + r) > 0 ? local.width / (l + r) : 1;
    float fy = (t + b) > local.height && (t + b) > 0 ? local.height / (t + b) : 1;
    l *= fx;
    r *= fx;
    t *= fy;
    b *= fy;
    float xs[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
    float ys[4] = {local.yMax(), local.yMax() - t, local.y + b, local.y}; // top to bottom
    // The source cuts keep the full border, so a shrunken border shows its whole picture, only
    // smaller.
    float sx[4] = {src.x, src.x + border.x, src.xMax() - border.z, src.xMax()};
    float sy[4] = {src.y, src.y + border.y, src.yMax() - border.w, src.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The ys run from top to bottom, so the piece's lower edge is the next entry.
            Rect piece{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            Rect pieceSrc{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (piece.width > 0 && piece.height > 0)
                DrawTexture(texture, pieceSrc, piece, localToWorld, tint);
        }
}

// Fills the box around the transformed corners, so a turned rectangle covers its whole upright
// box.
void Painter::FillRect(Rect local, const Matrix2D& localToWorld, Color color) {
    float a = color.a * alpha;
    if (a <= 0)
        return;
    Rect b = TargetBounds(local, localToWorld);
    if (!IsVisible(b))
        return;
    ++drawCalls;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Fill;
    cmd.blend = SDL_BLENDMODE_BLEND;
    cmd.r = Byte(color.r);
    cmd.g = Byte(color.g);
    cmd.b = Byte(color.b);
    cmd.a = Byte(a);
    cmd.dst = {b.x, b.y, b.width, b.height};
    Emit(cmd);
}

// Writes the colour and its alpha over what is there, without blending, the painter's alpha or a
// visibility test. With whole set it becomes a clear, and targetPixels does not limit it.
void Painter::Fill(Rect targetPixels, Color32 color, bool whole) {
    DrawCommand cmd;
    cmd.kind = whole ? DrawCommand::Kind::Clear : DrawCommand::Kind::Fill;
    cmd.blend = SDL_BLENDMODE_NONE;
    cmd.r = color.r;
    cmd.g = color.g;
    cmd.b = color.b;
    cmd.a = color.a;
    cmd.dst = {targetPixels.x, targetPixels.y, targetPixels.width, targetPixels.height};
    Emit(cmd);
}

void Painter::DrawInto(SDL_Texture* target, int targetWidth, int targetHeight,
                       const Matrix2D& worldToTarget, const std::function<void(Painter&)>& draw) {
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    // The target starts fully transparent, so what draw leaves untouched stays see-through.
    SDL_RenderClear(sdl);
    {
        // The target is switched before this painter is made and switched back after its scope
        // ends, because its constructor and destructor both reset the clip of the current target.
        Painter inner(sdl, targetWidth, targetHeight, worldToTarget);
        inner.drawnCopies = drawnCopies;
        draw(inner);
        drawCalls += inner.drawCalls;
    }
    RenderDevice::TextureChanged(target);
    SDL_SetRenderTarget(sdl, previous);
    // The inner painter left no clip set, so this painter's own is put back.
    ApplyClip();
}

// Cut to the clip around it, so a nested clip can only shrink the area.
void Painter::PushClip(Rect px) {
    Rect current =
        clips.empty() ? Rect{0, 0, static_cast<float>(w), static_cast<float>(h)} : clips.back();
    clips.push_back(Intersect(current, px));
    ApplyClip();
}

// Popping an empty stack is harmless: the clip is simply cleared again.
void Painter::PopClip() {
    if (!clips.empty())
        clips.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    if (clips.empty()) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const Rect& c = clips.back();
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    // An empty clip would mean "no clip" to SDL: keep one pixel off screen.
    if (r.w <= 0 || r.h <= 0)
        r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl, &r);
}

} // namespace engine
