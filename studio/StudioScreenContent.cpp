// The studio screen: the item panel along the bottom (tabs over pages of
// entries), the buttons around the stage, the trash band and the notice.
#include "studio/StudioScreenContent.h"

#include "ads/BannerHeightPanel.h"
#include "app/SettingContent.h"
#include "capture/CaptureScreenContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioCharacterScrollPanel.h"
#include "studio/StudioEnterCanvas.h"
#include "studio/StudioMainCategoryBtn.h"
#include "studio/StudioMgr.h"
#include "studio/StudioObjectTrashPanel.h"
#include "studio/StudioPhotoDrop.h"
#include "studio/StudioResetBtn.h"
#include "studio/StudioScreenLayout.h"
#include "studio/StudioScrollAddCharacterPanel.h"
#include "studio/StudioScrollBasePanel.h"
#include "studio/StudioScrollBgItemPanel.h"
#include "studio/StudioScrollCharacterItemPanel.h"
#include "studio/StudioScrollMainPanel.h"
#include "ui/HistoryBtn.h"
#include "ui/PopUpLayout.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

#include <string>

using namespace engine;
using namespace StudioScreenLayout;

namespace {

// Channels are written as bytes and scaled to 0..1; 0xad is 173, so 173 / 255 is about 0.68.
constexpr Color kTrashTint{1.0f, 0xad / 255.0f, 0xad / 255.0f, 0.82f};
constexpr Color kDollBackdrop{0xf6 / 255.0f, 0xee / 255.0f, 0xf8 / 255.0f, 1};
constexpr int kTabCaptionFont = 28;
constexpr int kNewDollCaptionFont = 44;
constexpr int kTrashHintFont = 44;

// The enumerator's own name goes into object names, the tab icon's path and the caption's
// translation key. Renaming an enumerator therefore also means renaming its icon and its text key.
std::string Name(StudioMenuCategory c) {
    return std::string(EnumName(c));
}

// A tab: its icon and caption on a button base, and the open-tab mark.
void MakeTab(GameObject* row, StudioMenuCategory category, float x) {
    Image* base = UiFactory::MakeSliced(row, "Tab_" + Name(category), "art/UI/Frame/button_base",
                                        {x, 0}, kTabSize);
    base->SetRaycastTarget(true);
    auto* button = base->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(base);
    Image* mark = UiFactory::MakeSliced(&base->gameObject(), "img_selected",
                                        "art/UI/Frame/cell_selected", {0, 0}, kTabSize);
    // The mark starts hidden and is handed to the tab as selectObj below. It is made before the
    // icon and the caption, so those are drawn over it.
    mark->gameObject().SetActive(false);
    Image* icon =
        UiFactory::MakeImage(&base->gameObject(), "Icon", "art/UI/StudioTab/" + Name(category),
                             kTabIconPos, kTabIconSize);
    icon->SetPreserveAspect(true);
    UiFactory::MakeCaption(&base->gameObject(), "studio_tab_" + Name(category), kTabCaptionPos,
                           kTabCaptionSize, kTabCaptionFont);
    // The tab knows its category but has no action yet; WirePanel sets onTap once the whole panel
    // stands.
    auto* tab = base->gameObject().AddComponent<StudioMainCategoryBtn>();
    tab->menuCategory = category;
    tab->selectObj = &mark->gameObject();
    tab->button = button;
}

// The page's scroll view: a see-through view (its gaps drag the list too)
// that clips its list.
ScrollRect* MakeView(GameObject* page, bool sideways) {
    Image* view = UiFactory::MakeImage(page, "View", "", {0, 0}, kPageSize, Color(1, 1, 1, 0));
    view->SetRaycastTarget(true);
    view->gameObject().AddComponent<RectMask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    // One axis or the other, not both: the doll page asks for sideways, the item pages for up and
    // down. The caller still has to make a list and pass it to SetContent.
    scroll->horizontal = sideways;
    scroll->vertical = !sideways;
    scroll->movementType = MovementType::Elastic;
    return scroll;
}

// A catalogue entry template: the backing (the button), the picture, the ad mark.
template <class Entry>
Entry* MakeItemTemplate(GameObject* page) {
    // Entry may be any type with the fields btn, bgImg, thumImg and adIconObj, which lets the
    // background page use its own entry class with the same look. The backing is both the button's
    // graphic and the entry's bgImg.
    Image* bg = UiFactory::MakeSliced(page, "EntryTemplate", "art/UI/Frame/cell_normal", {0, 0},
                                      kItemCellSize);
    bg->SetRaycastTarget(true);
    auto* button = bg->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(bg);
    Image* thum = UiFactory::MakeImage(&bg->gameObject(), "Thum", "", {0, 0}, kItemThumBox);
    thum->SetPreserveAspect(true);
    Image* badge = UiFactory::MakeImage(&bg->gameObject(), "AdBadge", "art/UI/Frame/ad_badge",
                                        kAdBadgePos, kAdBadgeSize);
    badge->SetPreserveAspect(true);
    auto* entry = bg->gameObject().AddComponent<Entry>();
    entry->btn = button;
    entry->bgImg = bg;
    entry->thumImg = thum;
    entry->adIconObj = &badge->gameObject();
    // Inactive, so the template itself is not seen on the page; it is there to be copied.
    bg->gameObject().SetActive(false);
    return entry;
}

// Builds a closed page with an empty list and one entry template. Page sets the page's class,
// while category sets its name, its menuCategory and the entry type, so the two arguments have to
// be chosen together by the caller.
template <class Page>
Page* MakeItemPage(GameObject* panel, StudioMenuCategory category) {
    RectTransform* pageRect =
        UiFactory::MakeRect(panel, "Page_" + Name(category), kPagePos, kPageSize);
    auto* page = pageRect->gameObject().AddComponent<Page>();
    page->menuCategory = category;
    ScrollRect* scroll = MakeView(&pageRect->gameObject(), false);
    RectTransform* list =
        UiFactory::MakeRect(&scroll->gameObject(), "List", {0, 0}, {kPageSize.x, 0});
    // Hung from the view's top edge with the pivot there too, so the list grows downwards from
    // height 0 and the first row stays in place.
    list->SetAnchors({0.5f, 1}, {0.5f, 1});
    list->SetPivot({0.5f, 1});
    auto* grid = list->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = kItemCellSize;
    grid->spacing = kItemCellSpacing;
    grid->columns = kItemColumns;
    // Centres the columns by sharing the leftover width between both sides. For example, a 1100
    // wide page with 4 columns of 250 and gaps of 20 leaves 1100 - 1000 - 60 = 40, so 20 a side.
    float side =
        (kPageSize.x - kItemColumns * kItemCellSize.x - (kItemColumns - 1) * kItemCellSpacing.x) /
        2;
    grid->padding = {side, side, kItemPadding, kItemPadding};
    auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
    // The width must stay the page's, because the side padding was computed from it; the height is
    // fitted to the rows.
    fit->horizontalFit = FitMode::Unconstrained;
    fit->verticalFit = FitMode::PreferredSize;
    scroll->SetContent(list);
    // The page gets the list as the parent for its entries, while the template made next hangs on
    // the page itself, outside the grid.
    page->parentTr = list;
    // Chosen by category, not by the Page type: the background's entries are
    // StudioScrollBgItemPanel, those of the other item pages the plain base entry.
    if (category == StudioMenuCategory::bg)
        page->studioScrollBaseItemPanel =
            MakeItemTemplate<StudioScrollBgItemPanel>(&pageRect->gameObject());
    else
        page->studioScrollBaseItemPanel =
            MakeItemTemplate<StudioScrollBaseItemPanel>(&pageRect->gameObject());
    // Both page builders leave their page switched off, so a page is not visible until something
    // opens it.
    pageRect->gameObject().SetActive(false);
    return page;
}

// A doll entry template: the doll's picture (the button that places it), its
// name, and edit, rename and delete.
StudioScrollCharacterItemPanel* MakeDollTemplate(GameObject* page) {
    // Unlike an item entry, the cell's backing is not the button here: btn is the picture, so a
    // press on the name or the margin does not place the doll. The backing still catches that
    // press.
    Image* bg = UiFactory::MakeSliced(page, "DollTemplate", "art/UI/Frame/cell_normal", {0, 0},
                                      kDollCellSize);
    bg->SetRaycastTarget(true);
    GameObject* cell = &bg->gameObject();
    // Made before the picture's button, at the same place and size, so it lies behind the doll.
    UiFactory::MakeImage(cell, "ThumBackdrop", "art/UI/Custom/base_round", kDollThumPos,
                         kDollThumSize, kDollBackdrop);
    Button* place = UiFactory::MakeButton(cell, "Thum", "", kDollThumPos, kDollThumSize);
    Text* name = UiFactory::MakeText(cell, "NameText", "", kDollNamePos, kDollNameSize,
                                     kDollNameFont, UiFactory::kInk);
    name->SetFont(TextDataContainer::FontFamily(true));
    // A long name shrinks to fit its box, from kDollNameFont down to 22.
    name->SetBestFit(true, 22, kDollNameFont);
    // The three buttons share one height and size and differ in x: one step left, the middle, one
    // step right.
    auto button = [cell](const char* objName, const char* sprite, float x) {
        return UiFactory::MakeButton(cell, objName, sprite, {x, kDollBtnY}, kDollBtnSize);
    };
    auto* entry = cell->AddComponent<StudioScrollCharacterItemPanel>();
    entry->btn = place;
    entry->bgImg = bg;
    // The cast is unchecked: it relies on MakeButton giving its button an Image as target graphic.
    // The doll's picture and the button's graphic are thus the same element.
    entry->thumImg = static_cast<Image*>(place->targetGraphic());
    entry->nameText = name;
    entry->editBtn = button("EditBtn", "art/UI/Button/edit", -kDollBtnStep);
    entry->setNameBtn = button("RenameBtn", "art/UI/Button/rename", 0);
    entry->removeBtn = button("DeleteBtn", "art/UI/Button/delete", kDollBtnStep);
    cell->SetActive(false);
    return entry;
}

// The doll page is the item page turned on its side: one row that scrolls sideways, with the
// new-doll entry made here as a real cell and the dolls' template kept apart.
StudioCharacterScrollPanel* MakeDollPage(GameObject* panel) {
    RectTransform* pageRect = UiFactory::MakeRect(
        panel, "Page_" + Name(StudioMenuCategory::character), kPagePos, kPageSize);
    auto* page = pageRect->gameObject().AddComponent<StudioCharacterScrollPanel>();
    page->menuCategory = StudioMenuCategory::character;
    ScrollRect* scroll = MakeView(&pageRect->gameObject(), true);
    RectTransform* list =
        UiFactory::MakeRect(&scroll->gameObject(), "List", {0, 0}, {0, kPageSize.y});
    // Fixed to the view's left edge with the pivot there, so the row grows to the right from width
    // 0 and its first cell stays at the left.
    list->SetAnchors({0, 0.5f}, {0, 0.5f});
    list->SetPivot({0, 0.5f});
    auto* row = list->gameObject().AddComponent<LinearLayoutGroup>();
    row->axis = LayoutAxis::Horizontal;
    row->spacing = kDollCellSpacing;
    // The last two values centre the cells in the page's height: a 460 high page with 400 high
    // cells would get 30 above and 30 below.
    row->padding = {kDollPadding, kDollPadding, (kPageSize.y - kDollCellSize.y) / 2,
                    (kPageSize.y - kDollCellSize.y) / 2};
    auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
    // The reverse of the item pages: the width follows the number of cells, while the height keeps
    // the page's, on which the padding depends.
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::Unconstrained;
    scroll->SetContent(list);
    page->parentTr = list;

    // The new-doll entry leads the row; the dolls follow it.
    Image* add = UiFactory::MakeSliced(&list->gameObject(), "NewDoll", "art/UI/Frame/cell_normal",
                                       {0, 0}, kDollCellSize);
    add->SetRaycastTarget(true);
    auto* addButton = add->gameObject().AddComponent<Button>();
    addButton->SetTargetGraphic(add);
    Image* plus = UiFactory::MakeImage(&add->gameObject(), "Icon", "art/UI/Button/new_doll",
                                       kNewDollIconPos, kNewDollIconSize);
    plus->SetPreserveAspect(true);
    UiFactory::MakeCaption(&add->gameObject(), "word_new_doll", kNewDollCaptionPos,
                           kNewDollCaptionSize, kNewDollCaptionFont);
    // This entry is visible from the start and is not a copy of the doll template, so WirePanel
    // has to reach it through addCharacterPanel to give it its action.
    auto* addEntry = add->gameObject().AddComponent<StudioScrollAddCharacterPanel>();
    addEntry->btn = addButton;
    addEntry->bgImg = add;
    page->addCharacterPanel = addEntry;

    // Kept on the page rather than in the list, where it would sit among the row's cells.
    page->studioScrollBaseItemPanel = MakeDollTemplate(&pageRect->gameObject());
    pageRect->gameObject().SetActive(false);
    return page;
}

// Builds the frame first, then the tabs, then the pages, so the later ones are drawn over the
// frame. Nothing in the panel reacts to a tap until WirePanel has run.
StudioScrollMainPanel* MakeItemPanel(GameObject* root) {
    RectTransform* panelRect = UiFactory::MakeRect(root, "ItemPanel", kPanelShownPos, kPanelSize);
    GameObject* panel = &panelRect->gameObject();
    // The frame catches taps, so nothing under the panel is pressed through it.
    Image* frame = UiFactory::MakeSliced(panel, "Frame", "art/UI/Frame/panel", {0, 0},
                                         {kPanelSize.x - 16, kPanelSize.y});
    frame->SetRaycastTarget(true);
    auto* main = panel->AddComponent<StudioScrollMainPanel>();

    GameObject* tabs =
        &UiFactory::MakeRect(panel, "Tabs", {0, kTabRowY}, {kPanelSize.x, kTabSize.y})
             ->gameObject();
    // Spreads the tabs evenly around the middle. With 7 categories the first stands at (0 - 3) *
    // kTabStep, the fourth at 0 and the last at 3 * kTabStep; dividing by 2.0f keeps the half step
    // an even count needs. The cast expects the enumerators to run from 0 without gaps.
    for (int i = 0; i < kStudioMenuCategoryCount; ++i)
        MakeTab(tabs, static_cast<StudioMenuCategory>(i),
                (i - (kStudioMenuCategoryCount - 1) / 2.0f) * kTabStep);

    // The tabs come from the category count, but the pages are listed by hand, so a new category
    // needs a line here or its tab has no page. The braces make the pages in the order written.
    main->studioScrollBasePanels = {
        MakeDollPage(panel),
        MakeItemPage<StudioBgScrollPanel>(panel, StudioMenuCategory::bg),
        MakeItemPage<StudioStickerScrollPanel>(panel, StudioMenuCategory::sticker),
        MakeItemPage<StudioSpeechbubbleScrollPanel>(panel, StudioMenuCategory::speechbubble),
        MakeItemPage<StudioLumioScrollPanel>(panel, StudioMenuCategory::lumio),
        MakeItemPage<StudioPetstickerScrollPanel>(panel, StudioMenuCategory::petsticker),
        MakeItemPage<StudioChrismasScrollPanel>(panel, StudioMenuCategory::christmas),
    };
    return main;
}

// Undo, redo (left) and reset (right) along the top, below the ad banner.
GameObject* MakeTopRow(GameObject* root, StudioCanvas& screen, StudioPhotoBtn*& photoBtn,
                       Ref<StudioMgr> studio) {
    // Fills in the screen's setting and camera buttons, gives the photo button back through
    // photoBtn, and returns the reset button's object, which the caller stores as trashBtn.
    // BannerHeightPanel sits on the row, so the buttons inside move with it.
    RectTransform* row = UiFactory::MakeRect(root, "TopRow", kTopRowPos, {1242, kResetBtnSize.y});
    row->gameObject().AddComponent<BannerHeightPanel>();
    GameObject* r = &row->gameObject();
    // The first callback does the step and answers whether it worked, the second whether a step is
    // available. Both test the Ref first, so without a StudioMgr they answer false.
    HistoryBtn::Create(
        r, "UndoBtn", "art/UI/Button/undo", kUndoBtnPos, kHistoryBtnSize,
        [studio] { return studio && studio->Undo(); },
        [studio] { return studio && studio->CanUndo(); });
    HistoryBtn::Create(
        r, "RedoBtn", "art/UI/Button/redo", kRedoBtnPos, kHistoryBtnSize,
        [studio] { return studio && studio->Redo(); },
        [studio] { return studio && studio->CanRedo(); });
    Button* reset = UiFactory::MakeButton(&row->gameObject(), "ResetBtn", "art/UI/Button/reset",
                                          kResetBtnPos, kResetBtnSize);
    // Setting onTap is enough here: StudioResetBtn binds itself to the button's click in its
    // Start. The tap leads to a question, not straight to the reset.
    reset->gameObject().AddComponent<StudioResetBtn>()->onTap = [studio] {
        if (studio)
            studio->AskToReset();
    };
    screen.settingBtn =
        &MakeSettingOpenBtn(r, "SettingBtn", kSettingBtnPos, kSettingBtnSize)->gameObject();
    screen.cameraBtn =
        &MakeCaptureOpenBtn(r, "CameraBtn", kCameraBtnPos, kCameraBtnSize)->gameObject();
    // The button's photo is still empty here, since the screen builder does not know the stage.
    // BuildStudioScene fills it in afterwards; without it a tap would just play the click sound.
    photoBtn =
        UiFactory::MakeButton(r, "PhotoBtn", "art/UI/Button/gallery", kPhotoBtnPos, kPhotoBtnSize)
            ->gameObject()
            .AddComponent<StudioPhotoBtn>();
    return &reset->gameObject();
}

StudioObjectTrashPanel* MakeTrash(GameObject* root) {
    Image* band = UiFactory::MakeSliced(root, "TrashPanel", "art/UI/Frame/toast", kTrashPos,
                                        kTrashSize, kTrashTint);
    // The band only shows where to drop: the drop test reads the pointer.
    band->SetRaycastTarget(false);
    Image* icon = UiFactory::MakeImage(&band->gameObject(), "Icon", "art/UI/Button/trash_open",
                                       kTrashIconPos, kTrashIconSize);
    icon->SetPreserveAspect(true);
    // White on the dark band, so the hint reads over whatever lies under it.
    UiFactory::MakeCaption(&band->gameObject(), "studio_trash_hint", kTrashHintPos, kTrashHintSize,
                           kTrashHintFont)
        ->SetColor(Color::White());
    // The panel measures against the band's own rectangle, so moving or resizing the band moves
    // the drop zone with it. onRemove stays empty until BuildStudioScreen sets it.
    auto* trash = band->gameObject().AddComponent<StudioObjectTrashPanel>();
    trash->rectTr = &band->rectTransform();
    return trash;
}

// The notice is a canvas of its own, with a blocker behind its panel. Its two buttons each carry a
// component that points back to the notice, so it needs no wiring to StudioMgr.
StudioEnterCanvas* MakeEnterNotice() {
    GameObject* root = PopUpLayout::MakeCanvasObject("StudioEnterCanvas", kEnterSortOrder);
    auto* notice = root->AddComponent<StudioEnterCanvas>();
    PopUpLayout::MakeBlocker(root);
    RectTransform* panel = PopUpLayout::MakePanel(root, {0, 0}, kEnterPanelSize);
    GameObject* p = &panel->gameObject();
    Text* title = PopUpLayout::MakeTitle(p, kEnterTitlePos, kEnterTitleSize);
    title->gameObject().AddComponent<TranslateLabel>()->key = "studio_enter_title";
    Text* body = PopUpLayout::MakeBody(p, kEnterTextPos, kEnterTextSize);
    body->gameObject().AddComponent<TranslateLabel>()->key = "studio_enter_contents";
    Button* close =
        PopUpLayout::MakeIconButton(p, "CloseBtn", "art/UI/Button/yes", kEnterClosePos, "word_ok");
    close->gameObject().AddComponent<EnterPanel_CloseCanvas>()->enterCanvas = notice;
    // Its caption is long in every language: a wider box that shrinks to fit.
    Button* never =
        PopUpLayout::MakeIconButton(p, "NeverSeeBtn", "art/UI/Button/close", kEnterNeverPos, "");
    // The caption is a child of the panel, not of the button, and is placed from kEnterNeverPos
    // plus an offset, so moving the button by that constant moves both.
    UiFactory::MakeCaption(p, "studio_enter_never_see", kEnterNeverPos + kEnterCaptionOffset,
                           kEnterCaptionSize, kEnterCaptionFont)
        ->SetFont(TextDataContainer::FontFamily(true));
    never->gameObject().AddComponent<EnterPanel_NeverSee>()->enterCanvas = notice;
    return notice;
}

// Every tab and entry of the panel calls the studio's command for it. The
// entries of each page are copies of its template, made when the page first
// fills: wired here, the template hands its callbacks on to them.
void WirePanel(StudioScrollMainPanel& panel, Ref<StudioMgr> studio) {
    // Each callback keeps its own copy of the Ref and tests it before the call, so a tap with no
    // StudioMgr behind it does nothing.
    for (auto* tab : panel.gameObject().GetComponentsInChildren<StudioMainCategoryBtn>(true))
        tab->onTap = [studio](StudioMenuCategory category) {
            if (studio)
                studio->OpenTab(category);
        };
    for (auto& page : panel.studioScrollBasePanels) {
        if (!page || !page->studioScrollBaseItemPanel)
            continue;
        StudioScrollBaseItemPanel* entry = page->studioScrollBaseItemPanel.Get();
        // The entry's type decides the wiring: an item entry has the one tap, while a doll entry
        // also has edit, rename and delete.
        auto* doll = dynamic_cast<StudioScrollCharacterItemPanel*>(entry);
        if (!doll) {
            entry->onTap = [studio](StudioScrollBaseItemPanel& tapped) {
                if (studio)
                    studio->TapEntry(tapped);
            };
            continue;
        }
        // The callback is copied along with the template, so it has to work on the entry it is
        // given. Using the doll pointer from outside would act on the template instead of the doll
        // that was tapped.
        doll->onTap = [studio](StudioScrollBaseItemPanel& tapped) {
            if (auto* dollEntry = dynamic_cast<StudioScrollCharacterItemPanel*>(&tapped);
                studio && dollEntry)
                studio->TapDoll(*dollEntry);
        };
        // The doll is dereferenced without a test, so the entry must not call this with an empty
        // pointer.
        doll->onEdit = [studio](std::shared_ptr<UserCharacterState> d) {
            if (studio)
                studio->EditDoll(*d);
        };
        // Rename and delete pass the shared pointer itself on, as the studio asks the player first
        // and the doll has to be kept until the answer.
        doll->onRename = [studio](std::shared_ptr<UserCharacterState> d) {
            if (studio)
                studio->AskToRenameDoll(std::move(d));
        };
        doll->onRemove = [studio](std::shared_ptr<UserCharacterState> d) {
            if (studio)
                studio->AskToDeleteDoll(std::move(d));
        };
        // The new-doll entry is no copy of the template and gets its action directly. Which entry
        // was tapped does not matter, so the argument is ignored.
        if (auto* list = dynamic_cast<StudioCharacterScrollPanel*>(page.Get());
            list && list->addCharacterPanel)
            list->addCharacterPanel->onTap = [studio](StudioScrollBaseItemPanel&) {
                if (studio)
                    studio->NewDoll();
            };
    }
}

} // namespace

// Makes all parts first and wires them afterwards, because WirePanel and the listeners below reach
// into the finished panel, buttons and band. The StudioMgr has to exist already, but its own links
// to this screen are set by the caller from the returned parts.
StudioScreenParts BuildStudioScreen(StudioMgr& mgr) {
    Ref<StudioMgr> studio(&mgr);
    Canvas* canvas = UiFactory::MakeCanvas("StudioCanvas", kScreenSortOrder);
    GameObject* root = &canvas->gameObject();
    auto* screen = root->AddComponent<StudioCanvas>();
    // Two 1×1 rectangles without a picture that just mark where the item panel stands when shown
    // and when hidden. The panel itself is built at the shown position.
    screen->showScrollRectTr = UiFactory::MakeRect(root, "ShowScrollPos", kPanelShownPos, {1, 1});
    screen->hideScrollRectTr = UiFactory::MakeRect(root, "HideScrollPos", kPanelHiddenPos, {1, 1});
    screen->studioScrollMainPanel = MakeItemPanel(root);
    screen->hideBtn = UiFactory::MakeButton(root, "HideBtn", "art/UI/Button/hide_panel",
                                            kHideBtnPos, kPanelBtnSize);
    screen->showBtn = UiFactory::MakeButton(root, "ShowBtn", "art/UI/Button/show_panel",
                                            kShowBtnPos, kPanelBtnSize);
    // Set by MakeTopRow through its reference parameter, so that call has to come before the
    // return.
    StudioPhotoBtn* photoBtn = nullptr;
    screen->trashBtn = MakeTopRow(root, *screen, photoBtn, studio);
    // Last, so the band is drawn over the panel while an object is held.
    screen->trashPanel = MakeTrash(root);

    // Done while the pages are still unfilled: entries copied from a template before this would
    // lack its callbacks.
    WirePanel(*screen->studioScrollMainPanel, studio);
    // The two buttons call the same command with opposite arguments: true hides the panel, false
    // shows it again.
    screen->hideBtn->onClick.AddListener([studio] {
        if (studio)
            studio->HidePanel(true);
    });
    screen->showBtn->onClick.AddListener([studio] {
        if (studio)
            studio->HidePanel(false);
    });
    // The band reports the held object here when a release counts as a delete, and the studio's
    // command does the removing.
    screen->trashPanel->onRemove = [studio](StudioObject& held) {
        if (studio)
            studio->DeleteObject(held);
    };
    // photoBtn goes back to the caller because its photo is still to be set.
    return {screen, MakeEnterNotice(), photoBtn};
}
