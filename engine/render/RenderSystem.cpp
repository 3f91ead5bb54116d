#include "engine/render/RenderSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>

namespace engine {
namespace {
struct SystemState {
    bool installed = false;
    uint64_t drawn = 0;
};
SystemState& S() {
    static SystemState state;
    return state;
}
} // namespace

void RenderSystem::Install() {
    if (S().installed)
        return;
    S().installed = true;
    FrameLoop::AddSystem(FramePhase::Draw, [] { DrawFrame(); });
}

void RenderSystem::DrawFrame() {
    if (!RenderDevice::IsOpen())
        return;
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_SetRenderTarget(r, RenderDevice::screenTarget());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    ++S().drawn;
}

void RenderSystem::Invalidate() {}

uint64_t RenderSystem::drawnFrames() {
    return S().drawn;
}

} // namespace engine
