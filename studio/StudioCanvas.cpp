/*
 * Runs the studio's overlay: it passes refreshes and category changes on to the scroll panel and
 * slides that panel in and out. InitCanvas sets the buttons for a panel in view and activates the
 * canvas last, once its parts are ready. OnClickedHideBtn records the new state at the tap, then
 * lets a tween move the panel to a placeholder's position.
 */
#include "studio/StudioCanvas.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioObjectTrashPanel.h"
#include "studio/StudioScrollMainPanel.h"

void StudioCanvas::InitCanvas() {
    if (studioScrollMainPanel)
        studioScrollMainPanel->InitPanel();
    if (trashPanel)
        trashPanel->ActivePanel(false);
    if (showBtn)
        showBtn->gameObject().SetActive(false);
    if (hideBtn)
        hideBtn->gameObject().SetActive(true);
    ActiveCanvas(true);
}

void StudioCanvas::ActiveCanvas(bool _b) {
    gameObject().SetActive(_b);
}

void StudioCanvas::UpdateCanvas() {
    if (studioScrollMainPanel)
        studioScrollMainPanel->UpdatePanel();
}

void StudioCanvas::ActiveMainCategory(StudioMenuCategory _category) {
    if (studioScrollMainPanel)
        studioScrollMainPanel->ActiveMainCategory(_category);
}

void StudioCanvas::OnClickedHideBtn(bool hide) {
    SoundManager::Instance()->PlaySFX("click");
    panelHidden = hide;
    // Both toggles go away while the panel moves; the one for the opposite action returns when the
    // slide ends.
    if (hideBtn)
        hideBtn->gameObject().SetActive(false);
    if (showBtn)
        showBtn->gameObject().SetActive(false);
    for (auto* btn : {settingBtn.Get(), cameraBtn.Get(), trashBtn.Get()})
        if (btn)
            btn->SetActive(!hide);
    engine::RectTransform* panel =
        studioScrollMainPanel ? studioScrollMainPanel->rectTr.Get() : nullptr;
    engine::RectTransform* goal = hide ? hideScrollRectTr.Get() : showScrollRectTr.Get();
    engine::Ref<engine::Button> after = hide ? showBtn : hideBtn;
    // With no panel or no goal there is nothing to slide, so the opposite button returns at once
    // and the player is not left without either.
    if (!panel || !goal) {
        if (after)
            after->gameObject().SetActive(true);
        return;
    }
    // A tap during a slide turns it round from where the panel is.
    engine::Tweens::Kill(&panel->gameObject(), "anchoredPosition");
    // Hiding starts slowly and speeds up, showing starts fast and settles; both take 0.5 seconds.
    engine::UiTweens::AnchorPos(*panel, goal->anchoredPosition(), kSlideSeconds)
        ->SetEase(hide ? engine::Ease::InCubic : engine::Ease::OutCubic)
        .OnComplete([after] {
            // The captured Ref is tested again, since the button may be gone by the time the slide
            // ends.
            if (after)
                after->gameObject().SetActive(true);
        });
}

void StudioCanvas::RemapReferences(const engine::CloneMap& map) {
    studioScrollMainPanel = map.Map(studioScrollMainPanel);
    showScrollRectTr = map.Map(showScrollRectTr);
    hideScrollRectTr = map.Map(hideScrollRectTr);
    hideBtn = map.Map(hideBtn);
    showBtn = map.Map(showBtn);
    settingBtn = map.Map(settingBtn);
    cameraBtn = map.Map(cameraBtn);
    trashBtn = map.Map(trashBtn);
    trashPanel = map.Map(trashPanel);
}
