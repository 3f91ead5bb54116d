#include "engine/host/AutomationProbe.h"

#include "engine/core/GameObject.h"

namespace engine {

std::optional<std::string> AutomationProbe::Text(const GameObject&) {
    return std::nullopt;
}

std::optional<std::string> AutomationProbe::SpriteName(const GameObject&) {
    return std::nullopt;
}

std::optional<Vector2> AutomationProbe::ScreenCentre(const GameObject&) {
    return std::nullopt;
}

} // namespace engine
