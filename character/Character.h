#pragma once

#include "catalog/CatalogEnums.h"
#include "character/UserCharacterState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

class CharacterParts;
struct CustomItemData;

// A doll on screen: the scene object whose children carry one part renderer
// per part type. It shows its own copy of a doll record (`userCharState`,
// never a saved record itself), applies an item chosen in the editor with
// the clothing exclusions, applies colours, and redraws. The editor, the
// title's random dolls and the capture camera's off-screen doll all use it.
class Character : public engine::Behaviour {
    WENDLE_COMPONENT(Character)
public:
    // The sorting layer of every layer of a doll.
    static constexpr const char* kSortingLayer = "Character";

    Character() = default;
    Character(const Character& other);

    std::vector<engine::Ref<CharacterParts>> characterParts;
    UserCharacterState userCharState;

    // Collects the renderers among the active children, in hierarchy
    // order, and initialises each. Runs once, before anything else.
    void InitChar();
    // Shows a copy of the doll: copied over the current one (records the
    // source lacks stay), then every part loaded and drawn.
    void SetUserCharacterState(const UserCharacterState& _uCharState);
    // The same from a fresh, empty record, so nothing of the doll shown
    // before remains (the capture camera shows every saved doll in turn).
    void SetFreshUserCharacterState(const UserCharacterState& _uCharState);
    // Draws an item the caller has already put into `userCharState`
    // (UserCharacterState::WearItem), taking off what it excludes.
    void SelectItem(const CustomItemData& _iData);
    void ChangeColor(CustomPartsType _pType, const engine::Color& _c);
    void UpdateChar();
    void ResetCharacter();
    CharacterParts* GetParts(CustomPartsType _partsType) const;

    bool IsInitialized() const { return initialized; }

private:
    bool initialized = false;
};
