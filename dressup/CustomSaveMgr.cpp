/*
 * Saves a doll together with a fresh thumbnail, one save at a time. SaveCharacter switches the
 * camera on and starts SaveRoutine, which draws in one frame, reads the picture back in the next,
 * writes the record and then reports through the callback. The camera stays on afterwards, and
 * switching it off is left to the caller through ActiveCamera.
 */
#include "dressup/CustomSaveMgr.h"

#include "capture/TextureFunction.h"
#include "dressup/CustomLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "userdata/UserCharacterLoader.h"

void CustomSaveMgr::ActiveCamera(bool _b) {
    if (captureCamera)
        captureCamera->gameObject().SetActive(_b);
}

std::shared_ptr<engine::Sprite> CustomSaveMgr::CaptureSprite(engine::Camera& camera,
                                                             bool renderFirst) {
    // A camera without a target gives no sprite, which the save treats as a failed thumbnail.
    const std::shared_ptr<engine::RenderTexture>& target = camera.targetTexture();
    if (!target)
        return nullptr;
    // The save draws it in its first frame; a device remade since lost it.
    if (renderFirst || target->lost())
        camera.Render();
    // The same read-back as the title's captures: straight alpha, a square
    // sprite pivoted at its centre.
    std::shared_ptr<engine::Texture> texture =
        TextureFunction::GetTextureFromRender(*target, CustomLayout::kThumbnailPixels);
    return TextureFunction::GetTexture2dToSprite(texture);
}

void CustomSaveMgr::SaveCharacter(std::shared_ptr<UserCharacterState> state,
                                  ResultCallback _endCallback) {
    if (!state) {
        engine::Log::Error("[CustomSaveMgr] SaveCharacter: no doll to save");
        if (_endCallback)
            _endCallback(CallbackResult::FAIL);
        return;
    }
    // The second request is dropped and its callback is never called; the save under way keeps its
    // own.
    if (saving) {
        engine::Log::Warning("[CustomSaveMgr] SaveCharacter: a save is already under way");
        return;
    }
    saving = true;
    endCallback = std::move(_endCallback);
    ActiveCamera(true);
    StartCoroutine(SaveRoutine(std::move(state)));
}

engine::Routine CustomSaveMgr::SaveRoutine(std::shared_ptr<UserCharacterState> state) {
    // Frame 1: the shown camera draws the doll once into its target; the
    // picture is read back the next frame.
    if (captureCamera)
        captureCamera->Render();
    co_await engine::NextFrame();
    // Frame 2: the 512 px thumbnail.
    std::shared_ptr<engine::Sprite> sprite;
    if (captureCamera) {
        // A capture function, when set, replaces the built-in read-back.
        sprite = capture ? capture(*captureCamera)
                         : CaptureSprite(*captureCamera, /*renderFirst=*/false);
    }
    failedThumbnail = !sprite;
    std::shared_ptr<engine::Sprite> oldPicture = state->charSprite;
    // The new picture goes onto the doll before the write, so the record handed to the loader
    // already carries it. With no sprite the old picture simply stays.
    if (sprite)
        state->charSprite = sprite;
    lastWriteResult = UserCharacterLoader::Instance().AddUserCharState(state);
    // A doll kept only in memory also counts as written and is reported as SUCCESS; the caller
    // tells the two apart by lastWrite().
    bool written = lastWriteResult || lastWriteResult.KeptInMemory();
    if (!written) {
        // Nothing was saved: the stored doll keeps its old picture.
        state->charSprite = std::move(oldPicture);
        engine::Log::Error("[CustomSaveMgr] SaveCharacter: slot {} could not be written ({})",
                           state->idx, lastWriteResult.Describe());
        // The flag describes saved dolls only, so a failed write clears it.
        failedThumbnail = false;
    } else if (!sprite) {
        engine::Log::Error("[CustomSaveMgr] SaveCharacter: the thumbnail of slot {} could not be "
                           "made; the doll is saved with its old picture",
                           state->idx);
        if (PopUpMgr* popups = PopUpMgr::Instance())
            popups->ShowUpPopup(PopUpType::toast,
                                LanguageManager::TranslateLanguage(
                                    "message_save_thumbnail_failed",
                                    "Your doll is saved, but its picture could not be made."));
    }
    // The save is closed and the callback moved out before it is called, so the callback may start
    // another save without being refused or having its new callback wiped.
    saving = false;
    ResultCallback done = std::move(endCallback);
    endCallback = nullptr;
    if (done)
        done(written ? CallbackResult::SUCCESS : CallbackResult::FAIL);
}

void CustomSaveMgr::RemapReferences(const engine::CloneMap& map) {
    captureCamera = map.Map(captureCamera);
}
