/*
 * Dresses the title's doll at random, over and over. InitMgr gives the doll a blank record and
 * starts RandomRoutine, which calls Dress and then waits kRedressSeconds without end. Dress walks
 * the rules in order, lets Pick choose an item, rolls for whether it is worn, and writes the
 * outcome both to the doll's userCharState and to the drawn doll, so the two must be changed
 * together.
 */
#include "title/TitleCharMgr.h"

#include "catalog/CustomLoader.h"
#include "character/Character.h"
#include "character/CharacterParts.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"

#include <string>

void TitleCharMgr::RemapReferences(const engine::CloneMap& map) {
    character = map.Map(character);
}

void TitleCharMgr::InitMgr() {
    // Start already calls this, and a second run would start a second routine dressing the same
    // doll. The flag is set before the doll is checked, so a call without a doll is not made good
    // by a later one.
    if (started)
        return;
    started = true;
    if (User* user = User::Instance())
        user->curCharSlot = -1;
    if (!character) {
        engine::Log::Error("[TitleCharMgr.InitMgr] the title has no doll to dress");
        return;
    }
    UserCharacterState fresh;
    fresh.idx = -1;
    if (!character->IsInitialized())
        character->InitChar();
    character->SetFreshUserCharacterState(fresh);
    StartCoroutine(RandomRoutine());
}

engine::Routine TitleCharMgr::RandomRoutine() {
    while (true) {
        Dress();
        co_await engine::Seconds(kRedressSeconds);
    }
}

const CustomItemData* TitleCharMgr::Pick(const RandomCharCustom& rule, int ruleIndex) {
    if (!rule.rangeSprites.empty()) {
        int i = engine::Random::Range(0, static_cast<int>(rule.rangeSprites.size()));
        // One made-up item per picture and rule, so the doll's drawn item
        // and its record agree from one dressing to the next.
        std::string key = "title_" + std::to_string(ruleIndex) + "_" + std::to_string(i);
        // Picture 2 of rule 5 has the key "title_5_2". Reusing a match keeps madeItems at no more
        // than one entry per rule and picture, however long the title stays up.
        for (const CustomItemData& made : madeItems)
            if (made.key == key)
                return &made;
        CustomItemData& item = madeItems.emplace_back();
        item.key = key;
        item.partsType = rule.customPartsType;
        item.sprite = rule.rangeSprites[i];
        return &item;
    }
    const auto& items = CustomLoader::Instance().GetCustomItemDatas(rule.customPartsType);
    if (items.empty())
        return nullptr;
    return items[engine::Random::Range(0, static_cast<int>(items.size()))];
}

void TitleCharMgr::Dress() {
    Character* doll = character.Get();
    if (!doll)
        return;
    // Every cycle after the first starts from the bare doll.
    if (dressings > 0) {
        UserCharacterState fresh;
        fresh.idx = -1;
        doll->SetFreshUserCharacterState(fresh);
    }
    ++dressings;
    for (size_t r = 0; r < randomCharCustoms.size(); ++r) {
        const RandomCharCustom& rule = randomCharCustoms[r];
        const CustomItemData* item = Pick(rule, static_cast<int>(r));
        if (!item) {
            // An empty rule is logged and skipped, so the rules after it still dress the doll.
            engine::Log::Error("[TitleCharMgr.Dress] no item of the part type '{}' to dress",
                               EnumName(rule.customPartsType));
            continue;
        }
        bool wear = true;
        // A chance of 0 means the part is worn without a roll. With 35, a draw of 0 to 35 wears
        // the item and 36 to 99 leaves the part bare.
        if (rule.defaultChance > 0) {
            int draw = engine::Random::Range(0, 100);
            wear = !(rule.defaultChance < static_cast<float>(draw));
        }
        if (!wear) {
            UserCharacterState::ResetParts(doll->userCharState, rule.customPartsType);
            if (CharacterParts* parts = doll->GetParts(rule.customPartsType))
                parts->ResetParts();
            continue;
        }
        UserCharacterState::WearItem(doll->userCharState, *item);
        doll->SelectItem(*item);
        if (!rule.colors.empty()) {
            const engine::Color& colour =
                rule.colors[engine::Random::Range(0, static_cast<int>(rule.colors.size()))];
            UserCharacterState::ChangeColor(doll->userCharState, rule.customPartsType, colour);
            doll->ChangeColor(rule.customPartsType, colour);
        }
    }
    doll->UpdateChar();
}
