/*
 * Switches toggles on and off, shows their check graphic and keeps a group to one toggle on.
 * SetIsOn stores the new state before it tells the group, and NotifyOn then calls SetIsOn on the
 * others, so their listeners run before those of the toggle just turned on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
    ToggleGroup* g = toggleGroup.Get();
    if (!value && on && g && !g->allowSwitchOff && g->ActiveToggle() == this)
        return; // the group keeps one on
    bool changed = on != value;
    on = value;
    if (Graphic* c = checkmark.Get())
        c->SetEnabled(on);
    if (on && g)
        g->NotifyOn(this);
    if (changed && notify)
        onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(Graphic* g) {
    checkmark = g;
    if (g)
        g->SetEnabled(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = toggleGroup.Get())
        old->Unregister(this);
    toggleGroup = g;
    if (g) {
        g->Register(this);
        if (on)
            g->NotifyOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!on);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    checkmark = map.Map(checkmark);
    toggleGroup = map.Map(toggleGroup);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles.begin(), toggles.end(), t) == toggles.end())
        toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles, [t](const Ref<Toggle>& r) { return r.Get() == t || !r; });
}

void ToggleGroup::NotifyOn(Toggle* t) {
    for (auto& r : toggles)
        if (Toggle* other = r.Get(); other && other != t && other->isOn()) {
            bool allow = allowSwitchOff;
            // While two toggles are on, the other one may be the group's active toggle, which
            // SetIsOn refuses to turn off when the group forbids it.
            allowSwitchOff = true; // let the switch-off through
            // Listeners of this toggle are told even when the first change was made with notify
            // false.
            other->SetIsOn(false);
            allowSwitchOff = allow;
        }
}

bool ToggleGroup::AnyOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : toggles)
        if (Toggle* t = r.Get(); t && t->isOn())
            return t;
    return nullptr;
}

} // namespace engine
