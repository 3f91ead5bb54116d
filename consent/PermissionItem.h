#pragma once

#include "consent/PermissionData.h"
#include "engine/core/GameObject.h"

#include <functional>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
} // namespace engine

namespace Kestro::Content {

// One clause row of the consent popup: its label, an on/off switch, a
// "read more" button that opens the clause's page, and a check mark shown
// once the row is locked on by agree-all.
class PermissionItem : public engine::Behaviour {
    WENDLE_COMPONENT(PermissionItem)
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> check;
    engine::Ref<engine::Button> detailBtn;
    // The switch's parts that follow its value.
    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;
    int pageIndex = 0;
    std::function<void()> toggleCallback;
    PermissionData permissionData;
    bool endedState = false; // locked

    void InitItem(const PermissionData& data, std::function<void()> action);
    // Bound to the switch.
    void OnToggle();
    // Bound to "read more": opens the clause's page in the browser.
    void OnMoveDetail();
    // Locks the row on: switched on, check shown, switch disabled.
    void OnCheck();
    bool IsOn() const;
    // Sets the switch without a message (view mode starts from the stored
    // answers).
    void SetOn(bool on);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowSwitch();
    bool initialising = false;
};

} // namespace Kestro::Content
