#include "title/StudioOpenBtn.h"

#include "app/SceneNames.h"
#include "audio/SoundManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "title/TitleMgr.h"

void StudioOpenBtn::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClick(); });
}

void StudioOpenBtn::OnClick() {
    TitleMgr* title = TitleMgr::Instance();
    // Until every gate is through (consent, thumbnails, notice, age) the
    // studio cannot be reached, whatever shows the button.
    if (title && !title->GatesPassed())
        return;
    if (title)
        title->EndTitle();
    SoundManager::Instance()->PlaySFX("click");
    engine::SceneManager::LoadScene(SceneNames::kStudio);
}
