#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;

// What the automation driver reads off an object of the rendering, UI and
// audio layers: the text it shows, the sprite it draws, the sound it plays
// and where it is on screen.
// Kept apart from the driver so the driver itself knows only objects.
class AutomationProbe {
public:
    // The text of a label or input field on the object; none without one.
    static std::optional<std::string> Text(const GameObject& object);
    // Its own text, else the first text of its active children, depth first
    // (a button's caption).
    static std::optional<std::string> ShownText(const GameObject& object);
    // The name of the sprite an image or sprite renderer on it draws.
    static std::optional<std::string> SpriteName(const GameObject& object);
    // What an audio source on it holds: "bgm playing", "click stopped";
    // none without a source or a clip.
    static std::optional<std::string> Sound(const GameObject& object);
    // The object's centre in screen pixels (origin top-left, y down): a UI
    // object's rectangle through its canvas, a scene object's position
    // through the camera that sees it. None when it is not on any screen.
    static std::optional<Vector2> ScreenCentre(const GameObject& object);
};

} // namespace engine
