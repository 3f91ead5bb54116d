#include "engine/host/AutomationProbe.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

std::optional<std::string> AutomationProbe::Text(const GameObject& object) {
    // A field answers what was typed, not the placeholder or composition.
    if (auto* field = object.GetComponent<InputField>())
        return field->text();
    if (auto* label = object.GetComponent<engine::Text>())
        return label->text();
    return std::nullopt;
}

std::optional<std::string> AutomationProbe::ShownText(const GameObject& object) {
    if (auto own = Text(object))
        return own;
    // A button's caption lives on a child label.
    for (int i = 0; i < object.childCount(); ++i)
        if (GameObject* child = object.GetChild(i); child && child->activeInHierarchy())
            if (auto inner = ShownText(*child))
                return inner;
    return std::nullopt;
}

std::optional<std::string> AutomationProbe::SpriteName(const GameObject& object) {
    if (auto* image = object.GetComponent<Image>()) {
        std::string name = image->spriteName();
        if (!name.empty())
            return name;
    }
    if (auto* r = object.GetComponent<SpriteRenderer>()) {
        std::string name = r->spriteName();
        if (!name.empty())
            return name;
    }
    return std::nullopt;
}

std::optional<std::string> AutomationProbe::Sound(const GameObject& object) {
    auto* source = object.GetComponent<AudioSource>();
    if (!source || !source->clip())
        return std::nullopt;
    return source->clip()->name() + (source->isPlaying() ? " playing" : " stopped");
}

std::optional<Vector2> AutomationProbe::ScreenCentre(const GameObject& object) {
    if (object.GetComponent<RectTransform>() != nullptr)
        return RectTransform::ScreenCenterOf(object);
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
