// "Save the doll alone": the edited doll drawn by itself on a transparent
// background, stored in the gallery through the camera's saver, with the
// doll kept in the picture so that dropping it onto the studio brings it back.
#include "capture/CaptureMgr.h"
#include "capture/PictureNotice.h"
#include "dressup/CustomLayout.h"
#include "dressup/CustomMgr.h"
#include "dressup/CustomSaveMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "userdata/PictureMemory.h"

#include <algorithm>

namespace {

// The picture cut to the doll with a margin; unchanged when nothing shows.
engine::PixelBuffer TrimToDoll(const engine::PixelBuffer& pixels, int margin) {
    int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.At(x, y).a != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return pixels;
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(pixels.width() - 1, right + margin);
    bottom = std::min(pixels.height() - 1, bottom + margin);
    engine::PixelBuffer out(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        std::copy_n(pixels.data() + (static_cast<size_t>(y) * pixels.width() + left) * 4,
                    static_cast<size_t>(out.width()) * 4,
                    out.data() + static_cast<size_t>(y - top) * out.pitch());
    return out;
}

} // namespace

std::optional<engine::PixelBuffer> CustomMgr::DollPicture(engine::Camera& camera, int size) {
    // The thumbnail camera sees only the doll; it draws once into a larger
    // picture of its own and goes back to its thumbnail target.
    std::shared_ptr<engine::RenderTexture> target = engine::RenderTexture::Create(size, size);
    if (!target)
        return std::nullopt;
    std::shared_ptr<engine::RenderTexture> previous = camera.targetTexture();
    engine::GameObject& holder = camera.gameObject();
    const bool wasActive = holder.activeSelf();
    holder.SetActive(true);
    camera.SetTargetTexture(target);
    camera.Render();
    std::optional<engine::PixelBuffer> pixels = target->ReadPixels();
    camera.SetTargetTexture(previous);
    holder.SetActive(wasActive);
    if (!pixels)
        return std::nullopt;
    pixels->Unpremultiply(); // drawn pictures are premultiplied, files are not
    return TrimToDoll(*pixels, CustomLayout::kDollPictureMargin);
}

void CustomMgr::SaveDollPicture() {
    if (editingLocked)
        return;
    PlayClick();
    CaptureMgr* saver = CaptureMgr::Instance();
    UserCharacterState* doll = EditedState();
    if (!saver || !doll || !saveMgr || !saveMgr->captureCamera) {
        engine::Log::Error("[CustomMgr] SaveDollPicture: the editor has no picture saver");
        return;
    }
    // One picture at a time; the next tap after it is stored makes another.
    if (saver->IsSaving())
        return;
    std::optional<engine::PixelBuffer> pixels =
        DollPicture(*saveMgr->captureCamera, CustomLayout::kDollPicturePixels);
    if (!pixels) {
        engine::Log::Error("[CustomMgr] SaveDollPicture: the doll could not be drawn");
        PictureNotice::Tell("popup_capture_failed");
        return;
    }
    saver->memoryForCapture = [memory = PictureMemory::ForDoll(*doll)] { return memory; };
    saver->SaveTexture(std::move(*pixels));
}
