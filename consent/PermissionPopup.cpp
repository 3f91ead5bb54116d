/*
 * Runs one consent request from filled rows to reported answers. InitPopup gives each clause a row
 * and keeps the callback. From then on a switch change goes through UpdateToggle, which decides
 * whether the player may finish. Start and save report at once, agree-all after a short wait, and
 * all of them take the answers from the rows through CurrentAnswers. isEnded is set by the first
 * accepted button and turns later taps away until InitPopup clears it. Closing only raises its
 * event and leaves the callback alone.
 */
#include "consent/PermissionPopup.h"

#include "consent/PermissionItem.h"
#include "consent/PermissionManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Kestro::Content {

// The click sound comes before the action, so a tap that the action then turns away still clicks.
void PermissionPopup::Awake() {
    if (startButton)
        startButton->onClick.AddListener([this] {
            PlayClick();
            AgreeStart();
        });
    if (allAgreeButton)
        allAgreeButton->onClick.AddListener([this] {
            PlayClick();
            AllAgree();
        });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            PlayClick();
            ClosePopup();
        });
}

void PermissionPopup::RemapReferences(const engine::CloneMap& map) {
    PopUpBaseCanvas::RemapReferences(map);
    for (auto& item : items)
        item = map.Map(item);
    for (auto& item : liveItems)
        item = map.Map(item);
    startButton = map.Map(startButton);
    allAgreeButton = map.Map(allAgreeButton);
    closeButton = map.Map(closeButton);
    textTitle = map.Map(textTitle);
    textAllAgree = map.Map(textAllAgree);
    textStart = map.Map(textStart);
    scroll = map.Map(scroll);
}

void PermissionPopup::InitPopup(const std::string& strTitle, const std::string& strAllAgree,
                                const std::string& strStart,
                                const std::vector<PermissionData>& permissionDatas,
                                std::function<void(std::vector<PermissionResultData>)> callback) {
    // Without this a second InitPopup would list the rows twice, and CurrentAnswers would give a
    // clause two answers, which PermissionSaveData::Parse refuses.
    liveItems.clear();
    isEnded = false;
    if (textTitle)
        textTitle->SetText(strTitle);
    if (textAllAgree)
        textAllAgree->SetText(strAllAgree);
    if (textStart)
        textStart->SetText(strStart);
    ActiveCanvas(true);
    endedCallback = std::move(callback);
    // Clause i goes to row i, and spare rows are hidden. With five rows and three clauses, rows 0
    // to 2 become live and rows 3 and 4 go dark.
    for (size_t i = 0; i < items.size(); ++i) {
        PermissionItem* row = items[i].Get();
        if (row == nullptr)
            continue;
        if (i < permissionDatas.size()) {
            row->InitItem(permissionDatas[i], [this] { UpdateToggle(); });
            liveItems.emplace_back(row);
        } else {
            row->gameObject().SetActive(false);
        }
    }
    UpdateToggle();
}

// One compulsory row that is off is enough to block the buttons, while optional rows never do.
// With no compulsory row shown, ready stays true.
void PermissionPopup::UpdateToggle() {
    bool ready = true;
    for (auto& ref : liveItems)
        if (PermissionItem* row = ref.Get())
            if (row->permissionData.compulsory && !row->IsOn())
                ready = false;
    if (startButton)
        startButton->SetInteractable(ready);
    // In view mode "save" takes the start button's place and rule.
    if (justView && allAgreeButton)
        allAgreeButton->SetInteractable(ready);
}

void PermissionPopup::AllAgree() {
    if (isEnded)
        return;
    if (justView) {
        // Saving in view mode keeps every switch as the player left it:
        // it never switches an optional clause on.
        UpdateToggle();
        // UpdateToggle has just set this button from the switches, so its flag tells whether every
        // compulsory clause is on at this moment.
        if (allAgreeButton && !allAgreeButton->IsInteractable())
            return;
        isEnded = true;
        EndedAndReturnState();
        return;
    }
    // Only the optional clauses are named in the toast, so the list stays empty when every row is
    // compulsory.
    std::vector<std::string> optional;
    for (auto& ref : liveItems)
        if (PermissionItem* row = ref.Get()) {
            row->OnCheck();
            if (!row->permissionData.compulsory)
                optional.push_back(row->permissionData.text);
        }
    if (PermissionManager* mgr = PermissionManager::Instance())
        mgr->ShowAgreeToast(optional);
    // Set before the wait, so that a tap on start in the meantime cannot report a second time.
    isEnded = true;
    UpdateToggle();
    StartCoroutine(ReportLater());
}

// The rows are read after the 0.1 seconds, not at the tap, so they have to live through the wait.
engine::Routine PermissionPopup::ReportLater() {
    co_await engine::Seconds(0.1f);
    EndedAndReturnState();
}

void PermissionPopup::AgreeStart() {
    if (isEnded)
        return;
    UpdateToggle();
    if (startButton && !startButton->IsInteractable())
        return;
    // The answer is given once: the buttons do nothing more.
    isEnded = true;
    EndedAndReturnState();
}

void PermissionPopup::ClosePopup() {
    OnClickCloseEvent.Invoke();
}

// Back works as the close button in view mode only. In a first request it does nothing, so the
// player still has to answer.
bool PermissionPopup::OnBack() {
    if (justView)
        ClosePopup();
    return true;
}

// The row's pageIndex becomes the clause id. Row 175 on and row 192 off give {175, true} and {192,
// false}, which Format writes as "175;True;192;False;".
std::vector<PermissionResultData> PermissionPopup::CurrentAnswers() const {
    std::vector<PermissionResultData> answers;
    for (auto& ref : liveItems)
        if (PermissionItem* row = ref.Get())
            answers.push_back({row->pageIndex, row->IsOn()});
    return answers;
}

void PermissionPopup::EndedAndReturnState() {
    if (endedCallback)
        endedCallback(CurrentAnswers());
}

} // namespace Kestro::Content
