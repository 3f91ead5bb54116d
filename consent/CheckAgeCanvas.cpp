/*
 * Runs the age screen: buttons and keys share the same handlers, which turn the wheel or judge the
 * chosen year. InitCanvas prepares the wheel, SetData fills it and StartCheckAge stores the
 * current year and the action to run on a pass; all three come before OK can work. OK goes through
 * three gates in turn: a settled wheel with a year on it, the age rule, and the terms popup opened
 * through CheckAgeMgr.
 */
#include "consent/CheckAgeCanvas.h"

#include "consent/AgeRule.h"
#include "consent/AgeSlotController.h"
#include "consent/AgreeAgeTermCanvas.h"
#include "consent/CheckAgeMgr.h"
#include "consent/PermissionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "ui/PopUpMgr.h"
#include "ui/TextDataContainer.h"

void CheckAgeCanvas::Awake() {
    // A button left unset is skipped. The click sound belongs to this wrapper, so the keys, which
    // call the handlers directly, make none.
    auto bind = [this](engine::Ref<engine::Button>& button, void (CheckAgeCanvas::*handler)()) {
        if (button)
            button->onClick.AddListener([this, handler] {
                PlayClick();
                (this->*handler)();
            });
    };
    bind(upBtn, &CheckAgeCanvas::OnClickedUp);
    bind(downBtn, &CheckAgeCanvas::OnClickedDown);
    bind(okBtn, &CheckAgeCanvas::OnClickedOk);
    bind(policyBtn, &CheckAgeCanvas::OnClickedPolicy);
    // The event system offers keys only while this screen is the topmost.
    keyListener = engine::EventSystem::AddKeyListener(
        &gameObject(), [this](const engine::KeyPress& press) { return OnKey(press); });
}

// The listener holds `this`, so it must be gone before the object is. An id of 0 means that none
// was registered.
void CheckAgeCanvas::OnDestroy() {
    if (keyListener != 0)
        engine::EventSystem::RemoveKeyListener(keyListener);
    keyListener = 0;
    PopUpBaseCanvas::OnDestroy();
}

void CheckAgeCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpBaseCanvas::RemapReferences(map);
    slotController = map.Map(slotController);
    upBtn = map.Map(upBtn);
    downBtn = map.Map(downBtn);
    okBtn = map.Map(okBtn);
    policyBtn = map.Map(policyBtn);
}

void CheckAgeCanvas::InitCanvas() {
    if (slotController)
        slotController->InitCtr();
    PopUpBaseCanvas::InitCanvas();
}

void CheckAgeCanvas::SetData(const std::vector<std::string>& list) {
    if (slotController)
        slotController->Reload(list);
}

// The year is read once here, so a check left open over New Year goes on judging by the year it
// started in.
void CheckAgeCanvas::StartCheckAge(std::function<void()> action) {
    endCallback = std::move(action);
    curYear = engine::WallClock::Now().year();
}

void CheckAgeCanvas::OnClickedUp() {
    if (slotController)
        slotController->UpIndex();
}

void CheckAgeCanvas::OnClickedDown() {
    if (slotController)
        slotController->DownIndex();
}

// The age screen stays up and `endCallback` is kept, so the player can choose again and press OK
// once more.
void CheckAgeCanvas::Refuse() {
    if (PopUpMgr* popups = PopUpMgr::Instance())
        popups->ShowUpPopup(PopUpType::notice, TextDataContainer::GetText("message_rejected_play"));
}

void CheckAgeCanvas::OnClickedOk() {
    AgeSlotController* wheel = slotController.Get();
    if (wheel == nullptr)
        return;
    const std::vector<std::string>& entries = wheel->dataList;
    int n = static_cast<int>(entries.size());
    // A wheel still held or coasting has no chosen row yet; a button's
    // jump has already chosen its row.
    if (wheel->isDragging || wheel->startBegine)
        return;
    std::optional<int> birthYear;
    // Entry 0 is not taken as a year. With 10 entries, `curIdx` 8 puts entry 0 in the middle and
    // leaves `birthYear` empty, 9 wraps round to entry 1, and 3 gives entry 5. The test for more
    // than one entry keeps `entries[1]` in range.
    if (n > 1 && n - wheel->curIdx != 2) {
        const std::string& entry = wheel->curIdx + 2 >= n ? entries[1] : entries[wheel->curIdx + 2];
        birthYear = AgeRule::ParseBirthYear(entry, curYear);
    }
    if (!birthYear) {
        if (PopUpMgr* popups = PopUpMgr::Instance())
            popups->ShowUpPopup(PopUpType::toast, TextDataContainer::GetText("message_select_age"));
        return;
    }
    if (!AgeRule::IsOldEnough(curYear, *birthYear)) {
        Refuse();
        return;
    }
    CheckAgeMgr* mgr = CheckAgeMgr::Instance();
    if (mgr == nullptr)
        return;
    mgr->OpenAgreeTerm([this](CallbackResult result) {
        if (result != CallbackResult::SUCCESS) {
            Refuse();
            return;
        }
        ActiveCanvas(false);
        // Moved out and cleared before it runs, so the action fires once per check and may itself
        // start a new check without its `endCallback` being wiped afterwards.
        std::function<void()> pass = std::move(endCallback);
        endCallback = nullptr;
        if (pass)
            pass();
    });
}

void CheckAgeCanvas::OnClickedPolicy() {
    if (auto* permissions = Kestro::Content::PermissionManager::Instance())
        permissions->OnForcePermission([](Kestro::Content::PermissionState) {});
}

bool CheckAgeCanvas::IsTopmost() const {
    return IsShown() && engine::EventSystem::TopBlockingScreen() == &gameObject();
}

// A handled key counts as used even when its handler did nothing, for example an arrow pressed
// while the wheel still moves.
bool CheckAgeCanvas::OnKey(const engine::KeyPress& press) {
    using engine::Key;
    if (press.Is(Key::Up))
        OnClickedUp();
    else if (press.Is(Key::Down))
        OnClickedDown();
    else if (press.Is(Key::Return) || press.Is(Key::KeypadEnter))
        OnClickedOk();
    else
        return false;
    return true;
}
