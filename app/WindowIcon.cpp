/*
 * Sets the window's icon from a picture among the resources. Without a window there is nothing to
 * do, and a missing picture costs just a warning.
 */
#include "app/WindowIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderDevice.h"

void ApplyWindowIcon() {
    if (engine::RenderDevice::window() == nullptr || engine::RenderDevice::headless())
        return;
    auto file = engine::Resources::FindFile("art/Logo/wendle_mark", {".png"});
    if (!file) {
        engine::Log::Warning("[ApplyWindowIcon] the icon picture is missing");
        return;
    }
    engine::RenderDevice::SetWindowIcon(*file);
}
