#include "studio/StudioMainCategoryBtn.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioMgr.h"
#include "studio/StudioScrollMainPanel.h"

void StudioMainCategoryBtn::InitBtn() {
    if (!button)
        button = gameObject().GetComponent<engine::Button>();
    if (button) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnClickedBtn(); });
    }
}

void StudioMainCategoryBtn::ActiveBtn(bool _b) {
    gameObject().SetActive(_b);
}

void StudioMainCategoryBtn::UpdateBtn() {}

void StudioMainCategoryBtn::ActiveCategory(StudioMenuCategory _category) {
    if (selectObj)
        selectObj->SetActive(_category == menuCategory);
}

void StudioMainCategoryBtn::OnClickedBtn() {
    SoundManager::Instance()->PlaySFX("click");
    StudioMgr* mgr = StudioMgr::Instance();
    if (mgr && mgr->studioCanvas && mgr->studioCanvas->studioScrollMainPanel)
        mgr->studioCanvas->studioScrollMainPanel->ActiveMainCategory(menuCategory);
}

void StudioMainCategoryBtn::RemapReferences(const engine::CloneMap& map) {
    selectObj = map.Map(selectObj);
    button = map.Map(button);
}
