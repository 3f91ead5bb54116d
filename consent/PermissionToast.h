#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <string>

namespace Kestro::Content {

// The consent popup's own message strip ("Base/Toast"): shows a text anew
// and hides it 2.175 seconds later; a new text restarts the wait. It stays
// on screen after the popup closes, until its time is up.
class PermissionToast : public engine::Behaviour {
    WENDLE_COMPONENT(PermissionToast)
public:
    static constexpr float kShowSeconds = 2.175f;
    engine::Ref<engine::Text> text;
    // The strip that shows and hides (the toast object itself stays active
    // so its timer runs).
    engine::Ref<engine::GameObject> bubble;

    void OnToast(const std::string& message);
    bool IsShowing() const;
    void RemapReferences(const engine::CloneMap& map) override {
        text = map.Map(text);
        bubble = map.Map(bubble);
    }

private:
    engine::Routine HideLater();
    engine::RoutineHandle hideRoutine;
};

} // namespace Kestro::Content
