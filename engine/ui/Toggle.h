#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it, its graphic (a check mark) shows while
// on. In a group, turning one on turns the others off; the group may forbid
// turning the last one off.
class Toggle : public Selectable, public IPointerClickHandler {
    WENDLE_COMPONENT(Toggle)
public:
    bool isOn() const { return on; }
    // Changes the value and tells listeners (unless `notify` is false).
    void SetIsOn(bool value, bool notify = true);
    Graphic* graphic() const { return checkmark.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return toggleGroup.Get(); }
    void SetGroup(ToggleGroup* g);
    UiEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool on = false;
    Ref<Graphic> checkmark;
    Ref<ToggleGroup> toggleGroup;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
    WENDLE_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // A toggle of the group turned on: the others go off.
    void NotifyOn(Toggle* t);
    bool AnyOn() const;
    Toggle* ActiveToggle() const;

private:
    std::vector<Ref<Toggle>> toggles;
};

} // namespace engine
