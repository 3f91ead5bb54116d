/*
 * Holds the look shared by drawn components and signals a change in two ways: a fresh version on
 * the graphic itself, which a cache can compare, and a bump of the global render counter. The
 * enabled and colour setters skip equal values, so writing the same colour every frame signals
 * nothing; SetMaterial does not compare. Creating, copying and destroying a graphic bump the
 * counter too.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderChanges.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// One counter serves all graphics, so a copy never shares its source's version, and 0 is never
// handed out.
uint64_t NextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

Graphic::Graphic() : changeVersion(NextVersion()) {
    RenderChanges::Bump();
}
Graphic::Graphic(const Graphic& other)
    : Component(other), isEnabled(other.isEnabled), tint(other.tint), stateColor(other.stateColor),
      catchesPointer(other.catchesPointer), mat(other.mat), changeVersion(NextVersion()) {
    RenderChanges::Bump();
}
Graphic::~Graphic() {
    RenderChanges::Bump();
}

void Graphic::MarkChanged() {
    changeVersion = NextVersion();
    RenderChanges::Bump();
}

void Graphic::SetEnabled(bool value) {
    if (isEnabled != value) {
        isEnabled = value;
        MarkChanged();
    }
}

void Graphic::SetColor(Color c) {
    if (!(tint == c)) {
        tint = c;
        MarkChanged();
    }
}

void Graphic::SetStateTint(Color c) {
    if (!(stateColor == c)) {
        stateColor = c;
        MarkChanged();
    }
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    mat = std::move(m);
    MarkChanged();
}

// Adds a missing RectTransform, unlike HitsLocalPoint and PreferredSize, which only look for one
// and fall back without it.
RectTransform& Graphic::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt == nullptr)
        rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

bool Graphic::HitsLocalPoint(Vector2 local) const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt == nullptr)
        return false;
    Rect r = rt->rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Rect Graphic::DrawnLocalRect(const RectTransform& rect) const {
    return rect.rect();
}

Vector2 Graphic::PreferredSize() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->size() : Vector2{};
}

} // namespace engine
