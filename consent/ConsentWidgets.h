#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The pieces the consent popup and the age screen share: labels in the game
// font that shrink to fit, and framed buttons with a label.
namespace ConsentWidgets {

// A centred label, best fit from 60 % of `font` up to `font`.
engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                    engine::Vector2 size, int font, bool bold, engine::Color color);
// A pink framed button; its label (bold, `font`) is returned through `label`.
engine::Button* FramedButton(engine::GameObject* parent, const std::string& name,
                             engine::Vector2 pos, engine::Vector2 size, int font,
                             engine::Text** label = nullptr);
// A 9-slice picture.
engine::Image* Sliced(engine::GameObject* parent, const std::string& name, const char* sprite,
                      engine::Vector2 pos, engine::Vector2 size);
// Gives a label its translation key.
void Translate(engine::Text* label, const char* key);

} // namespace ConsentWidgets
