/*
 * Builds sprites from a picture file with an optional JSON sidecar, or straight from a texture
 * rectangle, and converts their geometry. Both factories fill the same state: pixel positions with
 * a top-left origin, y down. pivot and LocalImageRect turn these into y-up values, so both flip
 * the vertical axis.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Reads a number array of the given length from the sidecar; false when
// absent or malformed.
bool ReadNumbers(const nlohmann::json& doc, const char* key, float* out, size_t n) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        // A bad element can leave out partly written, so callers may use it only after a true
        // result.
        if (!(*it)[i].is_number())
            return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

} // namespace

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::filesystem::path& file,
                                             std::string_view resourcePath) {
    std::shared_ptr<Texture> texture = Resources::Load<Texture>(resourcePath);
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->source = texture;
    sprite->spriteName = std::string(resourcePath);
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Whole-image defaults are set first, so a missing or unreadable sidecar can return the sprite
    // as it stands.
    sprite->texRect = {0, 0, tw, th};
    sprite->canvas = {tw, th};
    sprite->trim = {0, 0, tw, th};
    sprite->pivotPx = {tw / 2, th / 2};

    std::filesystem::path meta = file;
    meta.replace_extension(".meta.json");
    std::ifstream in(meta);
    if (!in)
        return sprite;
    // With exceptions turned off, a syntax error gives a discarded value, which is tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    float canvas[2], rect[4], pivot[2], border[4];
    // The canvas sides must be above zero because pivot() divides by them.
    if (doc.is_discarded() || !doc.is_object() || !ReadNumbers(doc, "canvas", canvas, 2) ||
        !ReadNumbers(doc, "rect", rect, 4) || canvas[0] <= 0 || canvas[1] <= 0) {
        Log::Error("[Sprite.LoadFromFile] {} is not a readable sprite description; the whole "
                   "image is used",
                   meta.string());
        return sprite;
    }
    sprite->canvas = {canvas[0], canvas[1]};
    sprite->trim = {rect[0], rect[1], rect[2], rect[3]};
    sprite->pivotPx = ReadNumbers(doc, "pivot", pivot, 2) ? Vector2{pivot[0], pivot[1]}
                                                          : Vector2{canvas[0] / 2, canvas[1] / 2};
    if (ReadNumbers(doc, "border", border, 4))
        sprite->borders = {border[0], border[1], border[2], border[3]};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<TextureSource> texture, Rect textureRect,
                                       Vector2 pivot, float pixelsPerUnit, Vector4 border,
                                       std::string name) {
    WENDLE_ASSERT(texture != nullptr, "a sprite needs a texture");
    WENDLE_ASSERT(pixelsPerUnit > 0, "pixels per unit must be positive");
    auto sprite = std::make_shared<Sprite>();
    sprite->source = std::move(texture);
    sprite->texRect = textureRect;
    sprite->canvas = {textureRect.width, textureRect.height};
    sprite->trim = {0, 0, textureRect.width, textureRect.height};
    // For a 100 × 40 rectangle, pivot (0.5, 0.25) becomes pixel (50, 30); pivot() turns it back
    // with 1 - 30 / 40 = 0.25.
    sprite->pivotPx = {pivot.x * textureRect.width, (1 - pivot.y) * textureRect.height};
    sprite->ppu = pixelsPerUnit;
    sprite->borders = border;
    sprite->spriteName = std::move(name);
    return sprite;
}

Vector2 Sprite::pivot() const {
    return {pivotPx.x / canvas.x, 1 - pivotPx.y / canvas.y};
}

Rect Sprite::LocalImageRect() const {
    // With trim {20, 10, 100, 50}, pivot pixel (100, 50) and 100 pixels per unit, x0 is -0.8 and
    // yTop is 0.4. The result starts at (-0.8, -0.1), the bottom-left corner, and is 1 × 0.5
    // units.
    float x0 = (trim.x - pivotPx.x) / ppu;
    float yTop = (pivotPx.y - trim.y) / ppu;
    return {x0, yTop - trim.height / ppu, trim.width / ppu, trim.height / ppu};
}

} // namespace engine
