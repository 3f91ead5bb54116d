/*
 * Decides from two stored flags whether the studio's entry notice shows, and keeps the screen
 * below blocked while it is up. InitCanvas reads the flags; both buttons and the blocking screen's
 * own callback end in CloseWith, which stores one flag and hides the object. The enable, disable
 * and destroy hooks share one screen id, where 0 means none is registered.
 */
#include "studio/StudioEnterCanvas.h"

#include "audio/SoundManager.h"
#include "catalog/LocalLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

// Works for a type that has gameObject() and OnClick(). The listener holds a plain reference, so
// the handler must live as long as the button on its object.
template <class T>
void BindOwnButton(T& handler) {
    if (auto* button = handler.gameObject().template GetComponent<engine::Button>())
        button->onClick.AddListener([&handler] { handler.OnClick(); });
}

} // namespace

void StudioEnterCanvas::InitCanvas() {
    LocalLoader& store = LocalLoader::Instance();
    // Either flag alone keeps the notice away; a flag never stored reads as false.
    bool away = store.GetBool(kIsNeverSeeKey, false) || store.GetBool(kIsCloseKey, false);
    ActiveCanvas(!away);
}

void StudioEnterCanvas::CloseWith(const char* flag) {
    SoundManager::Instance()->PlaySFX("click");
    // A failed write only means the notice comes back next time.
    if (!LocalLoader::Instance().SetBool(flag, true))
        engine::Log::Error("[StudioEnterCanvas] CloseWith: could not store \"{}\"; the notice "
                           "shows again next time",
                           flag);
    ActiveCanvas(false);
}

void StudioEnterCanvas::OnEnable() {
    // Drops a screen still registered, since overwriting its id would leave no way to remove it.
    StopBlocking();
    blockingScreen =
        engine::EventSystem::AddBlockingScreen(&gameObject(), [this] { CloseWith(kIsCloseKey); });
}

void StudioEnterCanvas::OnDisable() {
    StopBlocking();
}

void StudioEnterCanvas::OnDestroy() {
    StopBlocking();
}

void StudioEnterCanvas::StopBlocking() {
    if (blockingScreen != 0)
        engine::EventSystem::RemoveBlockingScreen(blockingScreen);
    // Zeroing the id makes a second call, such as destroy after disable, do nothing.
    blockingScreen = 0;
}

void StudioEnterCanvas::ActiveCanvas(bool _b) {
    gameObject().SetActive(_b);
}

bool StudioEnterCanvas::IsShown() const {
    return gameObject().activeSelf();
}

void EnterPanel_CloseCanvas::Start() {
    BindOwnButton(*this);
}

void EnterPanel_CloseCanvas::OnClick() {
    if (enterCanvas)
        enterCanvas->CloseWith(StudioEnterCanvas::kIsCloseKey);
}

void EnterPanel_CloseCanvas::RemapReferences(const engine::CloneMap& map) {
    enterCanvas = map.Map(enterCanvas);
}

void EnterPanel_NeverSee::Start() {
    BindOwnButton(*this);
}

void EnterPanel_NeverSee::OnClick() {
    if (enterCanvas)
        enterCanvas->CloseWith(StudioEnterCanvas::kIsNeverSeeKey);
}

void EnterPanel_NeverSee::RemapReferences(const engine::CloneMap& map) {
    enterCanvas = map.Map(enterCanvas);
}
