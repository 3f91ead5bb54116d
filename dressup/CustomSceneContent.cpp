// The "Custom" scene: the doll in the upper part of the screen, the save
// button and the hair tools around it, the menu row, the item grid, the
// colour-slider popup, the game's popups, and the thumbnail camera.
#include "ads/BannerHeightPanel.h"
#include "ads/WatchAdForItemPopUpCanvas.h"
#include "app/InGameInfo.h"
#include "app/SceneNames.h"
#include "app/SettingContent.h"
#include "capture/CaptureMgr.h"
#include "catalog/CatalogEnums.h"
#include "catalog/ColorLoader.h"
#include "character/Character.h"
#include "character/CharacterPrefab.h"
#include "dressup/AnaloguePaletteBtn.h"
#include "dressup/ColorAnalogueSettingMgr.h"
#include "dressup/ColorSelectBtn.h"
#include "dressup/CustomCanvas.h"
#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomColorAnalogueSettingPopupCanvas.h"
#include "dressup/CustomColorSelectPalettePanel.h"
#include "dressup/CustomLayout.h"
#include "dressup/CustomMgr.h"
#include "dressup/CustomPartsMenuBtn.h"
#include "dressup/CustomPartsSelectBtn.h"
#include "dressup/CustomSaveBtn.h"
#include "dressup/CustomSaveMgr.h"
#include "dressup/CustomScene.h"
#include "dressup/CustomScrollItemPanel.h"
#include "dressup/RGBProgress.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCache.h"
#include "ui/HistoryBtn.h"
#include "ui/HoverUIMgr.h"
#include "ui/PopUpContent.h"
#include "ui/PopUpLayout.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"
#include "userdata/User.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>

using namespace engine;
using namespace CustomLayout;

namespace {

// The bytes are divided by 255.0f so that each channel lands between 0 and 1: 0xe4 is 228, which
// gives about 0.894. An integer divisor would turn it into 0.
constexpr Color kBackdrop{1.0f, 0xe4 / 255.0f, 0xec / 255.0f, 1};
constexpr Color kFloor{1.0f, 0xd6 / 255.0f, 0xe0 / 255.0f, 1};
// The scene's canvases are kept in order by these numbers: the backdrop is made with -100, the
// editor with 10, and the colour popup with 90, so the popup covers the editor it is opened from.
constexpr int kEditorSortOrder = 10;
constexpr int kColorPopupSortOrder = 90; // below the game's popups
constexpr int kCaptionFont = 34;

Image* Sliced(GameObject* parent, const std::string& name, std::string_view sprite,
              Vector2 position, Vector2 size, Color color = Color::White()) {
    return UiFactory::MakeSliced(parent, name, sprite, position, size, color);
}

Text* Caption(GameObject* parent, const std::string& key, Vector2 position, Vector2 size,
              int fontSize = kCaptionFont, int minFontSize = 18) {
    return UiFactory::MakeCaption(parent, key, position, size, fontSize, minFontSize);
}

// A command of the scene's editor as a button's callback. Buttons hold the
// editor weakly: a tap that arrives after the editor is gone does nothing.
template <class R, class... Args>
std::function<R(Args...)> Command(CustomMgr& editor, R (CustomMgr::*command)(Args...)) {
    // R and Args are deduced from the member pointer, so the closure has exactly the command's
    // signature and a mismatch with the button's callback type shows up when compiling.
    return [self = Ref<CustomMgr>(&editor), command](Args... args) -> R {
        if (CustomMgr* mgr = self.Get())
            return (mgr->*command)(args...);
        // R() also compiles when R is void. For any other type it gives the value-initialised
        // answer, so a command that returns bool answers false once the editor is gone.
        return R();
    };
}

// The world behind the doll: the camera's colour and a soft floor.
Camera* MakeCameras(Scene&, CustomSaveMgr& saveMgr) {
    // Two cameras are made. The main one is returned, because the backdrop has to be attached to
    // it; the thumbnail camera goes only to the save manager.
    GameObject* main = GameObject::Create("Main Camera");
    auto* camera = main->AddComponent<Camera>();
    camera->SetOrthographicSize(11.04f);
    camera->SetBackgroundColor(kBackdrop);

    // Sees only the doll, into a square picture; shown from a save on.
    GameObject* captureObject = GameObject::Create("CaptureCamera");
    captureObject->transform().SetLocalPosition({kThumbnailCentre.x, kThumbnailCentre.y, 0});
    auto* capture = captureObject->AddComponent<Camera>();
    capture->SetOrthographicSize(kThumbnailHalfHeight);
    // Cleared to full transparency, so the thumbnail holds the doll without the backdrop colour of
    // the main camera.
    capture->SetBackgroundColor({0, 0, 0, 0});
    // The layer number is turned into a mask with just that bit set: layer 3 would give 8.
    // BuildCustomScene puts the doll on the same kDollObjectLayer; if the two ever differ, the
    // doll is missing from its thumbnail.
    capture->SetCullingMask(1u << kDollObjectLayer);
    capture->SetDepth(-10);
    // The target is square, so the picture covers as much of the world across as it does upwards,
    // kThumbnailHalfHeight each way from kThumbnailCentre.
    capture->SetTargetTexture(RenderTexture::Create(kThumbnailPixels, kThumbnailPixels));
    // Rendered once per save by the save itself, never by the frame: while it
    // is shown (until the editor is left) it would otherwise draw the doll
    // every frame, at a scale that keeps the doll's cached picture rebuilding.
    capture->SetEnabled(false);
    saveMgr.captureCamera = capture;
    return camera;
}

void MakeBackdrop(Camera& camera) {
    // Drawn by the main camera behind the doll's sorting layer.
    Canvas* canvas = UiFactory::MakeCanvas("BackdropCanvas", -100);
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    canvas->SetSortingLayerName("Default");
    GameObject* root = &canvas->gameObject();
    // One sprite serves for both shapes: squeezed to 700 by 110 it becomes the flat floor, and at
    // 900 by 900 with 55% opacity it is the halo.
    UiFactory::MakeImage(root, "Floor", "art/UI/Custom/base_round", {0, -60}, {700, 110}, kFloor);
    UiFactory::MakeImage(root, "Halo", "art/UI/Custom/base_round", {0, 520}, {900, 900},
                         Color(1, 1, 1, 0.55f));
}

void MakeSwatches(GameObject* root, CustomMgr& editor, CustomCanvas& screen) {
    Image* panel =
        Sliced(root, "SwatchPanel", "art/UI/Frame/panel", kSwatchPanelPos, kSwatchPanelSize);
    panel->gameObject().AddComponent<UiCache>(); // sixteen swatches with rings
    auto* palette = panel->gameObject().AddComponent<CustomColorSelectPalettePanel>();
    screen.selectPaletePanel = palette;
    // The number of swatches follows the colour catalogue, so the layout below is worked out from
    // the count instead of being fixed.
    int count = static_cast<int>(ColorLoader::Instance().GetColorSetting().colorInfos.size());
    // Rounds up, so a last row that is only partly filled still counts. With eight columns, 16
    // colours give 23 / 8 = 2 rows, and a 17th gives 24 / 8 = 3.
    int rows = (count + kSwatchColumns - 1) / kSwatchColumns;
    // Centres the rows on the panel: two rows sit half a step above and half a step below the
    // middle, and a single row sits at 0.
    float top = (rows - 1) * kSwatchStep / 2;
    for (int i = 0; i < count; ++i) {
        // Dividing by 2.0f keeps the half that an even number of columns needs: eight columns run
        // from -3.5 to +3.5 steps. With integer division the block would sit off centre.
        float x = (i % kSwatchColumns - (kSwatchColumns - 1) / 2.0f) * kSwatchStep;
        // The integer division is meant here: it gives the row number, so y changes only when a
        // row is full.
        float y = top - (i / kSwatchColumns) * kSwatchStep;
        Button* swatch =
            UiFactory::MakeButton(&panel->gameObject(), "Swatch" + std::to_string(i),
                                  "art/UI/Custom/base_round", {x, y}, {kSwatchSize, kSwatchSize});
        UiFactory::MakeImage(&swatch->gameObject(), "Ring", "art/UI/Frame/swatch_ring", {0, 0},
                             {kSwatchSize + 14, kSwatchSize + 14});
        auto* btn = swatch->gameObject().AddComponent<ColorSelectBtn>();
        btn->colorBtn = swatch;
        // The colour popup's apply button runs the same DyePart, so a change to that command
        // affects both ways of dyeing.
        btn->onTap = Command(editor, &CustomMgr::DyePart);
    }
}

// Undo and redo of the visit's changes to the doll, as Ctrl+Z and
// Ctrl+Shift+Z do; disabled while there is nothing to undo or redo, or once
// the save has begun.
void MakeHistoryBtns(GameObject* root, CustomMgr& editor) {
    // Each history button takes two callbacks, the command for the tap and a test that says
    // whether it can be used. The test is a plain lambda and not a Command, so it needs a weak
    // reference of its own.
    Ref<CustomMgr> self(&editor);
    HistoryBtn::Create(root, "UndoBtn", "art/UI/Button/undo", kUndoBtnPos, kHistoryBtnSize,
                       Command(editor, &CustomMgr::Undo), [self] {
                           CustomMgr* mgr = self.Get();
                           // A missing editor counts as nothing to undo, which leaves the button
                           // disabled.
                           return mgr && mgr->CanUndo();
                       });
    HistoryBtn::Create(root, "RedoBtn", "art/UI/Button/redo", kRedoBtnPos, kHistoryBtnSize,
                       Command(editor, &CustomMgr::Redo), [self] {
                           CustomMgr* mgr = self.Get();
                           return mgr && mgr->CanRedo();
                       });
}

// A doll as a code on the clipboard, and a pasted code as a new doll.
void MakeDollCodeBtns(GameObject* root, CustomMgr& editor) {
    // Holding the command as a member pointer lets one loop build both buttons. An entry added
    // here needs a command that takes nothing and returns nothing.
    struct Entry {
        const char* name;
        const char* sprite;
        const char* caption;
        Vector2 position;
        void (CustomMgr::*command)();
    };
    // Entry is spelled out for both elements because a range-for cannot deduce a type from bare
    // nested braces.
    for (const Entry& e : {Entry{"CopyCodeBtn", "art/UI/Button/copy_code", "custom_copy_code",
                                 kCopyCodeBtnPos, &CustomMgr::CopyDollCode},
                           Entry{"PasteCodeBtn", "art/UI/Button/paste_code", "custom_paste_code",
                                 kPasteCodeBtnPos, &CustomMgr::PasteDollCode}}) {
        Button* button = UiFactory::MakeButton(root, e.name, e.sprite, e.position, kCodeBtnSize);
        Caption(&button->gameObject(), e.caption, kCodeCaptionPos, kCodeCaptionBox, 26);
        button->onClick.AddListener(Command(editor, e.command));
    }
}

// "Save the doll alone": the studio camera's saver (no capture screen here)
// stores the picture in the gallery and tells the player where it went.
void MakeDollPictureBtn(GameObject* root, CustomMgr& editor) {
    // The saver sits on an object of its own, not under the canvas root, and the editor is given
    // no reference to it here.
    auto* saver = GameObject::Create("DollPictureSaver")->AddComponent<CaptureMgr>();
    saver->gameName = InGameInfo::GameName;
    Button* button = UiFactory::MakeButton(root, "SaveDollPictureBtn", "art/UI/Button/save_doll",
                                           kDollPictureBtnPos, kDollPictureBtnSize);
    button->gameObject().AddComponent<BannerHeightPanel>();
    // Half the button's height down from its centre is the lower edge, and 10 more puts the
    // caption's centre just under it: for a button 100 high, y is -60. The save button's caption
    // is placed the same way.
    Caption(&button->gameObject(), "custom_save_doll_picture", {0, -kDollPictureBtnSize.y / 2 - 10},
            {170, 44});
    button->onClick.AddListener(Command(editor, &CustomMgr::SaveDollPicture));
}

void MakeMenuRow(GameObject* root, CustomMgr& editor) {
    Image* strip = Sliced(root, "MenuRow", "art/UI/Frame/panel", kMenuRowPos,
                          {kMenuRowSize.x - 24, kMenuRowSize.y});
    strip->SetRaycastTarget(true);
    // Eleven buttons of three layers each, still most of the time: one picture.
    strip->gameObject().AddComponent<UiCache>();
    // The margins nest: the strip is 24 narrower than the row and the view another 24 narrower
    // than the strip. For a row 1000 wide that is 976 and 952, so 12 units stay free on each side
    // at each level.
    RectTransform* view = UiFactory::MakeRect(&strip->gameObject(), "MenuView", {0, 0},
                                              {kMenuRowSize.x - 48, kMenuRowSize.y - 12});
    // Clips the buttons to the view, since the content can be wider than the strip.
    view->gameObject().AddComponent<RectMask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = MovementType::Clamped;

    // One full step for each category plus the padding at both ends, so the content grows by
    // itself when a category is added.
    float width = kMenuRowPadding * 2 + kMenuBtnStep * kCustomMenuCategoryCount;
    RectTransform* content =
        UiFactory::MakeRect(&view->gameObject(), "Content", {0, 0}, {width, kMenuRowSize.y - 12});
    // Anchor and pivot are both at the left middle, so at offset 0 the content's left edge meets
    // the view's left edge and the row opens on its first category. Centred, a wide row would open
    // in its middle.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    scroll->SetContent(content);
    for (int i = 0; i < kCustomMenuCategoryCount; ++i) {
        // The loop casts 0 to the count minus one, so the categories with a button must hold
        // exactly those values. The enumerator's name also becomes part of the object name and of
        // the caption key below, so renaming one changes the key that is looked up.
        std::string name(EnumName(static_cast<CustomMenuCategory>(i)));
        // Positions count from the content's centre, hence the minus width / 2; the added 0.5 puts
        // a button in the middle of its step. With padding 10, step 100 and 11 categories the
        // width is 1120, the first button is at -500 and the last at +500.
        float x = kMenuRowPadding + kMenuBtnStep * (i + 0.5f) - width / 2;
        Image* base = Sliced(&content->gameObject(), "MenuBtn_" + name, "art/UI/Frame/button_base",
                             {x, 0}, kMenuBtnSize);
        base->SetRaycastTarget(true);
        auto* button = base->gameObject().AddComponent<Button>();
        button->SetTargetGraphic(base);
        Image* selected = Sliced(&base->gameObject(), "img_selected", "art/UI/Frame/cell_selected",
                                 {0, 0}, kMenuBtnSize);
        // Hidden to begin with. Unlike the icon, this frame is not handed to menuBtn through a
        // field here.
        selected->gameObject().SetActive(false);
        Image* icon = UiFactory::MakeImage(&base->gameObject(), "Icon", "", {0, kMenuIconY},
                                           {kMenuIconBox, kMenuIconBox});
        // Icons of different proportions are fitted into the square box without being stretched.
        icon->SetPreserveAspect(true);
        Caption(&base->gameObject(), "menu_" + name, kMenuCaptionPos, kMenuCaptionBox,
                kMenuCaptionFont, kMenuCaptionMinFont);
        auto* menuBtn = base->gameObject().AddComponent<CustomPartsMenuBtn>();
        menuBtn->iconImage = icon;
        menuBtn->onTap = Command(editor, &CustomMgr::ActiveCategory);
    }
}

// The template every grid cell is a copy of (kept inactive).
GameObject* MakeCellTemplate(GameObject* parent, CustomMgr& editor) {
    Image* bg = Sliced(parent, "CellTemplate", "art/UI/Frame/cell_normal", {0, 0}, kCellSize);
    bg->SetRaycastTarget(true);
    GameObject* cell = &bg->gameObject();
    auto* button = cell->AddComponent<Button>();
    button->SetTargetGraphic(bg);
    Image* thum = UiFactory::MakeImage(cell, "Thum", "", {0, 0}, kThumSize);
    thum->SetPreserveAspect(true);
    // The second layer is a child of the thumbnail and fills its rectangle, so the two pictures of
    // one item share the same box.
    RectTransform* subRect = UiFactory::MakeFullRect(&thum->gameObject(), "PartSub");
    auto* sub = subRect->gameObject().AddComponent<Image>();
    // Kept out of hit testing, so that this layer does not take taps meant for the cell's
    // background, which is the button's target.
    sub->SetRaycastTarget(false);
    sub->SetPreserveAspect(true);
    Image* badge =
        UiFactory::MakeImage(cell, "AdBadge", "art/UI/Frame/ad_badge", kAdBadgePos, kAdBadgeSize);
    badge->SetPreserveAspect(true);
    auto* btn = cell->AddComponent<CustomPartsSelectBtn>();
    btn->button = button;
    btn->bgImage = bg;
    btn->thumImg = thum;
    btn->partSubImg = sub;
    btn->adIconImg = badge;
    btn->onTap = Command(editor, &CustomMgr::TapItem);
    // Unlike onTap, this is not bound to the editor passed in, so it keeps no reference to that
    // instance.
    btn->editedDoll = &CustomMgr::EditedState;
    cell->SetActive(false);
    return cell;
}

void MakeItemGrid(GameObject* root, CustomMgr& editor, CustomCanvas& screen) {
    Image* panel = Sliced(root, "ItemPanel", "art/UI/Frame/panel", kGridPanelPos, kGridPanelSize);
    panel->SetRaycastTarget(true);
    Image* view =
        UiFactory::MakeImage(&panel->gameObject(), "ItemGrid", "", {0, 0},
                             {kGridPanelSize.x - 30, kGridPanelSize.y - 30}, Color(1, 1, 1, 0));
    view->SetRaycastTarget(true); // the gaps between cells drag the grid too
    auto* list = view->gameObject().AddComponent<RecyclingListView>();
    // The cells slide as one picture while the grid scrolls; it is built again
    // only when cells are refilled (a row scrolls in) or one changes.
    view->gameObject().AddComponent<RectMask>();
    RectTransform* content = UiFactory::MakeRect(&view->gameObject(), "Content", {0, 0}, {0, 0});
    content->gameObject().AddComponent<UiCache>();
    list->SetContent(content);
    // The template hangs under the panel, outside the list's content, so the content holds no
    // object that is not a live cell.
    list->SetCellTemplate(MakeCellTemplate(&panel->gameObject(), editor));
    list->SetCellSize(kCellSize);
    list->SetSpacing(kCellSpacing);
    list->SetColumns(kGridColumns);
    // Whatever width the columns and gaps leave over is split between the two sides. With a panel
    // 1000 wide, four cells of 220 and gaps of 10, that is (1000 - 30 - 880 - 30) / 2 = 30. The 30
    // taken off first is the view's own margin above, and the two must change together.
    float side =
        (kGridPanelSize.x - 30 - kGridColumns * kCellSize.x - (kGridColumns - 1) * kCellSpacing.x) /
        2;
    list->SetPadding({side, side, kGridPadding, kGridPadding});
    list->movementType = MovementType::Elastic;
    auto* items = panel->gameObject().AddComponent<CustomScrollItemPanel>();
    // Has to be set before the panel's Init runs, because Init attaches its fill listener only
    // when there is a list.
    items->recycleScrollRect = list;
    screen.scrolItemPanel = items;
    screen.itemScrollRect = list;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, float y, Color tint) {
    return UiFactory::MakeSlider(parent, name, {0, y}, kSliderSize, tint);
}

CustomColorAnalogueSettingPopupCanvas* MakeColorPopup(CustomMgr& editor) {
    GameObject* root = PopUpLayout::MakeCanvasObject("ColorPopupCanvas", kColorPopupSortOrder);
    PopUpLayout::MakeBlocker(root);
    RectTransform* panel = PopUpLayout::MakePanel(root, {0, 0}, kColorPopupSize);
    GameObject* p = &panel->gameObject();
    Text* title = PopUpLayout::MakeTitle(p, {0, kColorPopupSize.y / 2 - 100}, {800, 90});
    auto* translate = title->gameObject().AddComponent<TranslateLabel>();
    translate->text = title;
    // The key has the same form as the captions of the menu row, "menu_" and a category name, so
    // the title and that menu button share one text.
    translate->key = "menu_hair";
    // A soft lilac behind the preview, so that white and pale dyes read.
    Image* previewBg = Sliced(p, "PreviewBg", "art/UI/Frame/cell_normal", kColorPreviewPos,
                              kColorPreviewBox + Vector2{40, 40}, {0.84f, 0.8f, 0.92f, 1});
    (void)previewBg;
    Image* preview = UiFactory::MakeImage(p, "Preview", "", kColorPreviewPos, kColorPreviewBox);
    preview->SetPreserveAspect(true);

    auto* progress = p->AddComponent<RGBProgress>();
    const struct {
        const char* name;
        const char* letter;
        Color tint;
    } channels[] = {{"R", "R", {0.98f, 0.44f, 0.57f, 1}},
                    {"G", "G", {0.45f, 0.8f, 0.55f, 1}},
                    {"B", "B", {0.5f, 0.66f, 0.98f, 1}}};
    // Both arrays follow the order of the channel table: 0 is red, 1 green, 2 blue. The
    // assignments after the loop rely on it, so reordering the table alone would connect the
    // sliders to the wrong channels.
    Slider* sliders[3];
    Text* values[3];
    for (int i = 0; i < 3; ++i) {
        // The rows go downwards from kSliderTop: with a top of 100 and a step of 90 they are at
        // 100, 10 and -80. The letter, slider and value of a channel share the same y.
        float y = kSliderTop - i * kSliderStep;
        UiFactory::MakeText(p, std::string(channels[i].name) + "Letter", channels[i].letter,
                            {-410, y}, {70, 70}, 44, UiFactory::kInk);
        sliders[i] = MakeSlider(p, std::string(channels[i].name) + "Slider", y, channels[i].tint);
        values[i] = UiFactory::MakeText(p, std::string(channels[i].name) + "Value", "255", {430, y},
                                        {110, 70}, 40, UiFactory::kInk);
    }
    progress->rSlider = sliders[0];
    progress->gSlider = sliders[1];
    progress->bSlider = sliders[2];
    progress->rText = values[0];
    progress->gText = values[1];
    progress->bText = values[2];

    // The popup component sits on the canvas root, while RGBProgress sits on the panel inside it;
    // the popup reaches the sliders through rgbProgress.
    auto* popup = root->AddComponent<CustomColorAnalogueSettingPopupCanvas>();
    popup->thumImg = preview;
    popup->rgbProgress = progress;
    popup->onApply = Command(editor, &CustomMgr::DyePart);
    popup->closeBtn = PopUpLayout::MakeIconButton(
        p, "CloseBtn", "art/UI/Button/close", {PopUpLayout::kNoButtonX, kPopupBtnY}, "word_close");
    popup->changeBtn = PopUpLayout::MakeIconButton(
        p, "ChangeBtn", "art/UI/Button/yes", {PopUpLayout::kYesButtonX, kPopupBtnY}, "word_apply");
    return popup;
}

} // namespace

// Builds the scene from the shared parts outwards: the user and slot first, then the managers on
// the canvas root, the cameras and the doll, and last the widgets, which take the editor or the
// screen as arguments and fill in their fields.
void BuildCustomScene(Scene& scene) {
    // The per-run User normally lives on the application object; a start
    // straight into the editor still needs one that outlives this scene.
    User* user = User::Instance();
    if (!user) {
        GameObject* holder = GameObject::Create("User");
        SceneManager::DontDestroyOnLoad(holder);
        user = holder->AddComponent<User>();
    }
    // Comes before the editor component is added, so the requested slot is already in the user's
    // data whenever the editor reads it.
    CustomSceneSetup::ApplyRequestedSlot(*user);
    // Done before the doll is created, so that its sorting layer exists by then.
    CharacterPrefab::EnsureSortingLayer();

    Canvas* canvas = UiFactory::MakeCanvas("CustomCanvas", kEditorSortOrder);
    GameObject* root = &canvas->gameObject();
    auto* mgr = root->AddComponent<CustomMgr>();
    auto* screen = root->AddComponent<CustomCanvas>();
    auto* saveMgr = root->AddComponent<CustomSaveMgr>();
    auto* colorMgr = root->AddComponent<ColorAnalogueSettingMgr>();
    root->AddComponent<HoverUIMgr>();
    // These references are filled in only after AddComponent has returned, so code that a
    // component runs while it is being added cannot count on them.
    mgr->customCanvas = screen;
    mgr->saveMgr = saveMgr;
    mgr->colorAnalogueSettingMgr = colorMgr;

    Camera* camera = MakeCameras(scene, *saveMgr);
    MakeBackdrop(*camera);

    CharacterPrefabSettings dollSettings;
    // The prefab takes its layer from these settings when it is created, and the thumbnail camera
    // finds the doll by that layer.
    dollSettings.objectLayer = kDollObjectLayer;
    Character* doll = CharacterPrefab::Create(nullptr, dollSettings);
    // The doll has no parent, so its position and scale are in world units, unlike the canvas
    // offsets used for the buttons.
    doll->transform().SetLocalPosition({kDollPosition.x, kDollPosition.y, 0});
    doll->transform().SetLocalScale({kDollScale, kDollScale, 1});
    auto* chars = doll->gameObject().AddComponent<CustomCharacterMgr>();
    chars->character = doll;

    Button* save =
        UiFactory::MakeButton(root, "SaveBtn", "art/UI/Button/save", kSaveBtnPos, kSaveBtnSize);
    save->gameObject().AddComponent<CustomSaveBtn>()->onTap = Command(*mgr, &CustomMgr::AskToSave);
    // Below the ad banner while it shows, back up when ads are off.
    save->gameObject().AddComponent<BannerHeightPanel>();
    Caption(&save->gameObject(), "word_save", {0, -kSaveBtnSize.y / 2 - 10}, {200, 50});

    Button* palette = UiFactory::MakeButton(root, "PaletteBtn", "art/UI/Button/palette",
                                            kPaletteBtnPos, kPaletteBtnSize);
    auto* paletteBtn = palette->gameObject().AddComponent<AnaloguePaletteBtn>();
    // The component gets the button itself as well as the command, where the code and picture
    // buttons add their command to onClick directly.
    paletteBtn->button = palette;
    paletteBtn->onTap = Command(*mgr, &CustomMgr::OpenPalette);
    screen->analoguePaletteBtn = paletteBtn;

    Button* setting = MakeSettingOpenBtn(root, "SettingBtn", kSettingBtnPos, kSettingBtnSize);
    setting->gameObject().AddComponent<BannerHeightPanel>();

    MakeHistoryBtns(root, *mgr);
    MakeDollCodeBtns(root, *mgr);
    MakeDollPictureBtn(root, *mgr);
    MakeSwatches(root, *mgr, *screen);
    MakeMenuRow(root, *mgr);
    MakeItemGrid(root, *mgr, *screen);
    colorMgr->popupCanvas = MakeColorPopup(*mgr);
    // The ad popup joins the canvas that BuildPopUps returns, so the shared popups have to be
    // built first.
    WatchAdForItemPopUpCanvas::AddTo(*BuildPopUps());
    BuildSettingScreen();
}

namespace CustomSceneSetup {

namespace {
// -1 means that no slot was asked for. The value waits here because Setup reads the options before
// the scene is built, when there may be no User to store it in.
int requestedSlot = -1;
}

GameOption SlotOption() {
    return {kSlotOption, "With --scene Custom: the doll slot to edit (a new doll when it is empty)",
            false};
}

// Without the option there is nothing to check and the answer is true. Each refusal prints its
// reason, asks the application to quit with code 2 and leaves requestedSlot as it was.
bool Setup(const HostSettings& settings) {
    std::string text = settings.GameOption(kSlotOption);
    if (text.empty())
        return true;
    std::string scene = settings.scene;
    // Lowercased on a copy, so "Custom" and "CUSTOM" are both accepted. The lambda takes an
    // unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(scene.begin(), scene.end(), scene.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scene != "custom") {
        std::fprintf(stderr, "wendle: --slot chooses the doll the dress-up editor opens, so it "
                             "goes with --scene Custom\n");
        engine::Application::Quit(2);
        return false;
    }
    int slot = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slot);
    // The whole text must be the number. For "3x" from_chars reads 3 and stops at the x, so only
    // the end check refuses it; "-1" parses and is caught by the sign test; a number too large for
    // int comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || slot < 0) {
        std::fprintf(stderr, "wendle: --slot wants a slot number from 0, not '%s'\n", text.c_str());
        engine::Application::Quit(2);
        return false;
    }
    requestedSlot = slot;
    return true;
}

void ApplyRequestedSlot(User& user) {
    if (requestedSlot < 0)
        return;
    user.curCharSlot = requestedSlot;
    // Cleared after use: with --slot 4 the first build sets slot 4, and later builds return at the
    // test above and keep the slot the user has by then.
    requestedSlot = -1;
}

} // namespace CustomSceneSetup
