/*
 * Builds the objects of the age check in code and links them by reference: a full-screen age
 * screen with its wheel, a terms popup, and the manager that holds both. Each screen is put
 * together from the outside in, then switched off, and only then given its behaviour and the
 * references to its parts. Nothing is started here; the manager's InitMgr later initialises both
 * screens, and through the age screen the wheel.
 */
#include "consent/CheckAgeContent.h"

#include "consent/AgeRule.h"
#include "consent/AgeSlotCellView.h"
#include "consent/AgeSlotController.h"
#include "consent/AgreeAgeTermCanvas.h"
#include "consent/CheckAgeCanvas.h"
#include "consent/CheckAgeMgr.h"
#include "consent/ConsentWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopUpLayout.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace {

// Layout, in reference pixels from the parent's centre (y up).
constexpr int kAgeSortOrder = 95;
// The parts are stacked from top to bottom inside a panel that reaches 880 above and below its
// centre. The title ends at 730 - 70 = 660, just where the contents text begins (580 + 80), so
// making either one taller makes them overlap.
constexpr Vector2 kPanelPos{0, 0}, kPanelSize{1060, 1760};
constexpr Vector2 kTitlePos{0, 730}, kTitleSize{940, 140};
constexpr Vector2 kContentsPos{0, 580}, kContentsSize{920, 160};
// Both arrows sit 370 from the wheel's centre at y 50 (420 - 50 and 50 + 320). Move them together
// with `kWheelPos` to keep the wheel in the middle.
constexpr Vector2 kUpPos{0, 420}, kDownPos{0, -320}, kArrowSize{130, 130};
// Five rows of 100 make the wheel 500 high, from y 300 down to -200. The height follows AgeRule,
// so the window holds whole rows whatever the row size.
constexpr Vector2 kWheelPos{0, 50}, kWheelSize{620, AgeRule::kRowHeight*AgeRule::kVisibleRows};
constexpr Vector2 kOkPos{0, -500}, kOkSize{620, 160};
constexpr Vector2 kPolicyPos{0, -700}, kPolicySize{560, 120};
constexpr int kTitleFont = 60, kContentsFont = 40, kRowFont = 56, kOkFont = 54, kPolicyFont = 40;

// The popup's panel reaches 480 above and below its centre; the lowest part, the "no" button, ends
// at -350 - 60 = -410.
constexpr Vector2 kTermPanel{980, 960}, kTermTitlePos{0, 330}, kTermTitleSize{860, 130};
constexpr Vector2 kTermBodyPos{0, 110}, kTermBodySize{860, 280};
constexpr Vector2 kTermYesPos{0, -160}, kTermYesSize{720, 160};
constexpr Vector2 kTermNoPos{0, -350}, kTermNoSize{420, 120};

constexpr Color kBand{1.0f, 0.84f, 0.88f, 1};

// Without a key the label stays untranslated; the terms popup uses this for its title and body,
// whose texts are handed over when it opens.
Text* Label(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, int font,
            bool bold, Color color, const char* key) {
    Text* text = ConsentWidgets::Label(parent, name, pos, size, font, bold, color);
    if (key != nullptr)
        ConsentWidgets::Translate(text, key);
    return text;
}

// The label comes back through the last argument, because the translation is attached to the text
// and not to the button.
Button* FramedButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                     int font, const char* key) {
    Text* label = nullptr;
    Button* button = ConsentWidgets::FramedButton(parent, name, pos, size, font, &label);
    ConsentWidgets::Translate(label, key);
    return button;
}

// Builds the band, the touch area, the row template and the two behaviours. The controller is only
// linked here; its listeners are added by InitCtr when the age screen is initialised.
AgeSlotController* MakeWheel(GameObject* panel) {
    // The band behind the chosen (middle) row.
    UiFactory::MakeImage(panel, "SelectedBand", "", kWheelPos, {kWheelSize.x, AgeRule::kRowHeight},
                         kBand);
    // Fully transparent, yet needed: as a raycast target it gives the drag and the mouse wheel
    // something to hit, also between the digits.
    Image* view =
        UiFactory::MakeImage(panel, "Wheel", "", kWheelPos, kWheelSize, Color{1, 1, 1, 0});
    view->SetRaycastTarget(true);
    GameObject* wheel = &view->gameObject();

    // The row every visible year is a copy of.
    RectTransform* row =
        UiFactory::MakeRect(wheel, "RowTemplate", {0, 0}, {kWheelSize.x, AgeRule::kRowHeight});
    Text* year =
        UiFactory::MakeText(&row->gameObject(), "AgeText", "", {0, 0},
                            {kWheelSize.x, AgeRule::kRowHeight}, kRowFont, UiFactory::kInk);
    year->SetFont(TextDataContainer::FontFamily(true));
    auto* cell = row->gameObject().AddComponent<AgeSlotCellView>();
    // This points at the template's own text. AgeSlotCellView::RemapReferences redirects it in a
    // copy, so that each row writes to its own label.
    cell->ageText = year;
    // The template is switched off so that it does not show as an extra row itself.
    row->gameObject().SetActive(false);

    auto* scroller = wheel->AddComponent<AgeSlotScroller>();
    // The width set here is the one that lasts: InitCtr reads it back and sets only the height
    // anew.
    scroller->SetCellSize({kWheelSize.x, AgeRule::kRowHeight});
    auto* controller = wheel->AddComponent<AgeSlotController>();
    controller->scroller = scroller;
    controller->rowTemplate = &row->gameObject();
    return controller;
}

CheckAgeCanvas* MakeAgeScreen() {
    Canvas* canvas = UiFactory::MakeCanvas("CheckAgeCanvas", kAgeSortOrder);
    GameObject* root = &canvas->gameObject();
    Image* backdrop =
        UiFactory::MakeImage(root, "Backdrop", "", {0, 0}, {1242, 2208}, UiFactory::kBlush);
    // Stretched to cover the canvas at any screen shape; as a raycast target it also catches taps
    // beside the panel.
    backdrop->rectTransform().StretchToParent();
    backdrop->SetRaycastTarget(true);
    RectTransform* panelRect = PopUpLayout::MakePanel(root, kPanelPos, kPanelSize);
    GameObject* panel = &panelRect->gameObject();
    Label(panel, "TitleText", kTitlePos, kTitleSize, kTitleFont, true, UiFactory::kInk,
          "age_check_title");
    Label(panel, "ContentsText", kContentsPos, kContentsSize, kContentsFont, false,
          UiFactory::kPanelLine, "age_check_contents");
    AgeSlotController* wheel = MakeWheel(panel);
    Button* up =
        UiFactory::MakeButton(panel, "UpBtn", "art/UI/Button/show_panel", kUpPos, kArrowSize);
    Button* down =
        UiFactory::MakeButton(panel, "DownBtn", "art/UI/Button/hide_panel", kDownPos, kArrowSize);
    Button* ok = FramedButton(panel, "OkBtn", kOkPos, kOkSize, kOkFont, "word_ok");
    Button* policy =
        FramedButton(panel, "PolicyBtn", kPolicyPos, kPolicySize, kPolicyFont, "age_check_policy");

    // Hidden before its behaviour is added, so it wakes with its parts set.
    root->SetActive(false);
    // CheckAgeCanvas::Awake skips buttons that are not set, so waking before the assignments below
    // would leave all four without a click handler.
    auto* screen = root->AddComponent<CheckAgeCanvas>();
    screen->slotController = wheel;
    screen->upBtn = up;
    screen->downBtn = down;
    screen->okBtn = ok;
    screen->policyBtn = policy;
    return screen;
}

// Follows the same order as the age screen: parts first, root off, then the behaviour and its
// references.
AgreeAgeTermCanvas* MakeTermPopup() {
    Canvas* canvas = UiFactory::MakeCanvas("AgreeAgeTermCanvas", PopUpLayout::kPopUpSortOrder);
    GameObject* root = &canvas->gameObject();
    Image* blocker = PopUpLayout::MakeBlocker(root);
    RectTransform* panelRect = PopUpLayout::MakePanel(root, {0, 0}, kTermPanel);
    GameObject* panel = &panelRect->gameObject();
    Text* title = Label(panel, "TitleText", kTermTitlePos, kTermTitleSize, 58, true,
                        UiFactory::kInk, nullptr);
    Text* contents = Label(panel, "ContentsText", kTermBodyPos, kTermBodySize, 42, false,
                           UiFactory::kPanelLine, nullptr);
    Button* yes = FramedButton(panel, "YesBtn", kTermYesPos, kTermYesSize, 52, "age_term_agree");
    Button* no = FramedButton(panel, "NoBtn", kTermNoPos, kTermNoSize, 42, "word_no");
    root->SetActive(false);
    auto* term = root->AddComponent<AgreeAgeTermCanvas>();
    term->titleText = title;
    term->contentsText = contents;
    term->yesBtn = yes;
    term->noBtn = no;
    PopUpLayout::SetUpPanelCanvas(*term, blocker, panelRect);
    return term;
}

} // namespace

// The manager is created last because it refers to both screens. Its Awake touches neither of
// them, so setting the fields after AddComponent is early enough for Start.
CheckAgeMgr* BuildCheckAge() {
    CheckAgeCanvas* screen = MakeAgeScreen();
    AgreeAgeTermCanvas* term = MakeTermPopup();
    GameObject* holder = GameObject::Create("CheckAgeMgr");
    auto* mgr = holder->AddComponent<CheckAgeMgr>();
    mgr->ageCanvas = screen;
    mgr->termCanvas = term;
    return mgr;
}
