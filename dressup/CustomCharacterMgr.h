#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}
struct CustomItemData;
class Character;
class UserCharacterState;

// Holds the editor's on-screen doll and sets it up from the slot being
// edited: a copy of the saved doll of User.curCharSlot, or a new doll in the
// default outfit when that slot is empty. It keeps the pictures of the last
// items taken off for a while, so putting them back on is instant. The first live one is the
// instance.
class CustomCharacterMgr : public engine::Behaviour {
    WENDLE_COMPONENT(CustomCharacterMgr)
public:
    static CustomCharacterMgr* Instance() { return instance.Get(); }

    engine::Ref<Character> character;

    void InitMgr();
    void SelectItem(const CustomItemData& _cItemData);
    void ChangeColor(CustomPartsType _pType, const engine::Color& _color);
    void UpdateMgr();

    // The slot this visit edits. Without a live User (a broken start) or
    // with a slot below zero, the editor opens a new doll after the saved
    // ones rather than overwrite slot 0 (logged).
    static int EditedSlot();

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;
    static void ResetStatics() { instance.Reset(); }

    // Pictures kept after the doll stopped showing them (tests, benchmarks).
    size_t keptPictureCount() const { return takenOff.size(); }
    static constexpr size_t kKeptPictures = 24;

private:
    // The pictures the doll shows now.
    std::vector<std::shared_ptr<engine::Sprite>> ShownPictures() const;
    // Keeps what the doll showed before a change and no longer shows, the
    // newest first, so trying items back and forth finds their pictures
    // loaded instead of decoding them again at every tap.
    void KeepTakenOff(const std::vector<std::shared_ptr<engine::Sprite>>& before);

    std::deque<std::shared_ptr<engine::Sprite>> takenOff;
    static inline engine::Ref<CustomCharacterMgr> instance;
};
