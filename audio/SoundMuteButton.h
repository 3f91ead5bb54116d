#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
} // namespace engine

// The on/off switch of one of the two volumes (music or effects), on a
// button. Off sets the volume to 0; on always sets it to full, whatever it
// was before. The icon shows which state the volume is in.
class SoundMuteButton : public engine::Behaviour {
    WENDLE_COMPONENT(SoundMuteButton)

public:
    static constexpr int kMusic = 0;
    static constexpr int kEffects = 1;

    // Scene content.
    int soundType = kMusic;
    engine::Ref<engine::Image> icon;
    std::shared_ptr<engine::Sprite> unMuteSprite;
    std::shared_ptr<engine::Sprite> muteSprite;

    bool IsMute() const;
    void SetIconSprite();
    void OnClick();
    void MuteBGM();
    void MuteEffect();

    // Hears the button on its own object.
    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
