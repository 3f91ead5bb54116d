/*
 * Builds the settings screen in code: a hidden canvas with a panel, two volume rows, three
 * language buttons, and the terms, quit and close buttons. Clicks go to SettingCanvas, while the
 * sliders write straight to SoundManager. The canvas gets references to the sliders, switches and
 * language frames so that its Refresh can redraw them. Last comes the SettingMgr, through which
 * the buttons from MakeSettingOpenBtn reach the canvas.
 */
#include "app/SettingContent.h"

#include "app/SettingCanvas.h"
#include "app/SettingCloseBtn.h"
#include "app/SettingMgr.h"
#include "app/SettingOpenBtn.h"
#include "audio/SoundManager.h"
#include "audio/SoundMuteButton.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/PopUpLayout.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace {

// Layout, in reference pixels from the panel's centre (y up).
constexpr Vector2 kPanelSize{1040, 1520};
constexpr Vector2 kTitlePos{0, 650}, kTitleSize{700, 110};
constexpr Vector2 kClosePos{415, 655}, kCloseSize{130, 130};
// A row's y is the centre its parts are offset from. The music row at 430 puts its label at (-90,
// 490), its slider at (-90, 390) and its switch at (370, 430).
constexpr float kBgmRowY = 430, kSfxRowY = 190;
constexpr Vector2 kRowLabelOffset{-90, 60}, kRowLabelSize{660, 70};
constexpr Vector2 kSliderOffset{-90, -40}, kSliderSize{660, 44};
constexpr Vector2 kMuteOffset{370, 0}, kMuteSize{150, 150};
constexpr Vector2 kLanguageLabelPos{0, -20}, kLanguageLabelSize{860, 70};
// The step is measured between centres: 320 minus the button width of 290 leaves a gap of 30.
constexpr float kLanguageBtnY = -135, kLanguageBtnStep = 320;
constexpr Vector2 kLanguageBtnSize{290, 120};
constexpr Vector2 kTermsPos{0, -340}, kTermsSize{860, 130};
constexpr Vector2 kQuitPos{0, -530}, kQuitSize{150, 150};
constexpr Vector2 kQuitCaptionPos{0, -650}, kQuitCaptionSize{600, 70};
constexpr int kTitleFont = 64, kLabelFont = 46, kButtonFont = 44;

// Each language is named in its own words, so a player who cannot read the
// current one still finds theirs.
const struct {
    LanguageType language;
    // The object's name, which stays the same in every language; the label below is the text the
    // player sees.
    const char* name;
    const char* label;
} kLanguages[] = {{LanguageType::korean, "Lang_korean", "한국어"},
                  {LanguageType::english, "Lang_english", "English"},
                  {LanguageType::japanese, "Lang_japanese", "日本語"}};

// The text key doubles as the object's name, so renaming a key also renames the object in the
// scene.
Text* Label(GameObject* parent, const std::string& key, Vector2 pos, Vector2 size, int font,
            bool bold) {
    Text* label = UiFactory::MakeCaption(parent, key, pos, size, font);
    label->gameObject().name = key;
    label->SetFont(TextDataContainer::FontFamily(bold));
    return label;
}

// A framed button with a label inside; the frame is the button's picture.
Button* FramedButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    Image* frame = UiFactory::MakeSliced(parent, name, "art/UI/Frame/button_base", pos, size);
    // The frame is what the pointer has to hit, so it must take raycasts for the button to be
    // clicked.
    frame->SetRaycastTarget(true);
    auto* button = frame->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(frame);
    return button;
}

// One volume: its name, a slider and the on/off switch.
void VolumeRow(GameObject* panel, SettingCanvas& canvas, int soundType, float y) {
    // Anything other than kMusic is treated as the effects row.
    const bool music = soundType == SoundMuteButton::kMusic;
    Label(panel, music ? "settings_bgm" : "settings_sfx", Vector2{0, y} + kRowLabelOffset,
          kRowLabelSize, kLabelFont, true)
        ->SetAlignment(TextAnchor::MiddleLeft);
    Slider* slider = UiFactory::MakeSlider(panel, music ? "BgmSlider" : "SfxSlider",
                                           Vector2{0, y} + kSliderOffset, kSliderSize);
    // Captures just the flag and asks for the SoundManager on each change, so the listener holds
    // no pointer to it.
    slider->onValueChanged.AddListener([music](float v) {
        SoundManager* sound = SoundManager::Instance();
        if (music)
            sound->SetBGMVolume(v);
        else
            sound->SetSFXVolume(v);
    });
    // Common start of both pictures' paths: for music, "_on" gives art/UI/Button/bgm_on and "_off"
    // gives art/UI/Button/bgm_off.
    const std::string icon = music ? "art/UI/Button/bgm" : "art/UI/Button/sfx";
    Button* button = UiFactory::MakeButton(panel, music ? "BgmMuteBtn" : "SfxMuteBtn", icon + "_on",
                                           Vector2{0, y} + kMuteOffset, kMuteSize);
    auto* mute = button->gameObject().AddComponent<SoundMuteButton>();
    mute->soundType = soundType;
    // The switch swaps the sprite on the button's own picture, which starts as the "_on" one until
    // SetIconSprite runs.
    mute->icon = button->gameObject().GetComponent<Image>();
    mute->unMuteSprite = Resources::Load<Sprite>(icon + "_on");
    mute->muteSprite = Resources::Load<Sprite>(icon + "_off");
    (music ? canvas.bgmSlider : canvas.sfxSlider) = slider;
    (music ? canvas.bgmMute : canvas.sfxMute) = mute;
}

} // namespace

SettingMgr* BuildSettingScreen() {
    GameObject* root = PopUpLayout::MakeCanvasObject("SettingCanvas", SettingLayout::kSortOrder);
    // Hidden before SettingCanvas is added, so that its OnEnable, which registers the blocking
    // screen, waits for the screen to be opened.
    root->SetActive(false);
    auto* canvas = root->AddComponent<SettingCanvas>();
    PopUpLayout::MakeBlocker(root);
    RectTransform* panelTr = PopUpLayout::MakePanel(root, {0, 0}, kPanelSize);
    GameObject* panel = &panelTr->gameObject();
    Label(panel, "settings_title", kTitlePos, kTitleSize, kTitleFont, true);
    Button* close =
        UiFactory::MakeButton(panel, "CloseBtn", "art/UI/Button/close", kClosePos, kCloseSize);
    close->gameObject().AddComponent<SettingCloseBtn>()->settingCanvas = canvas;

    VolumeRow(panel, *canvas, SoundMuteButton::kMusic, kBgmRowY);
    VolumeRow(panel, *canvas, SoundMuteButton::kEffects, kSfxRowY);

    Label(panel, "settings_language", kLanguageLabelPos, kLanguageLabelSize, kLabelFont, true);
    // The bound and the (i - 1) centring both assume three languages: the buttons sit at x = -320,
    // 0 and 320. A fourth would land at 640, past the panel's half width of 520.
    for (int i = 0; i < 3; ++i) {
        const auto& l = kLanguages[i];
        Button* btn = FramedButton(panel, l.name, {(i - 1) * kLanguageBtnStep, kLanguageBtnY},
                                   kLanguageBtnSize);
        Text* text = UiFactory::MakeText(&btn->gameObject(), "Label", l.label, {0, 4},
                                         kLanguageBtnSize, kButtonFont, UiFactory::kInk);
        text->SetFont(TextDataContainer::FontFamily(true));
        // Lets a long name shrink from 44 down to 24 to stay inside the button.
        text->SetBestFit(true, 24, kButtonFont);
        engine::Ref<SettingCanvas> self(canvas);
        // Copied into the listener by value, since the click comes long after this loop has ended.
        const LanguageType language = l.language;
        btn->onClick.AddListener([self, language] {
            if (self)
                self->OnClickedLanguage(language);
        });
        // FramedButton put the Image on the button's own object; Refresh tints it to mark the
        // chosen language.
        canvas->languageBtns.push_back({language, btn->gameObject().GetComponent<Image>()});
    }

    Button* terms = FramedButton(panel, "TermsBtn", kTermsPos, kTermsSize);
    // Leaves a margin inside the frame: 860 by 130 less 60 by 30 gives the text 800 by 100.
    Label(&terms->gameObject(), "settings_terms", {0, 4}, kTermsSize - Vector2{60, 30}, kButtonFont,
          true);
    Button* quit =
        UiFactory::MakeButton(panel, "QuitBtn", "art/UI/Button/quit", kQuitPos, kQuitSize);
    Label(panel, "settings_quit", kQuitCaptionPos, kQuitCaptionSize, kLabelFont, true);
    engine::Ref<SettingCanvas> self(canvas);
    terms->onClick.AddListener([self] {
        if (self)
            self->OnClickedTerms();
    });
    quit->onClick.AddListener([self] {
        if (self)
            self->OnClickedGameQuit();
    });

    // The manager gets an object of its own rather than a place on the hidden canvas, so its Awake
    // can publish it as the instance while the screen is still closed.
    GameObject* holder = GameObject::Create("SettingMgr");
    auto* mgr = holder->AddComponent<SettingMgr>();
    mgr->settingCanvas = canvas;
    return mgr;
}

Button* MakeSettingOpenBtn(GameObject* parent, const std::string& name, Vector2 position,
                           Vector2 size) {
    Button* button = UiFactory::MakeButton(parent, name, "art/UI/Button/settings", position, size);
    // SettingOpenBtn looks up the manager at click time, so this button may be made before
    // BuildSettingScreen runs.
    button->gameObject().AddComponent<SettingOpenBtn>();
    return button;
}
