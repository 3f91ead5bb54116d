#pragma once

#include "consent/PermissionData.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "ui/PopUpBaseCanvas.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class ScrollRect;
class Text;
} // namespace engine

namespace Kestro::Content {

class PermissionItem;

// The consent popup ("Base/Popup" of the consent layout): a title, one row
// per clause, the agree-all button and the start button. The start button
// is enabled while every compulsory clause shown is switched on. Agree-all
// locks every row on and answers a moment later; start answers with the
// switches as they stand. In view mode (opened again from the settings)
// there is no agree-all: its place holds "save", which answers with the
// switches as they stand, and the close button leaves without an answer.
class PermissionPopup : public PopUpBaseCanvas {
    WENDLE_COMPONENT(PermissionPopup)
public:
    std::vector<engine::Ref<PermissionItem>> items;
    std::vector<engine::Ref<PermissionItem>> liveItems;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> allAgreeButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> textTitle, textAllAgree, textStart;
    engine::Ref<engine::ScrollRect> scroll;
    std::function<void(std::vector<PermissionResultData>)> endedCallback;
    engine::UiEvent<> OnClickCloseEvent;
    bool isEnded = false;
    // View mode: the big button saves the switches as they stand.
    bool justView = false;

    void InitPopup(const std::string& strTitle, const std::string& strAllAgree,
                   const std::string& strStart, const std::vector<PermissionData>& permissionDatas,
                   std::function<void(std::vector<PermissionResultData>)> callback);
    // The agree-all button (view mode: save).
    void AllAgree();
    // The start button.
    void AgreeStart();
    // The close button.
    void ClosePopup();
    // Enables the start button when every compulsory clause shown is on.
    void UpdateToggle();
    // The answers as the rows stand, in row order.
    std::vector<PermissionResultData> CurrentAnswers() const;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;

private:
    void EndedAndReturnState();
    engine::Routine ReportLater();
};

} // namespace Kestro::Content
