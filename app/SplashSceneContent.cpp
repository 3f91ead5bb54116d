// The splash scene: the splash picture and the black image it fades into.
#include "app/Scenes.h"
#include "app/SplashScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFactory.h"

using namespace engine;

// Fade is made after the picture so that it covers it. It starts as black with zero alpha, so the
// tween to opaque black changes nothing but the alpha. Both stretch with the canvas, whatever the
// window's shape.
void BuildSplashScene(Scene&) {
    Canvas* canvas = UiFactory::MakeCanvas("SplashCanvas", 0);
    GameObject* root = &canvas->gameObject();
    Image* picture = UiFactory::MakeImage(root, "Splash", "art/Title/splash", {0, 0}, {1242, 2208});
    picture->rectTransform().StretchToParent();
    Image* fade = UiFactory::MakeImage(root, "Fade", "", {0, 0}, {1242, 2208}, Color(0, 0, 0, 0));
    fade->rectTransform().StretchToParent();
    root->AddComponent<SplashScene>()->fadeImage = fade;
}
