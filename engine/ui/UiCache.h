#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Painter;
class RenderTexture;

// Keeps a UI subtree drawn in one picture while it stands still, so a panel
// of many images and labels costs one quad a frame. Moving the cache's own
// object only moves the picture (a scroll view's content sliding under its
// mask), and its own canvas group fades it; a change inside (a child moved,
// a sprite, colour or text changed, an object shown or hidden) draws the
// subtree straight that frame and builds the picture again once it is still.
// The picture is placed on whole picture pixels. Used where the premultiplied
// picture can be blended exactly (GL); elsewhere the subtree is drawn straight.
// A subtree with a material is always drawn straight (its parameters animate).
// A render texture shown inside and redrawn in place is not noticed: call
// Invalidate() after redrawing it.
class UiCache : public Component {
    WENDLE_COMPONENT(UiCache)
public:
    UiCache* AsUiCache() override { return this; }
    UiCache() = default;
    UiCache(const UiCache& other)
        : Component(other), isEnabled(other.isEnabled), atOnce(other.atOnce) {}

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // For a subtree that changes now and then rather than animating (a
    // composition of placed pictures): a change is built into the picture
    // in the frame it happens, instead of drawn straight that frame and
    // drawn again into the picture the next. Off by default.
    bool buildsAtOnce() const { return atOnce; }
    void SetBuildsAtOnce(bool value) { atOnce = value; }
    // Builds the picture again at the next drawn frame.
    void Invalidate();

    // Times the picture was (re)built, for tests and benchmarks.
    int rebuilds() const { return rebuildCount; }
    // Whether the last drawing came from the picture.
    bool drewFromCache() const { return lastFromCache; }

    // Called by the canvas while drawing: draws the subtree from the picture
    // (building it first when needed) and returns true, or returns false when
    // the subtree is to be drawn straight. `contents` draws the subtree, the
    // object's own graphics included and its own canvas group left out.
    bool Draw(Painter& painter, const std::function<void(Painter&)>& contents);

private:
    bool isEnabled = true;
    bool atOnce = false;
    std::shared_ptr<RenderTexture> picture;
    uint64_t signature = 0;
    bool valid = false;
    int rebuildCount = 0;
    bool lastFromCache = false;
    // Where the picture's top-left pixel was and where the object's origin
    // was, in target pixels, when it was built.
    Vector2 origin{}, builtAt{};
};

} // namespace engine
