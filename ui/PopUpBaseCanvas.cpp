/*
 * Gives popups their shared base: showing and hiding switches the game object, and its enable and
 * disable events raise and lower the blocking screen that sends the back key to OnBack. The
 * ShowUpPanel forms are empty here, so a canvas answers just those it overrides.
 */
#include "ui/PopUpBaseCanvas.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

void PopUpBaseCanvas::InitCanvas() {
    initialised = true;
    rectTr = gameObject().GetComponent<engine::RectTransform>();
    ActiveCanvas(false);
}

void PopUpBaseCanvas::EnsureInitialised() {
    if (!initialised)
        InitCanvas();
}

void PopUpBaseCanvas::ActiveCanvas(bool _b) {
    // Counts as initialised from here on, so a later EnsureInitialised does not run InitCanvas and
    // hide a popup that is already shown.
    initialised = true;
    gameObject().SetActive(_b);
}

bool PopUpBaseCanvas::IsShown() const {
    return IsAttached() && gameObject().activeInHierarchy();
}

void PopUpBaseCanvas::ShowUpPanel(float, ResultCallback) {}
void PopUpBaseCanvas::ShowUpPanel(const std::string&) {}
void PopUpBaseCanvas::ShowUpPanel(int) {}
void PopUpBaseCanvas::ShowUpPanel(const std::string&, const std::string&) {}
void PopUpBaseCanvas::ShowUpPanel(const std::string&, ResultCallback) {}
void PopUpBaseCanvas::ShowUpPanel(std::shared_ptr<engine::Sprite>, engine::Color, ResultCallback) {}
void PopUpBaseCanvas::ShowUpPanel(std::shared_ptr<engine::Sprite>, ResultCallback) {}
void PopUpBaseCanvas::ShowUpPanel(const std::string&, const std::string&, ResultCallback) {}
void PopUpBaseCanvas::ShowUpPanel(const std::string&, const std::string&, TextResultCallback) {}
void PopUpBaseCanvas::ShowUpPanel(const std::string&, TextResultCallback) {}

void PopUpBaseCanvas::OnEnable() {
    if (BlocksInput())
        blocking.Up(&gameObject(), [this] { OnBack(); });
}

void PopUpBaseCanvas::OnDisable() {
    blocking.Down();
}

void PopUpBaseCanvas::OnDestroy() {
    // The back-key handler holds `this`, so the slot must be lowered before the canvas is gone.
    blocking.Down();
}

void PopUpBaseCanvas::PlayClick() {
    SoundManager::Instance()->PlaySFX("click");
}
