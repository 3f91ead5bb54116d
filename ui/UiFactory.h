#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine

// Small builders for scene content: a canvas, a rectangle placed on the
// 1242×2208 reference picture, an image, a label, a button. Positions are in
// reference pixels from the parent's centre, y up.
namespace UiFactory {

engine::Canvas* MakeCanvas(const std::string& name, int sortOrder);
engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name,
                                engine::Vector2 position, engine::Vector2 size);
// A rectangle that fills its parent.
engine::RectTransform* MakeFullRect(engine::GameObject* parent, const std::string& name);
// An image with a picture (empty path: a plain colour block).
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                         std::string_view sprite, engine::Vector2 position, engine::Vector2 size,
                         engine::Color color = engine::Color::White());
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       engine::Vector2 position, engine::Vector2 size, int fontSize,
                       engine::Color color);
// An image drawn as a 9-slice frame (the picture's borders keep their size).
engine::Image* MakeSliced(engine::GameObject* parent, const std::string& name,
                          std::string_view sprite, engine::Vector2 position, engine::Vector2 size,
                          engine::Color color = engine::Color::White());
// A label filled from a translation key when it starts, shrunk to fit its box.
engine::Text* MakeCaption(engine::GameObject* parent, const std::string& key,
                          engine::Vector2 position, engine::Vector2 size, int fontSize,
                          int minFontSize = 18);
// A button drawn by a picture; the image is its target graphic.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           std::string_view sprite, engine::Vector2 position, engine::Vector2 size);

// A slider drawn as a rounded track with a tinted fill and a round handle.
engine::Slider* MakeSlider(engine::GameObject* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size,
                           engine::Color fillTint = engine::Color::White());

// The game's palette.
inline constexpr engine::Color kInk{0x4a / 255.0f, 0x34 / 255.0f, 0x34 / 255.0f, 1};
inline constexpr engine::Color kPanelLine{0x6d / 255.0f, 0x68 / 255.0f, 0x75 / 255.0f, 1};
inline constexpr engine::Color kBlush{1.0f, 0xe4 / 255.0f, 0xec / 255.0f, 1};

} // namespace UiFactory
