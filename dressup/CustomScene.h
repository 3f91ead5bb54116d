#pragma once

#include "engine/host/HostSettings.h"

namespace engine {
class Scene;
}
class User;

// Builds the "Custom" scene, the dress-up editor.
void BuildCustomScene(engine::Scene& scene);

// The development entry "--slot N" (with --scene Custom): the editor opens
// on slot N. The setup runs once the engine is up.
namespace CustomSceneSetup {
inline constexpr const char* kSlotOption = "--slot";
engine::GameOption SlotOption();
// Reads --slot. A value that is not a slot number is refused
// on the standard error (false).
bool Setup(const engine::HostSettings& settings);
// The first editor of the run opens on the --slot slot (the option is used once).
void ApplyRequestedSlot(User& user);
} // namespace CustomSceneSetup
