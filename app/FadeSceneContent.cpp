// The transition scene: one full-screen cover above everything.
#include "app/FadeOverlay.h"
#include "app/FadeScene.h"
#include "app/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace {
// Sort order of the cover's canvas.
constexpr int kFadeSortOrder = 1000;
}

void BuildFadeScene(Scene&) {
    Canvas* canvas = UiFactory::MakeCanvas("FadeCanvas", kFadeSortOrder);
    RectTransform* rect = UiFactory::MakeFullRect(&canvas->gameObject(), "FadeScene");
    // One material is shared by the overlay that draws from it and the FadeScene that tweens its
    // ratios and offset; with two separate ones the cover would stay still.
    auto material = Material::Make("Transition/SubTex");
    auto* overlay = rect->gameObject().AddComponent<FadeOverlay>();
    overlay->SetMaterial(material);
    rect->gameObject().AddComponent<FadeScene>()->fadeMaterial = material;
}
