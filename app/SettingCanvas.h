#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/LanguageType.h"

#include <vector>

namespace engine {
class Image;
class Slider;
} // namespace engine
class SoundMuteButton;

// The settings screen, over whatever screen opened it: the music and effect
// volumes (a slider and an on/off switch each), the game's language, the
// terms and privacy choices, quitting the game, and its close button.
//
// While open it is a blocking screen: nothing under it hears the player,
// and the back key (Esc) closes it unless a popup is up over it.
class SettingCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(SettingCanvas)
public:
    // One button per language the game is played in, marked while chosen.
    struct LanguageBtn {
        LanguageType language = LanguageType::english;
        engine::Ref<engine::Image> frame;
    };
    std::vector<LanguageBtn> languageBtns;
    // The chosen language's button in full colour, the others faded.
    static constexpr engine::Color kChosenTint{1, 1, 1, 1};
    static constexpr engine::Color kOtherTint{1, 1, 1, 0.45f};
    engine::Ref<engine::Slider> bgmSlider;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<SoundMuteButton> bgmMute;
    engine::Ref<SoundMuteButton> sfxMute;

    void ActiveCanvas(bool b);
    void OpenSetting();
    // The close button and the back key: "click", then hidden.
    void CloseSetting();
    bool IsOpen() const;
    // Asks whether to quit; yes ends the game with every store written.
    void OnClickedGameQuit();
    // Plays the game in another language from now on; every text on screen
    // changes at once and the choice is stored.
    void OnClickedLanguage(LanguageType language);
    // Shows the terms and privacy choices as they stand (nothing changes
    // unless the player saves them there).
    void OnClickedTerms();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StopBlocking();
    // Shows the stored volumes and the chosen language.
    void Refresh();
    int blockingScreen = 0;
    float shownBgm = -1, shownSfx = -1;
};
