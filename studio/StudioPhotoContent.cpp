// The stage's photo element, the gallery loader and the desktop's picker.
#include "studio/StudioPhotoContent.h"

#include "app/InGameInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "studio/GalleryImageLoader.h"
#include "studio/GalleryPickerCanvas.h"
#include "studio/LocalPathImage.h"
#include "studio/StudioPhotoDrop.h"
#include "studio/StudioPictureImport.h"
#include "ui/PopUpLayout.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace {

// Over the capture screen (70), under the popups (100).
constexpr int kPickerSortOrder = 95;
// The layout is fixed by hand in canvas units: the view takes 1580 of the panel's 1900 height, and
// the title, the close button and the folder line fit in the strip above it. Changing one of these
// sizes means checking the others.
constexpr Vector2 kPanelSize{1160, 1900};
constexpr Vector2 kTitlePos{0, 840}, kTitleSize{900, 110};
constexpr Vector2 kCloseBtnPos{490, 850}, kCloseBtnSize{120, 120};
constexpr Vector2 kFolderPos{0, 755}, kFolderSize{1060, 60};
constexpr Vector2 kViewPos{0, -70}, kViewSize{1080, 1580};
constexpr Vector2 kCellSize{340, 340}, kCellSpacing{20, 20};
constexpr Vector2 kThumSize{310, 310};
constexpr int kColumns = 3;
constexpr Color kCellBacking{0.96f, 0.93f, 0.97f, 1};

// Hands back the picker complete but closed, since its root is switched off at the end. The
// component gets its parts through its fields (closeBtn, folderText, listTr, cellTemplate,
// emptyText), so a part that is replaced here must be assigned again too.
GalleryPickerCanvas* MakePicker() {
    GameObject* root = PopUpLayout::MakeCanvasObject("GalleryPickerCanvas", kPickerSortOrder);
    PopUpLayout::MakeBlocker(root);
    auto* picker = root->AddComponent<GalleryPickerCanvas>();
    picker->album = InGameInfo::GameName;
    RectTransform* panel = PopUpLayout::MakePanel(root, {0, 0}, kPanelSize);
    GameObject* p = &panel->gameObject();
    Text* title = PopUpLayout::MakeTitle(p, kTitlePos, kTitleSize);
    title->gameObject().AddComponent<TranslateLabel>()->key = "gallery_picker_title";
    picker->closeBtn =
        UiFactory::MakeButton(p, "CloseBtn", "art/UI/Button/close", kCloseBtnPos, kCloseBtnSize);
    picker->folderText =
        UiFactory::MakeText(p, "Folder", "", kFolderPos, kFolderSize, 32, UiFactory::kPanelLine);
    picker->folderText->SetBestFit(true, 20, 32);

    // Alpha 0 keeps the view invisible, while its raycast target still catches a drag that starts
    // in a gap between cells.
    Image* view = UiFactory::MakeImage(p, "View", "", kViewPos, kViewSize, Color(1, 1, 1, 0));
    view->SetRaycastTarget(true);
    view->gameObject().AddComponent<RectMask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = MovementType::Elastic;
    RectTransform* list =
        UiFactory::MakeRect(&view->gameObject(), "List", {0, 0}, {kViewSize.x, 0});
    // Anchors and pivot sit on the view's top edge, so the list, which starts 0 high, grows
    // downwards as cells arrive and its first row stays at the top.
    list->SetAnchors({0.5f, 1}, {0.5f, 1});
    list->SetPivot({0.5f, 1});
    auto* grid = list->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = kCellSize;
    grid->spacing = kCellSpacing;
    grid->columns = kColumns;
    // What the columns leave of the width is split between both sides: 1080 - 3 * 340 - 2 * 20 =
    // 20, so 10 each. More columns or wider cells would make this negative.
    const float side = (kViewSize.x - kColumns * kCellSize.x - (kColumns - 1) * kCellSpacing.x) / 2;
    grid->padding = {side, side, 20, 20};
    auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
    // The width stays at the view's 1080, which the side padding was worked out from; the height
    // follows the rows.
    fit->horizontalFit = FitMode::Unconstrained;
    fit->verticalFit = FitMode::PreferredSize;
    scroll->SetContent(list);
    picker->listTr = list;

    // The cell: a backing that is the button, the picture inside it.
    Image* cell = UiFactory::MakeImage(p, "CellTemplate", "", {0, 0}, kCellSize, kCellBacking);
    cell->SetRaycastTarget(true);
    auto* button = cell->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(cell);
    Image* thum =
        UiFactory::MakeImage(&cell->gameObject(), "Thum", "", {0, 0}, kThumSize, Color(1, 1, 1, 0));
    // A picture of another shape keeps its proportions inside the 310 square, and presses go past
    // it to the cell, which is the button.
    thum->SetPreserveAspect(true);
    thum->SetRaycastTarget(false);
    // The template hangs on the panel, outside the list, and stays inactive, so it does not show
    // up as a cell itself.
    cell->gameObject().SetActive(false);
    picker->cellTemplate = &cell->gameObject();

    picker->emptyText = PopUpLayout::MakeBody(p, {0, 0}, {900, 300});
    root->SetActive(false);
    return picker;
}

} // namespace

// Loader, photo and drop share the PhotoDisplay object and are linked here: the photo gets the
// loader and the picture, the drop gets the photo. The returned pointers let the scene builder
// connect the photo button to the same photo.
StudioPhotoParts BuildStudioPhoto(GameObject* stage) {
    RectTransform* display = UiFactory::MakeFullRect(stage, "PhotoDisplay");
    GameObject* d = &display->gameObject();
    auto* loader = d->AddComponent<GalleryImageLoader>();
    loader->pickerCanvas = MakePicker();
    // Shown at its own size, one texture pixel a canvas unit, centred.
    Image* picture = UiFactory::MakeImage(d, "Photo", "", {0, 0}, {1, 1});
    // The picture takes no presses and starts hidden, as its 1×1 size is just a placeholder until
    // there is a photo.
    picture->SetRaycastTarget(false);
    picture->gameObject().SetActive(false);
    auto* photo = d->AddComponent<LocalPathImage>();
    photo->galleryImageLoader = loader;
    photo->targetImage = picture;
    auto* drop = d->AddComponent<StudioPhotoDrop>();
    drop->photo = photo;
    // A picture the game saved brings back what it shows.
    drop->tryImport = [](const std::vector<uint8_t>& png) {
        // The answer decides the file's fate: true ends the drop's handling, false lets the same
        // file be loaded as a photo.
        return StudioPictureImport::TryImport(png);
    };
    return {photo, drop};
}
