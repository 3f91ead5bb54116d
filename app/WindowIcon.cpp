#include "app/WindowIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

void ApplyWindowIcon() {
    SDL_Window* window = engine::RenderDevice::window();
    if (window == nullptr || engine::RenderDevice::headless())
        return;
    auto file = engine::Resources::FindFile("art/Logo/wendle_mark", {".png"});
    if (!file) {
        engine::Log::Warning("[ApplyWindowIcon] the icon picture is missing");
        return;
    }
    SDL_Surface* icon = IMG_Load(file->c_str());
    if (icon == nullptr) {
        engine::Log::Warning("[ApplyWindowIcon] cannot read {}: {}", file->string(),
                             IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
