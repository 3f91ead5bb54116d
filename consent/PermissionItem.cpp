/*
 * Runs one clause row: InitItem fills it and switches it off, then the toggle's change event
 * drives both the switch's look and the row's callback. SetOn raises a flag around its change, so
 * a value set by code redraws the switch without a callback or toast. OnCheck locks the row, and
 * OnToggle then ignores it until InitItem runs again.
 */
#include "consent/PermissionItem.h"

#include "consent/PermissionManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/url/UrlOpener.h"

namespace Kestro::Content {
namespace {
constexpr engine::Color kTrackOff{0.91f, 0.89f, 0.93f, 1};
constexpr engine::Color kTrackOn{0.98f, 0.44f, 0.57f, 1};
constexpr float kKnobTravel = 36;
} // namespace

void PermissionItem::Awake() {
    if (toggle)
        toggle->onValueChanged.AddListener([this](bool) {
            ShowSwitch();
            if (!initialising)
                OnToggle();
        });
    if (detailBtn)
        detailBtn->onClick.AddListener([this] { OnMoveDetail(); });
}

void PermissionItem::RemapReferences(const engine::CloneMap& map) {
    // Each reference is swapped for its counterpart in the clone; one left out here would still
    // point at the source row's widget.
    text = map.Map(text);
    toggle = map.Map(toggle);
    check = map.Map(check);
    detailBtn = map.Map(detailBtn);
    track = map.Map(track);
    knob = map.Map(knob);
}

void PermissionItem::InitItem(const PermissionData& data, std::function<void()> action) {
    permissionData = data;
    toggleCallback = std::move(action);
    pageIndex = data.pageIndex;
    endedState = false;
    if (text)
        text->SetText(data.text);
    if (check)
        check->gameObject().SetActive(false);
    SetOn(false);
    if (toggle) {
        toggle->gameObject().SetActive(true);
        toggle->SetInteractable(true);
    }
    if (detailBtn)
        detailBtn->gameObject().SetActive(!data.pageUrl.empty());
    gameObject().SetActive(true);
}

bool PermissionItem::IsOn() const {
    return toggle && toggle->isOn();
}

void PermissionItem::SetOn(bool on) {
    initialising = true;
    if (toggle)
        toggle->SetIsOn(on);
    initialising = false;
    // Called directly as well, so the look is right even if setting the toggle raised no event.
    ShowSwitch();
}

void PermissionItem::ShowSwitch() {
    bool on = IsOn();
    if (track)
        track->SetColor(on ? kTrackOn : kTrackOff);
    // The knob's centre moves 36 either way: in the layout's 150 wide track a 64 wide knob reaches
    // 36 + 32 = 68 of 75, leaving 7 at the edge.
    if (knob)
        knob->SetAnchoredPosition({on ? kKnobTravel : -kKnobTravel, 0});
}

void PermissionItem::OnToggle() {
    if (!gameObject().activeInHierarchy() || endedState)
        return;
    // Runs before the compulsory test, so the callback hears of every clause while only optional
    // ones show a toast.
    if (toggleCallback)
        toggleCallback();
    if (permissionData.compulsory)
        return;
    PermissionManager* mgr = PermissionManager::Instance();
    if (mgr == nullptr)
        return;
    if (IsOn())
        mgr->ShowAgreeToast({permissionData.text});
    else
        mgr->ShowDisagreeToast(permissionData.text);
}

void PermissionItem::OnMoveDetail() {
    if (permissionData.pageUrl.empty()) {
        engine::Log::Error("[PermissionItem.OnMoveDetail] clause {} has no page", pageIndex);
        return;
    }
    platform::UrlOpener::Instance().Open(permissionData.pageUrl);
}

void PermissionItem::OnCheck() {
    endedState = true;
    SetOn(true);
    if (check)
        check->gameObject().SetActive(true);
    // The check mark takes the switch's place; the switch stays on.
    if (toggle) {
        toggle->SetInteractable(false);
        toggle->gameObject().SetActive(false);
    }
}

} // namespace Kestro::Content
