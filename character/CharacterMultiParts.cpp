/*
 * Draws all worn items of one part type from a pool of layers. InitParts sets up the sorting group
 * and the parent for the layers. Each UpdateParts hides the whole pool, then walks the record's
 * keys and takes a hidden layer for each item it can draw. Selecting an item does not edit the
 * record, which must already hold it; a take-off entry resets the record.
 */
#include "character/CharacterMultiParts.h"

#include "catalog/CustomLoader.h"
#include "character/Character.h"
#include "character/PartsSprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

// The copied references still point at the source's objects until RemapReferences swaps them for
// their clones.
CharacterMultiParts::CharacterMultiParts(const CharacterMultiParts& other)
    : CharacterParts(other), spriteParentTr(other.spriteParentTr), sortingGroup(other.sortingGroup),
      partsSpritePoolings(other.partsSpritePoolings),
      partsSpriteTemplate(other.partsSpriteTemplate) {}

void CharacterMultiParts::RemapReferences(const engine::CloneMap& map) {
    CharacterParts::RemapReferences(map);
    spriteParentTr = map.Map(spriteParentTr);
    sortingGroup = map.Map(sortingGroup);
    partsSpriteTemplate = map.Map(partsSpriteTemplate);
    for (auto& layer : partsSpritePoolings)
        layer = map.Map(layer);
}

void CharacterMultiParts::InitParts(Character* _char) {
    CharacterParts::InitParts(_char);
    sortingGroup = nullptr;
    // Looks below the children, not on this object itself, and stops at the first group found.
    for (int i = 0; i < gameObject().childCount() && !sortingGroup; ++i)
        sortingGroup = gameObject().GetChild(i)->GetComponentInChildren<engine::SortingGroup>(true);
    if (sortingGroup) {
        sortingGroup->SetSortingOrder(OrderLayer());
        sortingGroup->SetSortingLayerName(Character::kSortingLayer);
    } else {
        engine::Log::Error("[CharacterMultiParts.InitParts] the {} renderer has no sorting group; "
                           "its layers sort among the doll's",
                           EnumName(partsType));
    }
    // A parent assigned beforehand, such as the prefab's Items object, is kept.
    if (!spriteParentTr)
        spriteParentTr = sortingGroup ? &sortingGroup->gameObject() : &gameObject();
}

void CharacterMultiParts::SelectItem(const CustomItemData& item) {
    if (item.partsType != partsType)
        return;
    if (item.isReset)
        ResetParts();
    else
        UpdateParts();
}

// Returns a hidden pooled layer, or makes one when all are in use. The layer is not activated
// here: the caller must do so before asking again, or the same layer is handed out twice.
PartsSprite* CharacterMultiParts::TakeLayer() {
    for (auto& layer : partsSpritePoolings)
        if (layer && !layer->gameObject().activeSelf())
            return layer.Get();
    engine::GameObject* made = nullptr;
    if (partsSpriteTemplate) {
        made = partsSpriteTemplate->gameObject().Clone(spriteParentTr.Get());
    } else {
        made = engine::GameObject::Create("PartsSprite", spriteParentTr.Get());
        made->AddComponent<PartsSprite>();
    }
    made->name = "PartsSprite" + std::to_string(partsSpritePoolings.size());
    made->layer = gameObject().layer;
    auto* layer = made->GetComponent<PartsSprite>();
    // InitSprite has to run before spriteRdr is used, as a layer made without the template has had
    // no renderer assigned here.
    layer->InitSprite();
    layer->spriteRdr.Get()->SetSortingLayerName(Character::kSortingLayer);
    partsSpritePoolings.push_back(layer);
    return layer;
}

void CharacterMultiParts::UpdateParts() {
    // Hiding everything first returns all layers to the pool for TakeLayer.
    for (auto& layer : partsSpritePoolings)
        if (layer)
            layer->ActiveSprite(false);
    const UserCharacterCustomItemState& r = Record();
    for (size_t k = 0; k < r.keys.size(); ++k) {
        const CustomItemData* item =
            CustomLoader::Instance().GetCustomItemData(partsType, r.keys[k]);
        // A key the catalogue does not know (or a take-off entry) draws
        // nothing; the key stays in the record and keeps its place in the order.
        if (item == nullptr || item->isReset || item->sprite.empty())
            continue;
        PartsSprite* layer = TakeLayer();
        layer->ActiveSprite(true);
        layer->transform().SetLocalPosition({0, 0, 0});
        layer->SetSprite(item->sprite);
        // The order is the key's position, not the count of drawn layers: with three keys and the
        // second unknown, the two layers get orders 0 and 2.
        layer->SetSortingOrder(static_cast<int>(k));
    }
}

// Resets the record first, so the final UpdateParts draws whatever the record holds after the
// reset.
void CharacterMultiParts::ResetParts() {
    UserCharacterState::ResetParts(Owner().userCharState, partsType);
    for (auto& layer : partsSpritePoolings)
        if (layer)
            layer->ActiveSprite(false);
    UpdateParts();
}
