#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
}

// A small on-screen button for an editing command that may have nothing to
// do, undo or redo: a tap runs the command; while it cannot run, the button
// shows disabled. A phone has no keyboard, so the shortcuts get these.
class HistoryBtn : public engine::Behaviour {
    WENDLE_COMPONENT(HistoryBtn)
public:
    engine::Ref<engine::Button> button;
    // The command, and whether it can run now (asked every frame; cheap).
    std::function<bool()> command;
    std::function<bool()> available;

    // A button drawn by `sprite` at a place of the parent (reference pixels
    // from its centre), running `command` while `available` says it can.
    static HistoryBtn* Create(engine::GameObject* parent, const std::string& name,
                              std::string_view sprite, engine::Vector2 position,
                              engine::Vector2 size, std::function<bool()> command,
                              std::function<bool()> available);

    void OnClickedBtn();
    // Shows the button enabled or disabled as `available` says.
    void UpdateBtn();

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};
