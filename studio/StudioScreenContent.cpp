// The studio screen: for now only the trash band along the bottom.
#include "studio/StudioScreenContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioEnterCanvas.h"
#include "studio/StudioObjectTrashPanel.h"
#include "ui/UiFactory.h"

using namespace engine;

StudioScreenParts BuildStudioScreen() {
    Canvas* canvas = UiFactory::MakeCanvas("StudioCanvas", 20);
    GameObject* root = &canvas->gameObject();
    auto* screen = root->AddComponent<StudioCanvas>();
    Image* band = UiFactory::MakeImage(root, "TrashPanel", "", {0, -960}, {1242, 220},
                                       Color(0.9f, 0.3f, 0.35f, 0.55f));
    band->SetRaycastTarget(false);
    auto* trash = band->gameObject().AddComponent<StudioObjectTrashPanel>();
    screen->trashPanel = trash;

    Canvas* noticeCanvas = UiFactory::MakeCanvas("StudioEnterCanvas", 30);
    auto* notice = noticeCanvas->gameObject().AddComponent<StudioEnterCanvas>();
    return {screen, notice};
}
