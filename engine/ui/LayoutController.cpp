/*
 * Keeps a list of the living layout controllers, which constructors join and the destructor
 * leaves, and gives subclasses helpers to gather children and place them from the top left corner.
 * The list holds plain pointers and owns nothing.
 */
#include "engine/ui/LayoutController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<LayoutController*>& LiveList() {
    static std::vector<LayoutController*> live;
    return live;
}
} // namespace

LayoutController::LayoutController() {
    LiveList().push_back(this);
}

// A copy must register its own address; a defaulted copy constructor would leave it out of the
// list, and so out of the layout passes that walk it.
LayoutController::LayoutController(const LayoutController& other) : Component(other) {
    LiveList().push_back(this);
}

LayoutController::~LayoutController() {
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<LayoutController*>& LayoutController::Live() {
    return LiveList();
}

std::vector<RectTransform*> LayoutController::LaidOutChildren(const GameObject& object) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject* c = object.GetChild(i);
        if (c->activeSelf())
            if (auto* rt = c->GetComponent<RectTransform>())
                out.push_back(rt);
    }
    return out;
}

void LayoutController::PlaceTopLeft(RectTransform& child, float x, float y, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vector2 p = child.pivot();
    child.SetAnchoredPosition({x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

} // namespace engine
