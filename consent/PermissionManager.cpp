/*
 * Carries a consent request from its start to its callback, and holds the popup's objects, the
 * answers and the texts in use. OnPermission ends at once with the stored answers unless they are
 * missing, unreadable or meant for other clauses. Otherwise StartPermissionPopup builds the
 * layout, reads the clause text and fills the popup, whose result reaches OnPopupEnded to be
 * stored, passed on to tracking and reported. OnForcePermission opens the same popup in view mode.
 */
#include "consent/PermissionManager.h"

#include "consent/ConsentTime.h"
#include "consent/GDPRActive.h"
#include "consent/PermissionItem.h"
#include "consent/PermissionLayout.h"
#include "consent/PermissionPopup.h"
#include "consent/PermissionSaveData.h"
#include "consent/PermissionToast.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/permission/DeviceRegion.h"
#include "ui/LanguageManager.h"
#include "ui/TextDataContainer.h"

#include <algorithm>

namespace Kestro::Content {
namespace {

// Replaces the first "{0}" only: "{0}: on" with "News" gives "News: on". A pattern without the
// mark comes back unchanged.
std::string Fill(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    if (size_t at = out.find("{0}"); at != std::string::npos)
        out.replace(at, 3, value);
    return out;
}

// Screens taller than this (height / width) keep a band at the top free.
constexpr float kTallScreen = 1.78f;
constexpr float kNotchBand = 200;

} // namespace

// Creates the manager on first use and again after ResetStatics. Its holder outlives scene
// changes, so a request can too.
PermissionManager* PermissionManager::Instance() {
    if (!instance) {
        engine::GameObject* holder = engine::GameObject::Create("PermissionManager");
        engine::SceneManager::DontDestroyOnLoad(holder);
        instance = holder->AddComponent<PermissionManager>();
    }
    return instance.Get();
}

void PermissionManager::ResetStatics() {
    // Asks the reference rather than Instance(), which would create a manager just to destroy it.
    // The popup is an object of its own, so it needs its own removal.
    if (PermissionManager* mgr = instance.Get()) {
        mgr->DestroyPopup();
        engine::Destroy(&mgr->gameObject());
    }
    instance.Reset();
}

const std::string& PermissionManager::GetFont() const {
    return TextDataContainer::FontFamily(false);
}

// Leaves listClauseState empty both when nothing is stored and when the text cannot be parsed;
// only the second case is logged and kept aside.
void PermissionManager::LoadPermissionSaveData() {
    listClauseState.reset();
    std::string text = engine::Prefs::GetString(PermissionSaveData::kKey);
    if (text.empty())
        return;
    listClauseState = PermissionSaveData::Parse(text);
    if (!listClauseState) {
        engine::Log::Warning("[PermissionManager.LoadPermissionSaveData] the stored answers "
                             "cannot be read; the player is asked again");
        KeepAside(text);
    }
}

// There is a single slot, so a later text replaces the one kept before. A failed write is logged
// and the request goes on.
void PermissionManager::KeepAside(const std::string& text) {
    if (!engine::Prefs::SetString(PermissionSaveData::kKeptAsideKey, text))
        engine::Log::Error("[PermissionManager.KeepAside] the old answers could not be kept");
}

void PermissionManager::OnPermission(Callback callback) {
    LoadPermissionSaveData();
    if (listClauseState) {
        // Answers given for other clauses (another region, an older list)
        // do not answer this popup: ask again, keeping the old text.
        PermissionClauseSet set;
        std::string text = PermissionJson::permissionJsonData(LanguageManager::Language());
        PermissionState read =
            PermissionJson::Read(text, Platform::Permission::DeviceRegion::Current(), false, set);
        // Only a clause list that was read can overrule stored answers; if reading fails, they
        // stand and the player is not asked.
        if (read == PermissionState::PermissionSuccessed &&
            !PermissionSaveData::Answers(*listClauseState, set.clauses)) {
            engine::Log::Info("[PermissionManager.OnPermission] the stored answers are for "
                              "other clauses; the player is asked again");
            // Has to happen before the new popup ends, because SaveAnswers writes over this key.
            KeepAside(engine::Prefs::GetString(PermissionSaveData::kKey));
            listClauseState.reset();
        } else {
            // CheckGDPR needs the region and the clause id, and no popup will be started here to
            // set them. After a failed read the region keeps its earlier value.
            regionKey = read == PermissionState::PermissionSuccessed ? set.regionKey : regionKey;
            GDPRIndex = set.gdprIndex;
            if (callback)
                callback(PermissionState::PermissionEnded);
            return;
        }
    }
    StartPermissionPopup(std::move(callback), false);
}

void PermissionManager::OnForcePermission(Callback callback) {
    // Stored answers are not checked first, so view mode opens even when they are complete.
    StartPermissionPopup(std::move(callback), true);
}

void PermissionManager::StartPermissionPopup(Callback callback, bool justView) {
    // A request still open gives way to the new one.
    DestroyPopup();
    // This replaces the callback of a request that was still open; that one is never called.
    endCallback = std::move(callback);
    listPermissionDatas.clear();

    PermissionLayout::Parts parts = PermissionLayout::Build(justView);
    popupSource = parts.root;
    canvas = parts.canvas;
    panelBase = parts.base;
    panelNotch = parts.notch;
    permissionPopup = parts.popup;
    permissionToast = parts.toast;

    int w = engine::Input::screenWidth(), h = engine::Input::screenHeight();
    // Example: 1080 x 2340 gives 2.17 and gets the band, while 1080 x 1920 gives 1.777, just under
    // the limit, and does not. The width test prevents a division by zero.
    if (w > 0 && static_cast<float>(h) / static_cast<float>(w) > kTallScreen)
        PermissionLayout::ApplyNotchBand(parts, kNotchBand);

    PermissionClauseSet set;
    std::string text = PermissionJson::permissionJsonData(LanguageManager::Language());
    PermissionState read =
        PermissionJson::Read(text, Platform::Permission::DeviceRegion::Current(), justView, set);
    if (read != PermissionState::PermissionSuccessed) {
        // Nothing half-built stays on screen.
        DestroyPopup();
        // Comes after the popup is gone, so a callback that starts a new request does not have its
        // popup destroyed here.
        EndPermission(read);
        return;
    }
    regionKey = set.regionKey;
    strTitle = set.texts.title;
    strAllAgree = set.texts.allAgree;
    strStart = set.texts.start;
    strAgree = set.texts.agree;
    strDisagree = set.texts.disagree;
    strAgainSetting = set.texts.againSetting;
    strTimeFormat = set.texts.timeFormat;
    GDPRIndex = set.gdprIndex;
    listPermissionDatas = set.clauses;

    PermissionPopup* popup = permissionPopup.Get();
    popup->justView = justView;
    popup->InitPopup(
        strTitle, strAllAgree, strStart, listPermissionDatas,
        [this](std::vector<PermissionResultData> states) { OnPopupEnded(std::move(states)); });
    if (justView) {
        // The switches start from what the player answered before;
        // compulsory clauses, agreed to play at all, stay locked on.
        LoadPermissionSaveData();
        for (auto& ref : popup->liveItems) {
            PermissionItem* row = ref.Get();
            if (row->permissionData.compulsory) {
                row->OnCheck();
                continue;
            }
            // A clause without a stored answer starts off. The search does not stop at a match, so
            // with duplicate ids the last answer counts.
            bool agreed = false;
            if (listClauseState)
                for (const PermissionResultData& a : *listClauseState)
                    if (a.clauseId == row->pageIndex)
                        agreed = a.isAgree;
            row->SetOn(agreed);
        }
        // SetOn and OnCheck do not run the row's callback, so the popup is brought up to date
        // once, after all rows have their values.
        popup->UpdateToggle();
        popup->OnClickCloseEvent.AddListener([this] {
            // Closing is not an answer: the callback is dropped uncalled and nothing is saved.
            endCallback = nullptr;
            DestroyPopup();
        });
    }
    // The strip is shown on ordinary screens too, but without ApplyNotchBand its height is 0.
    if (panelNotch)
        panelNotch->gameObject().SetActive(true);
}

void PermissionManager::OnPopupEnded(std::vector<PermissionResultData> states) {
    if (permissionPopup)
        permissionPopup->ActiveCanvas(false);
    if (panelNotch)
        panelNotch->gameObject().SetActive(false);
    // Set before CheckGDPR, which reads this member, and independent of the save, so the answers
    // count even when storing fails.
    listClauseState = states;
    SaveAnswers(states);
    GDPRActive::Action(CheckGDPR());
    EndPermission(PermissionState::PermissionSuccessed);
    // The toast stays readable a while; then the popup goes.
    if (popupSource) {
        engine::Ref<engine::GameObject> popup = popupSource;
        // Letting go of the reference means a later DestroyPopup leaves this object to its own
        // timer.
        popupSource.Reset();
        StartCoroutine(DestroyLater(popup));
    }
}

bool PermissionManager::SaveAnswers(const std::vector<PermissionResultData>& states) {
    if (engine::Prefs::SetString(PermissionSaveData::kKey, PermissionSaveData::Format(states)))
        return true;
    engine::Log::Error("[PermissionManager.OnPopupEnded] the answers could not be stored; they "
                       "hold for this run and are asked again at the next start");
    return false;
}

engine::Routine PermissionManager::DestroyLater(engine::Ref<engine::GameObject> popup) {
    co_await engine::Seconds(5.0f);
    // Looked up after the wait, since the object may have been destroyed during those five
    // seconds.
    if (engine::GameObject* go = popup.Get())
        engine::Destroy(go);
}

// With nothing open this only clears empty references. The others point into the tree under
// popupSource, so they are dropped together with it.
void PermissionManager::DestroyPopup() {
    if (engine::GameObject* go = popupSource.Get())
        engine::Destroy(go);
    popupSource.Reset();
    permissionPopup.Reset();
    permissionToast.Reset();
    canvas.Reset();
    panelBase.Reset();
    panelNotch.Reset();
}

bool PermissionManager::IsPopupOpen() const {
    return permissionPopup && permissionPopup->IsShown();
}

// False without answers. Outside the "EU" region any set of answers gives true; within it the
// first answer for GDPRIndex decides, and false is returned when there is none.
bool PermissionManager::CheckGDPR() const {
    if (!listClauseState)
        return false;
    if (regionKey != "EU")
        return true;
    for (const PermissionResultData& a : *listClauseState)
        if (a.clauseId == GDPRIndex)
            return a.isAgree;
    return false;
}

void PermissionManager::EndPermission(PermissionState state) {
    // Moved out and cleared before the call, so it runs at most once and a callback that starts a
    // new request keeps the one it sets.
    Callback callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback)
        callback(state);
}

// One filled line per clause, then the time, then the closing text: two clauses give four lines if
// no text has breaks of its own.
std::string PermissionManager::AgreeToastText(const std::vector<std::string>& texts,
                                              const std::string& time) const {
    std::string out;
    for (const std::string& t : texts)
        out += Fill(strAgree, t) + "\n";
    out += time + "\n" + strAgainSetting;
    return out;
}

std::string PermissionManager::AgreementTime() const {
    engine::DateTime now = engine::WallClock::Now();
    // The same offset serves as the stamp's and as the reader's zone, so the round trip does not
    // shift the clock.
    int zone = ConsentTime::LocalOffsetMinutes(now);
    // The clause text's pattern decides what the moment says (the date, and
    // the time when the pattern holds it unambiguously); the player reads it
    // in their own words. A pattern that names no date still tells them when.
    std::string stamp = ConsentTime::Format(now, strTimeFormat, zone);
    LanguageType language = LanguageManager::Language();
    // A pattern such as "HH:mm" names no full date and yields nothing here, so the full date and
    // time below are shown instead.
    if (std::optional<std::string> shown =
            ConsentTime::ReadableStamp(stamp, strTimeFormat, language, zone))
        return *shown;
    return ConsentTime::Readable(now, true, language);
}

void PermissionManager::ShowAgreeToast(const std::vector<std::string>& texts) {
    if (permissionToast)
        permissionToast->OnToast(AgreeToastText(texts, AgreementTime()));
}

void PermissionManager::ShowDisagreeToast(const std::string& text) {
    // A refusal shows its filled text alone, without the time or the closing text of the agree
    // toast.
    if (permissionToast)
        permissionToast->OnToast(Fill(strDisagree, text));
}

} // namespace Kestro::Content

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(Kestro::Content::PermissionManager::ResetStatics);
