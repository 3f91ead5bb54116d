#include "dressup/CustomSaveMgr.h"

#include "dressup/CustomLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "userdata/UserCharacterLoader.h"

#include <algorithm>

void CustomSaveMgr::ActiveCamera(bool _b) {
    if (captureCamera)
        captureCamera->gameObject().SetActive(_b);
}

std::shared_ptr<engine::Sprite> CustomSaveMgr::CaptureSprite(engine::Camera& camera) {
    const std::shared_ptr<engine::RenderTexture>& target = camera.targetTexture();
    if (!target)
        return nullptr;
    camera.Render();
    std::optional<engine::PixelBuffer> pixels = target->ReadPixels();
    if (!pixels || pixels->empty())
        return nullptr;
    // The target holds premultiplied colour; a sprite texture holds plain
    // colour, so the doll's soft edges keep their tone on any background.
    uint8_t* p = pixels->data();
    for (int i = 0, n = pixels->width() * pixels->height(); i < n; ++i, p += 4) {
        int a = p[3];
        if (a == 0 || a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
    }
    auto texture = engine::Texture::FromPixels(*pixels, "CharacterThumbnail");
    if (!texture)
        return nullptr;
    float size = static_cast<float>(CustomLayout::kThumbnailPixels);
    return engine::Sprite::Create(texture, {0, 0, size, size}, {0.5f, 0.5f}, 100, {},
                                  "CharacterThumbnail");
}

void CustomSaveMgr::SaveCharacter(std::shared_ptr<UserCharacterState> state,
                                  ResultCallback _endCallback) {
    if (!state) {
        engine::Log::Error("[CustomSaveMgr] SaveCharacter: no doll to save");
        if (_endCallback)
            _endCallback(CallbackResult::FAIL);
        return;
    }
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
    // Frame 1: the camera has been shown; its picture is taken next frame,
    // once the doll has been drawn with everything the player chose.
    co_await engine::NextFrame();
    std::shared_ptr<engine::Sprite> sprite;
    if (captureCamera) {
        sprite = capture ? capture(*captureCamera) : CaptureSprite(*captureCamera);
    }
    failedThumbnail = !sprite;
    if (sprite) {
        // The old picture is let go here; a holder elsewhere keeps it alive.
        state->charSprite = sprite;
    } else {
        engine::Log::Error("[CustomSaveMgr] SaveCharacter: the thumbnail of slot {} could not be "
                           "made; the doll is saved with its old picture",
                           state->idx);
        if (PopUpMgr* popups = PopUpMgr::Instance())
            popups->ShowUpPopup(PopUpType::toast,
                                LanguageManager::TranslateLanguage(
                                    "message_save_thumbnail_failed",
                                    "Your doll is saved, but its picture could not be made."));
    }
    UserCharacterLoader::Instance().AddUserCharState(state);
    saving = false;
    ResultCallback done = std::move(endCallback);
    endCallback = nullptr;
    if (done)
        done(CallbackResult::SUCCESS);
}

void CustomSaveMgr::RemapReferences(const engine::CloneMap& map) {
    captureCamera = map.Map(captureCamera);
}
