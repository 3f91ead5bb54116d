/*
 * Builds a scene's popups in code. Each Make function creates a switched-off canvas object through
 * MakePopUp, fills it with pieces from PopUpLayout and UiFactory, and stores the pieces in the
 * canvas's public fields. The panel popups end with SetUpPanelCanvas, which hands over backdrop
 * and panel; the scene-load screen and the toast do without it. BuildPopUps gathers the canvases
 * in the list of one PopUpMgr and switches the manager on last.
 */
#include "ui/PopUpContent.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BlockCanvas.h"
#include "ui/InputFieldPopupCanvas.h"
#include "ui/NoticePopupCanvas.h"
#include "ui/OpenNewMenuPopupCanvas.h"
#include "ui/PopUpLayout.h"
#include "ui/PopUpMgr.h"
#include "ui/SceneLoadPopupCanvas.h"
#include "ui/TextDataContainer.h"
#include "ui/ToastCanvas.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"
#include "ui/YesOrNoPopUpCanvas.h"

using namespace engine;
using namespace PopUpLayout;

namespace {

// Layout, in reference pixels from the centre (y up).
constexpr Vector2 kYesNoPanel{980, 880}, kYesNoTitlePos{0, 250}, kYesNoTitleSize{860, 200};
// The title, centred at 250 and 200 high, ends at 150; this text reaches from 140 down to -30,
// which leaves 10 between them.
constexpr Vector2 kYesNoContentsPos{0, 55}, kYesNoContentsSize{860, 170};
// The 190-high buttons span -95 to -285 and their captions end at -360, inside the panel's lower
// edge at -440.
constexpr float kYesNoButtonsY = -190;

constexpr Vector2 kInputPanel{980, 820}, kInputTitlePos{0, 250}, kInputTitleSize{860, 160};
// Spans 135 to -15, below the title's end at 170 and above the OK button's top at -135.
constexpr Vector2 kInputFieldPos{0, 60}, kInputFieldSize{820, 150};
constexpr Vector2 kOkPos{0, -210}, kOkSize{380, 150};
constexpr int kNameCharacterLimit = 20;

constexpr Vector2 kNoticePanel{980, 760}, kNoticeTextPos{0, 110}, kNoticeTextSize{860, 380};
// The caption under the button ends at -335, inside the panel's lower edge at -380.
constexpr Vector2 kNoticeClosePos{0, -165};

constexpr Vector2 kMenuPanel{980, 900}, kMenuTitlePos{0, 320}, kMenuTitleSize{860, 120};
// The title ends at 260 and the close button starts at -145. An icon centred at 70 therefore has
// room up to a height of 380, where it would span 260 to -120.
constexpr Vector2 kMenuIconPos{0, 70}, kMenuClosePos{0, -240};

// The text box leaves a margin of 50 on every side of the panel.
constexpr Vector2 kBlockPanel{900, 360}, kBlockTextSize{800, 260};

constexpr Vector2 kLoadingPos{0, -820}, kLoadingSize{620, 150};

constexpr Vector2 kToastPos{0, -620};
constexpr int kToastFont = 44;

const char* const kSceneLoadBackgrounds[] = {
    "art/Studio/bg/bg_candy", "art/Studio/bg/bg_dots",  "art/Studio/bg/bg_park",
    "art/Studio/bg/bg_room",  "art/Studio/bg/bg_beach", "art/Studio/bg/bg_sky",
};

// A popup canvas object, hidden until asked for.
template <class T>
T* MakePopUp(const std::string& name, PopUpType type, int sortOrder) {
    GameObject* root = MakeCanvasObject(name, sortOrder);
    // Switched off before the component is added, so the canvas is put together while inactive and
    // its references can be filled before it is first shown.
    root->SetActive(false);
    T* canvas = root->AddComponent<T>();
    canvas->type = type;
    return canvas;
}

YesOrNoPopUpCanvas* MakeYesOrNo() {
    auto* c =
        MakePopUp<YesOrNoPopUpCanvas>("YesOrNoPopUpCanvas", PopUpType::yes_or_no, kPopUpSortOrder);
    GameObject* root = &c->gameObject();
    Image* blocker = MakeBlocker(root);
    RectTransform* panel = MakePanel(root, {0, 0}, kYesNoPanel);
    GameObject* p = &panel->gameObject();
    c->titleText = MakeTitle(p, kYesNoTitlePos, kYesNoTitleSize);
    c->contentsText = MakeBody(p, kYesNoContentsPos, kYesNoContentsSize);
    YesNoButtons answers = MakeYesNoButtons(p, kYesNoButtonsY);
    c->yesBtn = answers.yes;
    c->noBtn = answers.no;
    SetUpPanelCanvas(*c, blocker, panel);
    return c;
}

InputFieldPopupCanvas* MakeInputField() {
    auto* c = MakePopUp<InputFieldPopupCanvas>("InputFieldPopupCanvas", PopUpType::input_field,
                                               kPopUpSortOrder);
    GameObject* root = &c->gameObject();
    Image* blocker = MakeBlocker(root);
    RectTransform* panel = MakePanel(root, {0, 0}, kInputPanel);
    GameObject* p = &panel->gameObject();
    c->titleText = MakeTitle(p, kInputTitlePos, kInputTitleSize);

    Image* frame = UiFactory::MakeImage(p, "InputField", "art/UI/Frame/input_field", kInputFieldPos,
                                        kInputFieldSize);
    frame->SetType(ImageType::Sliced);
    // The frame has to catch taps itself, since it is the field's target graphic.
    frame->SetRaycastTarget(true);
    auto* field = frame->gameObject().AddComponent<InputField>();
    field->characterLimit = kNameCharacterLimit;
    field->SetTargetGraphic(frame);
    Text* entry =
        UiFactory::MakeText(&frame->gameObject(), "Text", "", {0, 0}, {0, 0}, 48, UiFactory::kInk);
    entry->rectTransform().StretchToParent(40, 20, 40, 20);
    // This text holds what the player types, so it gets no TranslateLabel; a language redraw would
    // otherwise replace the typed name.
    entry->SetFont(TextDataContainer::FontFamily(false));
    entry->SetAlignment(TextAnchor::MiddleLeft);
    entry->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Text* placeholder = UiFactory::MakeText(&frame->gameObject(), "Placeholder", "", {0, 0}, {0, 0},
                                            44, UiFactory::kPanelLine);
    // The same insets and alignment as the entry text, so the hint sits where typing begins.
    placeholder->rectTransform().StretchToParent(40, 20, 40, 20);
    placeholder->SetFont(TextDataContainer::FontFamily(false));
    placeholder->SetAlignment(TextAnchor::MiddleLeft);
    placeholder->gameObject().AddComponent<TranslateLabel>()->key = "word_name_placeholder";
    // Both texts are children of the frame and must be handed to the field, which is not told
    // about them in any other way here.
    field->SetTextComponent(entry);
    field->SetPlaceholder(placeholder);
    c->inputField = field;

    Image* ok = UiFactory::MakeImage(p, "OkBtn", "art/UI/Frame/button_base", kOkPos, kOkSize);
    ok->SetType(ImageType::Sliced);
    ok->SetRaycastTarget(true);
    auto* okButton = ok->gameObject().AddComponent<Button>();
    okButton->SetTargetGraphic(ok);
    Text* okLabel =
        UiFactory::MakeText(&ok->gameObject(), "Label", "", {0, 6}, kOkSize, 50, UiFactory::kInk);
    okLabel->SetFont(TextDataContainer::FontFamily(true));
    // The label is created empty; its text comes from this key, so it follows a change of
    // language.
    okLabel->gameObject().AddComponent<TranslateLabel>()->key = "word_ok";
    c->okBtn = okButton;
    SetUpPanelCanvas(*c, blocker, panel);
    return c;
}

NoticePopupCanvas* MakeNotice() {
    auto* c =
        MakePopUp<NoticePopupCanvas>("NoticePopupCanvas", PopUpType::notice, kNoticeSortOrder);
    GameObject* root = &c->gameObject();
    Image* blocker = MakeBlocker(root);
    RectTransform* panel = MakePanel(root, {0, 0}, kNoticePanel);
    GameObject* p = &panel->gameObject();
    Text* info = MakeTitle(p, kNoticeTextPos, kNoticeTextSize);
    // MakeTitle names its object "TitleText"; the new name tells the message apart.
    info->gameObject().name = "InfoText";
    info->SetFontSize(50);
    // Replaces the title's range of 30 to 58, so a long message can shrink further, down to 28.
    info->SetBestFit(true, 28, 50);
    c->infoText = info;
    c->closeBtn =
        MakeIconButton(p, "CloseBtn", "art/UI/Button/close", kNoticeClosePos, "word_close");
    SetUpPanelCanvas(*c, blocker, panel);
    return c;
}

OpenNewMenuPopupCanvas* MakeOpenNewMenu() {
    auto* c = MakePopUp<OpenNewMenuPopupCanvas>("OpenNewMenuPopupCanvas", PopUpType::open_new_menu,
                                                kPopUpSortOrder);
    GameObject* root = &c->gameObject();
    Image* blocker = MakeBlocker(root);
    RectTransform* panel = MakePanel(root, {0, 0}, kMenuPanel);
    GameObject* p = &panel->gameObject();
    Text* title = MakeTitle(p, kMenuTitlePos, kMenuTitleSize);
    title->gameObject().AddComponent<TranslateLabel>()->key = "popup_open_new_menu";
    // Made without a sprite, since each show brings its own. The 256x256 is a starting size that
    // OpenNewMenuPopupCanvas replaces with the icon's native size.
    c->IconImg = UiFactory::MakeImage(p, "IconImg", "", kMenuIconPos, {256, 256});
    c->closeBtn = MakeIconButton(p, "CloseBtn", "art/UI/Button/close", kMenuClosePos, "word_close");
    SetUpPanelCanvas(*c, blocker, panel);
    return c;
}

BlockCanvas* MakeBlock() {
    auto* c = MakePopUp<BlockCanvas>("BlockCanvas", PopUpType::block, kBlockSortOrder);
    GameObject* root = &c->gameObject();
    Image* blocker = MakeBlocker(root);
    RectTransform* panel = MakePanel(root, {0, 0}, kBlockPanel);
    Text* text = MakeTitle(&panel->gameObject(), {0, 0}, kBlockTextSize);
    text->gameObject().name = "BlockText";
    text->SetFontSize(50);
    // The same range as the notice text, replacing the one MakeTitle sets.
    text->SetBestFit(true, 28, 50);
    c->block_text = text;
    SetUpPanelCanvas(*c, blocker, panel);
    return c;
}

SceneLoadPopupCanvas* MakeSceneLoad() {
    auto* c = MakePopUp<SceneLoadPopupCanvas>("SceneLoadPopupCanvas", PopUpType::scene_load,
                                              kSceneLoadSortOrder);
    GameObject* root = &c->gameObject();
    // Paints over the half-transparent dim colour that MakeBlocker gives.
    MakeBlocker(root)->SetColor(UiFactory::kBlush);
    // A picture that fails to load is left out, so randomBg may be shorter than the path list, or
    // even empty.
    for (const char* path : kSceneLoadBackgrounds)
        if (auto sprite = Resources::Load<Sprite>(path))
            c->randomBg.push_back(sprite);
    c->bgImg = UiFactory::MakeImage(root, "BgImg", "", {0, 0}, {1242, 2208});
    RectTransform* pill = MakePanel(root, kLoadingPos, kLoadingSize);
    Text* label = MakeTitle(&pill->gameObject(), {0, 4}, {560, 110});
    label->gameObject().name = "LoadingText";
    label->SetFontSize(48);
    label->gameObject().AddComponent<TranslateLabel>()->key = "word_loading";
    return c;
}

ToastCanvas* MakeToast() {
    auto* c = MakePopUp<ToastCanvas>("ToastCanvas", PopUpType::toast, kToastSortOrder);
    GameObject* root = &c->gameObject();
    // No blocker is made here: a toast leaves the screen under it usable.
    Image* bubble =
        UiFactory::MakeImage(root, "Bubble", "art/UI/Frame/toast", kToastPos, {400, 130});
    bubble->SetType(ImageType::Sliced);
    auto* row = bubble->gameObject().AddComponent<LinearLayoutGroup>();
    row->axis = LayoutAxis::Horizontal;
    row->padding = Padding{64, 64, 34, 40};
    row->centerCross = true;
    // Two fitters work together: the inner one sizes the text to its words, and this one sizes the
    // bubble to the text plus the row's padding. The sizes passed to MakeImage and MakeText are
    // only starting values.
    auto* bubbleFit = bubble->gameObject().AddComponent<ContentSizeFitter>();
    bubbleFit->horizontalFit = FitMode::PreferredSize;
    bubbleFit->verticalFit = FitMode::PreferredSize;
    Text* text = UiFactory::MakeText(&bubble->gameObject(), "ToastText", "", {0, 0}, {960, 60},
                                     kToastFont, Color::White());
    text->SetFont(TextDataContainer::FontFamily(true));
    auto* textFit = text->gameObject().AddComponent<ContentSizeFitter>();
    textFit->horizontalFit = FitMode::PreferredSize;
    textFit->verticalFit = FitMode::PreferredSize;
    c->bgTr = &bubble->rectTransform();
    c->toast_text = text;
    // The canvas keeps the row and both fitters, so it can reach the whole layout chain without
    // searching for it.
    c->layoutGroups = {row};
    c->fitters = {bubbleFit, textFit};
    return c;
}

} // namespace

PopUpMgr* BuildPopUps() {
    GameObject* holder = GameObject::Create("PopUpMgr");
    // The manager stays inactive until popUpCanvases is filled, so it is not switched on with an
    // empty list.
    holder->SetActive(false);
    auto* mgr = holder->AddComponent<PopUpMgr>();
    mgr->popUpCanvases = {MakeToast(),     MakeYesOrNo(),     MakeBlock(), MakeInputField(),
                          MakeSceneLoad(), MakeOpenNewMenu(), MakeNotice()};
    holder->SetActive(true);
    return mgr;
}
