#pragma once

#include "consent/PermissionData.h"
#include "consent/PermissionJson.h"
#include "consent/PermissionState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Kestro::Content {

class PermissionPopup;
class PermissionToast;

// Asks for consent to the terms and privacy clauses of the player's region
// and keeps the answers. Process-wide: the first use makes a keep-alive
// object "PermissionManager" that survives scene changes. Each request
// builds its own popup and calls its callback once, when it ends.
//
// First start: OnPermission shows the popup unless the stored answers
// still answer the region's clauses (then PermissionEnded at once). The
// settings screen opens the popup again in view mode with
// OnForcePermission: the switches start from the stored answers, "save"
// stores them as they stand, close leaves everything as it was.
class PermissionManager : public engine::Behaviour {
    WENDLE_COMPONENT(PermissionManager)
public:
    using Callback = std::function<void(PermissionState)>;

    // The live manager, made on first use.
    static PermissionManager* Instance();
    // The live manager if one was made, without making one.
    static PermissionManager* Live() { return instance.Get(); }

    std::vector<PermissionData> listPermissionDatas;
    engine::Ref<engine::RectTransform> canvas, panelBase, panelNotch;
    engine::Ref<PermissionPopup> permissionPopup;
    engine::Ref<PermissionToast> permissionToast;
    std::string strTitle, strAllAgree, strStart, strAgree, strDisagree, strAgainSetting,
        strTimeFormat;
    Callback endCallback;
    int GDPRIndex = -1;
    std::string regionKey = "US";
    engine::Ref<engine::GameObject> popupSource;
    std::optional<std::vector<PermissionResultData>> listClauseState;

    // The first-start request (the title waits for its callback).
    void OnPermission(Callback callback);
    // The popup again in view mode (the settings screen's terms button).
    void OnForcePermission(Callback callback);
    std::optional<std::vector<PermissionResultData>> GetPermissionResultData() const {
        return listClauseState;
    }
    // The font of every text of the popup.
    const std::string& GetFont() const;
    // Whether tracking may be on: no answers → false; outside the EU →
    // true; in the EU the answer to the EU privacy clause (false if none).
    bool CheckGDPR() const;
    // Runs and clears the pending callback.
    void EndPermission(PermissionState state);

    // The agree message for clause labels (possibly none), with the time
    // of the answer and where to review it; shown on the popup's toast.
    void ShowAgreeToast(const std::vector<std::string>& texts);
    void ShowDisagreeToast(const std::string& text);
    // The moment of an answer (now) as the player reads it.
    std::string AgreementTime() const;
    // The agree message's text (the time passed in).
    std::string AgreeToastText(const std::vector<std::string>& texts,
                               const std::string& time) const;

    // Reads "PermissionSaveData" into listClauseState (none when absent or
    // unreadable).
    void LoadPermissionSaveData();
    // Whether a request's popup is on screen.
    bool IsPopupOpen() const;

    // Back to the state at process start (tests): the manager and its
    // popup are destroyed.
    static void ResetStatics();

private:
    void StartPermissionPopup(Callback callback, bool justView);
    void OnPopupEnded(std::vector<PermissionResultData> states);
    void DestroyPopup();
    engine::Routine DestroyLater(engine::Ref<engine::GameObject> popup);
    // Stores the answers; false when the store refused them.
    bool SaveAnswers(const std::vector<PermissionResultData>& states);
    // Keeps a stored text that no longer answers the popup aside.
    void KeepAside(const std::string& text);
    static inline engine::Ref<PermissionManager> instance;
};

} // namespace Kestro::Content
