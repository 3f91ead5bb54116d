#include "dressup/AnaloguePaletteBtn.h"

#include "audio/SoundManager.h"
#include "catalog/CustomLoader.h"
#include "dressup/ColorAnalogueSettingMgr.h"
#include "dressup/CustomMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void AnaloguePaletteBtn::InitBtn() {
    if (bound)
        return;
    bound = true;
    if (!button)
        button = gameObject().GetComponent<engine::Button>();
    if (button)
        button->onClick.AddListener([this] { OnClick(); });
}

void AnaloguePaletteBtn::ActiveBtn(bool _b) {
    gameObject().SetActive(_b);
}

void AnaloguePaletteBtn::ActiveCategory(CustomMenuCategory _cMCtg) {
    ActiveBtn(_cMCtg == CustomMenuCategory::hair);
}

void AnaloguePaletteBtn::SelectItem(const CustomItemData& _cItemData) {
    if (_cItemData.partsType == CustomPartsType::hair && !_cItemData.isReset)
        customItemData = &_cItemData;
}

const CustomItemData* AnaloguePaletteBtn::HairItem() const {
    if (customItemData)
        return customItemData;
    const UserCharacterState* state = CustomMgr::EditedState();
    if (!state)
        return nullptr;
    const UserCharacterCustomItemState* hair =
        state->GetUserCharacterCustomItemState(CustomPartsType::hair);
    if (!hair || hair->keys.empty())
        return nullptr;
    return CustomLoader::Instance().GetCustomItemData(CustomPartsType::hair, hair->keys.front());
}

void AnaloguePaletteBtn::OnClick() {
    SoundManager::Instance()->PlaySFX("click");
    CustomMgr* mgr = CustomMgr::Instance();
    if (!mgr || mgr->IsEditingLocked() || !mgr->colorAnalogueSettingMgr)
        return;
    const CustomItemData* hair = HairItem();
    if (!hair) {
        engine::Log::Info("[AnaloguePaletteBtn] OnClick: the doll has no hair to dye");
        return;
    }
    mgr->colorAnalogueSettingMgr->OpenSetting(*hair);
}

void AnaloguePaletteBtn::RemapReferences(const engine::CloneMap& map) {
    button = map.Map(button);
}
