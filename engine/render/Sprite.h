#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextureSource.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// A picture to draw: a rectangle of a texture, with the pivot and the
// untrimmed canvas it was cut from. The art build trims transparent margins
// and writes "<name>.meta.json" beside the PNG: canvas size, where the
// trimmed image sat in it, the pivot (canvas pixels, top-left origin) and
// 9-slice borders; without it the whole image is the canvas and the pivot is
// its centre. Loaded by resource path ("art/Custom/Hair/hair_01").
class Sprite {
public:
    static constexpr std::array<std::string_view, 1> kExtensions{".png"};
    static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& file,
                                                std::string_view resourcePath);
    // textureRect in texture pixels (top-left origin); pivot normalised
    // within it (0,0 bottom-left, 1,1 top-right); border l,t,r,b in pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<TextureSource> texture, Rect textureRect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          Vector4 border = {}, std::string name = {});

    const std::string& name() const { return spriteName; }
    TextureSource* texture() const { return source.get(); }
    const std::shared_ptr<TextureSource>& textureShared() const { return source; }
    // The trimmed image in texture pixels, top-left origin.
    Rect textureRect() const { return texRect; }
    // The untrimmed canvas size in pixels, and where the trimmed image sits
    // in it (top-left origin).
    Vector2 canvasSize() const { return canvas; }
    Rect trimRect() const { return trim; }
    // Pivot in canvas pixels, top-left origin.
    Vector2 pivotPixels() const { return pivotPx; }
    // Pivot normalised over the canvas, (0,0) bottom-left.
    Vector2 pivot() const;
    float pixelsPerUnit() const { return ppu; }
    // 9-slice borders of the trimmed image: left, top, right, bottom pixels.
    Vector4 border() const { return borders; }
    // The canvas size in world units.
    Vector2 size() const { return canvas / ppu; }
    // The trimmed image's rectangle in units around the pivot, y up.
    Rect LocalImageRect() const;

private:
    std::shared_ptr<TextureSource> source;
    Rect texRect;
    Vector2 canvas;
    Rect trim;
    Vector2 pivotPx;
    float ppu = 100;
    Vector4 borders;
    std::string spriteName;
};

} // namespace engine
