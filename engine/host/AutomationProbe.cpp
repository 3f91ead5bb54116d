#include "engine/host/AutomationProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The camera that draws the object into the picture last (on top): enabled,
// no render texture, its layer in the culling mask, highest depth.
Camera* CameraShowing(const GameObject& object) {
    Camera* best = nullptr;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            for (Camera* c : root->GetComponentsInChildren<Camera>())
                if (c->enabled() && !c->targetTexture() && c->Sees(object.layer) &&
                    (!best || c->depth() >= best->depth()))
                    best = c;
    return best;
}

} // namespace

std::optional<std::string> AutomationProbe::Text(const GameObject&) {
    return std::nullopt;
}

std::optional<std::string> AutomationProbe::SpriteName(const GameObject& object) {
    if (auto* r = object.GetComponent<SpriteRenderer>()) {
        std::string name = r->spriteName();
        if (!name.empty())
            return name;
    }
    return std::nullopt;
}

std::optional<Vector2> AutomationProbe::ScreenCentre(const GameObject& object) {
    // A drawn object's middle is the middle of what it draws (its pivot may
    // sit at a corner); anything else is tapped at its position.
    Vector2 world = object.transform().position().xy();
    if (auto* r = object.GetComponent<Renderer>()) {
        Rect local = r->LocalBounds();
        if (local.width > 0 || local.height > 0)
            world = object.transform().TransformPoint(local.center());
    }
    Camera* camera = CameraShowing(object);
    if (camera == nullptr)
        return std::nullopt;
    return camera->WorldToScreenPoint(world);
}

} // namespace engine
