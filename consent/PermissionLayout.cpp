/*
 * Assembles the popup's object tree and wires the widgets into PermissionItem, PermissionPopup and
 * PermissionToast. Build makes the canvas, then the main area and the notch strip, then the panel
 * with its rows and buttons, and last the toast, and returns the pointers its caller needs in
 * Parts. The rows, the popup, the notch strip and the toast bubble all start inactive and are
 * switched on later by other code. ApplyNotchBand is a separate step on finished Parts, for
 * screens that need the band.
 */
#include "consent/PermissionLayout.h"

#include "consent/ConsentWidgets.h"
#include "consent/PermissionItem.h"
#include "consent/PermissionPopup.h"
#include "consent/PermissionToast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/PopUpLayout.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;
using ConsentWidgets::FramedButton;
using ConsentWidgets::Label;
using ConsentWidgets::Sliced;

namespace Kestro::Content::PermissionLayout {
namespace {

// Layout, in reference pixels from the parent's centre (y up).
constexpr Vector2 kPanelPos{0, 40}, kPanelSize{1120, 1640};
constexpr Vector2 kTitlePos{0, 690}, kTitleSize{880, 150};
constexpr Vector2 kClosePos{480, 740}, kCloseSize{120, 120};
constexpr Vector2 kViewTitleSize{760, 150};
// Rows are centred at 430, 200 and -30. At 210 high they leave gaps of 20, and the last ends at
// -135, above the big button's top edge at -330 + 85 = -245.
constexpr float kFirstRowY = 430, kRowStep = 230;
constexpr Vector2 kRowSize{1000, 210};
// Across a row the track ends at -390 + 75 = -315, the label spans -300 to 260 and the detail
// button starts at 280, so widening one means moving its neighbour.
constexpr Vector2 kSwitchPos{-390, 0}, kTrackSize{150, 84}, kKnobSize{64, 64};
constexpr Vector2 kLabelPos{-20, 0}, kLabelSize{560, 180};
constexpr Vector2 kMorePos{380, 0}, kMoreSize{200, 110};
constexpr Vector2 kBigPos{0, -330}, kBigSize{900, 170};
constexpr Vector2 kStartPos{0, -560}, kStartSize{600, 150};
// View mode has no start button, so the big button sits lower, between its usual place and the
// start button's.
constexpr Vector2 kViewBigPos{0, -470};
// The bubble spans -1070 to -770 around its centre, at the lower edge of the panel, which ends at
// 40 - 820 = -780.
constexpr Vector2 kToastPos{0, -920}, kToastSize{1140, 300}, kToastTextSize{1060, 250};
constexpr int kTitleFont = 64, kLabelFont = 42, kMoreFont = 34, kBigFont = 52, kStartFont = 46,
              kToastFont = 38;

PermissionItem* MakeRow(GameObject* panel, int i) {
    Image* bg = Sliced(panel, "Item" + std::to_string(i), "art/UI/Frame/cell_normal",
                       {0, kFirstRowY - i * kRowStep}, kRowSize);
    GameObject* row = &bg->gameObject();
    // PermissionItem::InitItem activates the row, so a row that gets no clause stays hidden.
    row->SetActive(false);

    // The switch: a track that turns pink when on, and its knob.
    Image* track = Sliced(row, "Toggle", "art/UI/Frame/slider_track", kSwitchPos, kTrackSize);
    track->SetRaycastTarget(true);
    auto* toggle = track->gameObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(track);
    // The knob is a child of the track, so ShowSwitch can place it relative to the track's centre,
    // and it disappears with the track.
    Image* knob = UiFactory::MakeImage(&track->gameObject(), "Knob", "art/UI/Frame/slider_handle",
                                       {0, 0}, kKnobSize);
    // The check mark belongs to the row, not to the track: OnCheck deactivates the toggle's object
    // and shows the mark in the same spot, which would fail if it were a child of the track.
    Image* check = UiFactory::MakeImage(row, "Check", "art/UI/Button/yes", kSwitchPos, {110, 110});
    check->gameObject().SetActive(false);

    Text* label = Label(row, "Text", kLabelPos, kLabelSize, kLabelFont, false, UiFactory::kInk);
    label->SetAlignment(TextAnchor::MiddleLeft);

    Text* moreLabel = nullptr;
    Button* more = FramedButton(row, "DetailBtn", kMorePos, kMoreSize, kMoreFont, &moreLabel);
    ConsentWidgets::Translate(moreLabel, "permission_read_more");

    auto* item = row->AddComponent<PermissionItem>();
    // PermissionItem::Awake adds listeners only to references that are set, so toggle and
    // detailBtn must be filled in before it runs.
    item->text = label;
    item->toggle = toggle;
    item->check = check;
    item->detailBtn = more;
    item->track = track;
    item->knob = &knob->rectTransform();
    return item;
}

} // namespace

Parts Build(bool justView) {
    Parts parts;
    Canvas* canvas = UiFactory::MakeCanvas(justView ? "PermissionView" : "Permission", kSortOrder);
    GameObject* root = &canvas->gameObject();
    // Scene changes do not remove this object, so whoever holds Parts has to destroy `root`.
    SceneManager::DontDestroyOnLoad(root);
    parts.root = root;
    parts.canvas = &canvas->rectTransform();

    RectTransform* base = UiFactory::MakeFullRect(root, "Base");
    parts.base = base;
    RectTransform* notch = UiFactory::MakeRect(root, "Notch", {0, 0}, {0, 0});
    // Anchored along the whole top edge with its pivot there: a width delta of 0 means full width,
    // and a height set later grows downwards.
    notch->SetAnchors({0, 1}, {1, 1});
    notch->SetPivot({0.5f, 1});
    notch->SetSizeDelta({0, 0});
    notch->SetAnchoredPosition({0, 0});
    notch->gameObject().AddComponent<Image>()->SetColor(UiFactory::kBlush);
    notch->gameObject().SetActive(false);
    parts.notch = notch;

    RectTransform* popupRect = UiFactory::MakeFullRect(&base->gameObject(), "Popup");
    GameObject* popupObject = &popupRect->gameObject();
    popupObject->SetActive(false);
    PopUpLayout::MakeBlocker(popupObject);
    RectTransform* panelRect = PopUpLayout::MakePanel(popupObject, kPanelPos, kPanelSize);
    GameObject* panel = &panelRect->gameObject();

    Text* title =
        Label(panel, "TitleText", kTitlePos, kTitleSize, kTitleFont, true, UiFactory::kInk);
    std::vector<PermissionItem*> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(MakeRow(panel, i));

    Text* bigLabel = nullptr;
    Button* big = FramedButton(panel, "AllAgreeBtn", justView ? kViewBigPos : kBigPos, kBigSize,
                               kBigFont, &bigLabel);
    // One of the two stays null: view mode has no start button or start label, the first-start
    // layout no close button. The popup receives the nulls as they are.
    Button* start = nullptr;
    Text* startLabel = nullptr;
    Button* close = nullptr;
    if (justView) {
        close =
            UiFactory::MakeButton(panel, "CloseBtn", "art/UI/Button/close", kClosePos, kCloseSize);
    } else {
        start = FramedButton(panel, "StartBtn", kStartPos, kStartSize, kStartFont, &startLabel);
    }

    auto* popup = popupObject->AddComponent<PermissionPopup>();
    for (PermissionItem* row : rows)
        popup->items.emplace_back(row);
    popup->textTitle = title;
    popup->textAllAgree = bigLabel;
    popup->textStart = startLabel;
    popup->allAgreeButton = big;
    popup->startButton = start;
    popup->closeButton = close;
    parts.popup = popup;

    // The toast is a sibling of "Popup", so deactivating the popup object does not hide a message.
    RectTransform* toastRect = UiFactory::MakeFullRect(&base->gameObject(), "Toast");
    Image* bubble =
        Sliced(&toastRect->gameObject(), "Bubble", "art/UI/Frame/toast", kToastPos, kToastSize);
    Text* toastText = Label(&bubble->gameObject(), "ToastText", {0, 6}, kToastTextSize, kToastFont,
                            true, Color::White());
    bubble->gameObject().SetActive(false);
    // The component sits on the parent, which stays active while only the bubble is switched off.
    auto* toast = toastRect->gameObject().AddComponent<PermissionToast>();
    toast->text = toastText;
    toast->bubble = &bubble->gameObject();
    parts.toast = toast;
    return parts;
}

// Both parts take the same value so that they meet: a band of 200 insets the main area by 200 and
// makes the strip 200 high. The strip's active state is left alone.
void ApplyNotchBand(const Parts& parts, float band) {
    if (parts.base)
        parts.base->StretchToParent(0, 0, 0, band);
    if (parts.notch)
        parts.notch->SetSizeDelta({0, band});
}

} // namespace Kestro::Content::PermissionLayout
